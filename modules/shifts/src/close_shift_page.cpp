#include "shifts/close_shift_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/fields/note_text_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/input/text_controller.h"
#include "resources/s.h"
#include "shift_page_kit.h"
#include "shifts/close_shift_bloc.h"
#include "shifts/shift_detail_page.h"
#include "shifts/shift_goods_sections.h"
#include "shifts/shift_order_list.h"
#include "shifts/shift_overview_sections.h"
#include "shifts/verify_assets.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

using namespace ShiftPageKit;

namespace {

// The two close buttons every tab ends with: outlined first, filled second.
QWidget* closeBottomBar(const QString& first, const QString& second,
                        const std::function<void(bool)>& onClose) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 16);
    auto* plain = new QPushButton(first);
    plain->setObjectName(QStringLiteral("closeShiftButton"));
    plain->setStyleSheet(QStringLiteral(
        "background: white; border: 1px solid #2866DA; color: #2866DA; padding: 10px; border-radius: 6px;"));
    QObject::connect(plain, &QPushButton::clicked, bar, [onClose] { onClose(false); });
    auto* filled = new QPushButton(second);
    filled->setObjectName(QStringLiteral("closeShiftAndPrintButton"));
    filled->setStyleSheet(QStringLiteral(
        "background: #2866DA; color: white; padding: 10px; border-radius: 6px;"));
    QObject::connect(filled, &QPushButton::clicked, bar, [onClose] { onClose(true); });
    row->addWidget(plain, 1);
    row->addWidget(filled, 1);
    return bar;
}

QString closeFundNames(const QList<FundsDto>& funds) {
    QStringList names;
    for (const FundsDto& fund : funds) names << fund.name.value_or(QString());
    return names.join(QStringLiteral(", "));
}

}  // namespace

ShiftTransfer::ShiftTransfer(CloseShiftBloc* bloc, std::function<void(bool)> onClose, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("shiftTransferBody"));
    holder->setStyleSheet(QStringLiteral("#shiftTransferBody { background: #F5F5F5; }"));
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    report_ = new QVBoxLayout;
    inner->addLayout(report_);
    // The note is bound once: its controller is the one the load filled.
    NoteTextField::Fields note;
    note.controller = bloc_->getControllerFromFields(QStringLiteral("note"));
    auto* noteField = new NoteTextField(note);
    noteField->setObjectName(QStringLiteral("shiftNote"));
    inner->addWidget(noteField);
    inner->addStretch();
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    column->addWidget(closeBottomBar(s.closeShift(), s.closeShiftAndPrint(), onClose));
    render();
}

void ShiftTransfer::render() {
    const S s = S::current();
    const CloseShiftState& state = bloc_->state();
    if (content_) content_->deleteLater();
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    report_->addWidget(content_);
    const bool skeleton = state.isInit;
    if (!state.shiftInfo && !skeleton) return;
    const ShiftInfoDto info = state.shiftInfo ? *state.shiftInfo : ShiftInfoDto::fake();
    CloseShiftBloc* bloc = bloc_;
    const ShiftFieldLookup lookup = [bloc](const QString& key) { return bloc->getControllerFromFields(key); };
    QPointer<ShiftTransfer> self(this);
    QPointer<CloseShiftBloc> guarded(bloc_);

    column->addWidget(new ShiftOverview(ShiftReportRules::OverviewFigures::of(info),
                                        [self, guarded](int type, QString title) {
                                            if (!guarded) return;
                                            QPointer<ShiftTransfer> view = self;
                                            guarded->add(OpenShiftDetailPage{
                                                type, [view, title](QList<Order> orders) {
                                                    if (view) openShiftOrders(view, orders, title);
                                                }});
                                        }));
    CashBox::Fields cash;
    cash.fundNames = closeFundNames(state.fundsInSafe);
    cash.openingCash = info.preAmount;
    cash.sales = state.totalSalesAmount;
    cash.otherIncome = state.otherIncome;
    cash.otherExpenses = state.otherExpenses;
    cash.expectedEnd = state.revenueGenerated + info.preAmount;
    cash.fields = lookup;
    cash.denominations = state.denominations;
    cash.skeleton = skeleton;
    column->addWidget(new CashBox(cash));

    VerifyAssets::Fields verify;
    for (const AssetInfoDto& fund : state.assets) {
        if (fund.isSafeBox || fund.walletId == -1) continue;
        verify.funds.push_back(fund);
    }
    verify.controller = lookup;
    verify.onPartnerType = [guarded](const QString& type, std::int64_t fund) {
        if (guarded) guarded->add(OnChangePartnerType{fund, type});
    };
    column->addWidget(new VerifyAssets(verify));

    BestSelling::Fields best;
    best.systemCount = info.productAmount;
    best.visible = state.shopOptions && state.shopOptions->shiftCompareProductFlag == 1;
    best.newFiles = state.files;
    best.fields = lookup;
    best.onAdd = [guarded](QString file) {
        if (guarded) guarded->add(OnAddImage{file, std::nullopt});
    };
    best.onRemove = [guarded](int position) {
        if (guarded) guarded->add(OnRemoveImage{position, std::nullopt});
    };
    best.reasons = state.discrepancyReasons;
    best.onReasonsChanged = [guarded](QList<DiscrepancyReasonDto> reasons) {
        if (guarded) guarded->add(OnChangeReasons{std::move(reasons)});
    };
    best.skeleton = skeleton;
    column->addWidget(new BestSelling(best));
    column->addWidget(new ShiftByUnit(state.units));
    ShiftInventory::Fields stock;
    stock.lines = state.inventoryDetails;
    stock.inventoryMethod = state.shopOptions ? state.shopOptions->inventoryMethod : 0;
    stock.showFlag = state.shopOptions ? state.shopOptions->shiftShowInventoryFlag : 0;
    stock.fields = lookup;
    stock.skeleton = skeleton;
    column->addWidget(new ShiftInventory(stock));
    column->addWidget(new ShiftByProducts(state.productGroups, s.byCategory(),
                                          [](const ShiftOrderProductDto& line) {
                                              return line.categoryName.value_or(QString());
                                          }));
    column->addWidget(new ShiftByProducts(state.products, s.byProduct(),
                                          [](const ShiftOrderProductDto& line) {
                                              return line.productName.value_or(QString());
                                          }));
    column->addWidget(new ShiftInfoSection(state.staffs, state.currentStaff, [guarded](Staff staff) {
        if (guarded) guarded->add(OnChangeCloseStaff{std::move(staff)});
    }));
}

ShiftDealHistory::ShiftDealHistory(CloseShiftBloc* bloc, std::function<void(bool)> onClose,
                                   QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* refresh = new QPushButton(QStringLiteral("⟳"));
    refresh->setObjectName(QStringLiteral("refreshOrders"));
    refresh->setFlat(true);
    QPointer<CloseShiftBloc> guarded(bloc_);
    connect(refresh, &QPushButton::clicked, this, [guarded] {
        if (guarded) guarded->add(CloseShiftEvents::OnRefreshOrders{});
    });
    column->addWidget(refresh, 0, Qt::AlignRight);
    list_ = new QVBoxLayout;
    column->addLayout(list_, 1);
    column->addWidget(closeBottomBar(s.closeShift(), s.printShiftBill(), onClose));
    render();
}

void ShiftDealHistory::render() {
    const CloseShiftState& state = bloc_->state();
    if (content_) content_->deleteLater();
    ShiftOrderList::Fields fields;
    fields.orders = state.orders;
    fields.statuses = state.allOrderStatuses;
    fields.grouped = true;
    QPointer<ShiftDealHistory> self(this);
    QPointer<CloseShiftBloc> guarded(bloc_);
    fields.onTap = [self, guarded](const Order& order) {
        if (!self || !guarded) return;
        guarded->add(OnTapDetailOrder{self.data(), order.localId, [guarded] {
                                          if (guarded) guarded->add(CloseShiftEvents::OnRefreshOrders{});
                                      }});
    };
    content_ = new ShiftOrderList(fields);
    list_->addWidget(content_);
}

CloseShiftPage::CloseShiftPage(CloseShiftPageArgs args, QWidget* parent)
    : CloseShiftPage(std::move(args), CloseShiftEnvironment::standard(), parent) {}

CloseShiftPage::CloseShiftPage(CloseShiftPageArgs args, CloseShiftEnvironment environment,
                               QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    const bool drawer = environment.mayOpenCashDrawer && environment.mayOpenCashDrawer();
    const auto openDrawer = environment.openCashDrawer;
    bloc_ = new CloseShiftBloc(std::move(environment));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.closeShift();
    if (drawer && openDrawer) {
        showsDrawer_ = true;
        CAppBarAction::IconArgs iconArgs;
        iconArgs.tooltip = s.openCash();
        iconArgs.identifier = QStringLiteral("openCash");
        bar.actions.push_back(CAppBarAction::icon(CIconSpec::glyph(0xe8a1), [openDrawer] { openDrawer(); },
                                                  iconArgs));
    }
    QPointer<CloseShiftBloc> guarded(bloc_);
    CAppBarAction::PrintArgs print;
    print.onTap = [guarded] {
        if (guarded) guarded->add(OnPrintShift{});
    };
    bar.actions.push_back(CAppBarAction::print(print));
    column->addWidget(new CAppBar(bar, this));
    body_ = new QVBoxLayout;
    column->addLayout(body_, 1);

    bloc_->listen(this, [this](const CloseShiftState& state) {
        const int screen = int(state.screenState);
        if (state.isInit != shownInit_ || screen != shownScreen_) {
            renderBody();
            return;
        }
        if (transfer_) transfer_->render();
        if (history_) history_->render();
    });
    renderBody();
    bloc_->add(CloseShiftPageInitiated{args_.shift, false});
}

CloseShiftPage::~CloseShiftPage() {
    bloc_->closeAndDeleteLater();
}

void CloseShiftPage::tapClose(bool print) {
    QPointer<CloseShiftPage> self(this);
    auto onDone = args_.onDone;
    bloc_->add(OnCloseShift{[self, onDone] {
                                if (onDone) onDone();
                                if (self) {
                                    if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
                                }
                            },
                            print});
}

void CloseShiftPage::renderBody() {
    const S s = S::current();
    const CloseShiftState& state = bloc_->state();
    shownInit_ = state.isInit;
    shownScreen_ = int(state.screenState);
    if (content_) content_->deleteLater();
    tabs_ = nullptr;
    transfer_ = nullptr;
    history_ = nullptr;
    content_ = new QWidget;
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(content_);

    if (state.screenState == ScreenState::failure) {
        auto* message = new QLabel(state.msg);
        message->setObjectName(QStringLiteral("errorMessage"));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        layout->addStretch();
        layout->addWidget(message);
        layout->addWidget(button(s.retry(), [this] { bloc_->add(CloseShiftPageInitiated{args_.shift, true}); }),
                          0, Qt::AlignCenter);
        layout->addStretch();
        return;
    }
    QPointer<CloseShiftPage> self(this);
    auto onClose = [self](bool print) {
        if (self) self->tapClose(print);
    };
    tabs_ = new QTabWidget;
    tabs_->setStyleSheet(QStringLiteral("QTabBar { background: white; }"));
    transfer_ = new ShiftTransfer(bloc_, onClose);
    history_ = new ShiftDealHistory(bloc_, onClose);
    tabs_->addTab(transfer_, s.shiftTransfer());
    tabs_->addTab(history_, s.historyDeal());
    tabs_->setCurrentIndex(0);
    // While the first load runs the tabs show as the skeleton's shapes.
    layout->addWidget(CLoading::skeleton(tabs_, state.isInit));
}
