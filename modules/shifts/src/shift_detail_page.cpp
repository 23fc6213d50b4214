#include "shifts/shift_detail_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/navigation/navigator.h"
#include "resources/s.h"
#include "shift_section_kit.h"
#include "shifts/shift_detail_bloc.h"
#include "shifts/shift_goods_sections.h"
#include "shifts/shift_overview_sections.h"
#include "shifts/shifts_routes.h"
#include "shifts/verify_assets.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>

namespace {

QCoro::Task<void> detailPushOrders(QPointer<QWidget> context, ShiftOrdersPageArgs args) {
    if (!context) co_return;
    if (Navigator* navigator = Navigator::maybeOf(context)) {
        co_await navigator->pushNamed(QString::fromLatin1(ShiftsRoutes::kShiftOrders),
                                      QVariant::fromValue(args));
    }
}

QStringList detailFundNames(const QList<FundsDto>& funds) {
    QStringList names;
    for (const FundsDto& fund : funds) names << fund.name.value_or(QString());
    return names;
}

}  // namespace

void openShiftOrders(QWidget* context, QList<Order> orders, QString title) {
    detailPushOrders(QPointer<QWidget>(context), ShiftOrdersPageArgs{std::move(orders), std::move(title)});
}

ShiftDetailPage::ShiftDetailPage(ShiftDetailPageArgs args, QWidget* parent)
    : ShiftDetailPage(std::move(args), ShiftDetailEnvironment::standard(), parent) {}

ShiftDetailPage::ShiftDetailPage(ShiftDetailPageArgs args, ShiftDetailEnvironment environment,
                                 QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    bloc_ = new ShiftDetailBloc(std::move(environment));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.shiftDetail();
    QPointer<ShiftDetailBloc> bloc(bloc_);
    CAppBarAction::PrintArgs print;
    print.onTap = [bloc] {
        if (bloc) bloc->printShift();
    };
    bar.actions.push_back(CAppBarAction::print(print));
    column->addWidget(new CAppBar(bar, this));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    column->addWidget(scroll_, 1);
    bloc_->listen(this, [this](const ShiftDetailState&) { render(); });
    bloc_->add(ShiftDetailPageInitiated{std::move(args)});
}

ShiftDetailPage::~ShiftDetailPage() { bloc_->closeAndDeleteLater(); }

void ShiftDetailPage::render() {
    const S s = S::current();
    const ShiftDetailState& state = bloc_->state();
    if (!state.recentlyShift) return;
    const RecentlyShift& shift = *state.recentlyShift;
    const ShiftInfoOrderDto& snapshot = shift.shiftInfoOrderDto;
    ShiftDetailBloc* bloc = bloc_;
    const ShiftFieldLookup lookup = [bloc](const QString& key) { return bloc->getControllerFromFields(key); };

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("shiftDetailContent"));
    content->setStyleSheet(QStringLiteral("#shiftDetailContent { background: #F5F5F5; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<ShiftDetailPage> self(this);
    column->addWidget(new ShiftOverview(
        ShiftReportRules::OverviewFigures::of(shift), [self](int type, QString title) {
            if (!self) return;
            QPointer<ShiftDetailPage> page = self;
            self->bloc_->add(OpenShiftDetailPage{type, [page, title](QList<Order> orders) {
                                                     if (page) openShiftOrders(page, orders, title);
                                                 }});
        }));
    CashBox::Fields cash;
    cash.fundNames = detailFundNames(snapshot.fundsSetup).join(QStringLiteral(", "));
    cash.openingCash = shift.preAmount.value_or(0);
    cash.sales = shift.saleAmount.value_or(0);
    cash.otherIncome = shift.otherIncome.value_or(0);
    cash.otherExpenses = shift.otherExpenses.value_or(0);
    cash.expectedEnd = shift.afterAmount.value_or(0);
    cash.fields = lookup;
    cash.readOnly = true;
    column->addWidget(new CashBox(cash));

    VerifyAssets::Fields verify;
    verify.funds = state.listAssetInfo;
    verify.readOnly = true;
    verify.controller = lookup;
    verify.onPartnerType = [self](const QString& type, std::int64_t fund) {
        if (self) self->bloc_->add(OnChangePartnerType{fund, type});
    };
    column->addWidget(new VerifyAssets(verify));

    BestSelling::Fields best;
    best.systemCount = shift.orderProductCount.value_or(0);
    best.visible = snapshot.shiftCompareProductFlag == 1;
    best.storedUrls = shift.comparingOrderProducts;
    best.readOnly = true;
    best.fields = lookup;
    column->addWidget(new BestSelling(best));
    column->addWidget(new ShiftByUnit(snapshot.byUnit));
    ShiftInventory::Fields stock;
    stock.lines = shift.shiftInventoryDto;
    stock.inventoryMethod = snapshot.inventoryMethod;
    stock.showFlag = snapshot.shiftShowInventoryFlag;
    stock.fields = lookup;
    stock.readOnly = true;
    column->addWidget(new ShiftInventory(stock));
    column->addWidget(new ShiftByProducts(snapshot.byProductGroup, s.byCategory(),
                                          [](const ShiftOrderProductDto& line) {
                                              return line.categoryName.value_or(QString());
                                          }));
    column->addWidget(new ShiftByProducts(snapshot.byProduct, s.byProduct(),
                                          [](const ShiftOrderProductDto& line) {
                                              return line.productName.value_or(QString());
                                          }));
    column->addWidget(new ShiftInfoSection(state.staffs, state.currentStaff, nullptr));
    if (shift.note && !shift.note->isEmpty()) {
        auto* note = new QLabel(s.note() + QStringLiteral(": ") + *shift.note);
        note->setObjectName(QStringLiteral("shiftNote"));
        note->setStyleSheet(QStringLiteral("background: white; padding: 12px 16px;"));
        column->addWidget(note);
    }
    column->addStretch();
    scroll_->setWidget(content);
}
