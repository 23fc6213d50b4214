#include "shifts/close_shift_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/navigation/navigator.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "shift_page_kit.h"
#include "shifts/cash_denomination_count_page.h"
#include "shifts/close_shift_bloc.h"
#include "shifts/discrepancy_reason_page.h"
#include "shifts/verify_assets.h"

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>

using namespace ShiftPageKit;

CloseShiftPage::CloseShiftPage(CloseShiftPageArgs args, QWidget* parent)
    : CloseShiftPage(std::move(args), CloseShiftEnvironment::standard(), parent) {}

CloseShiftPage::CloseShiftPage(CloseShiftPageArgs args, CloseShiftEnvironment environment,
                               QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    bloc_ = new CloseShiftBloc(std::move(environment));
    QVBoxLayout* column = scaffold(this, s.closeShift(), &body_);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    auto* print = button(s.printShiftBill(), [this] { bloc_->add(OnPrintShift{}); });
    auto* close = button(s.closeShift(), [this] { tapClose(false); });
    close->setObjectName(QStringLiteral("closeShiftButton"));
    auto* closeAndPrint = button(s.closeShiftAndPrint(), [this] { tapClose(true); });
    closeAndPrint->setObjectName(QStringLiteral("closeShiftAndPrintButton"));
    closeButtons_ = {print, close, closeAndPrint};
    for (QWidget* b : closeButtons_) bottom->addWidget(b);
    column->addLayout(bottom);

    bloc_->listen(this, [this](const CloseShiftState& state) {
        for (QWidget* b : closeButtons_) b->setEnabled(!state.closing && state.shiftInfo.has_value());
        const bool loaded = state.screenState == ScreenState::success && !state.isInit;
        if (loaded != shownLoaded_ || state.screenState == ScreenState::failure || state.assets != shownAssets_) {
            render();
        }
    });
    render();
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

void CloseShiftPage::render() {
    const S s = S::current();
    const CloseShiftState& state = bloc_->state();
    shownAssets_ = state.assets;
    shownLoaded_ = state.screenState == ScreenState::success && !state.isInit;
    for (QWidget* b : closeButtons_) b->setEnabled(!state.closing && state.shiftInfo.has_value());
    if (content_) content_->deleteLater();
    content_ = new QWidget;
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(content_);

    if (state.screenState == ScreenState::failure) {
        auto* message = new QLabel(state.msg);
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
        layout->addWidget(button(s.retry(), [this] { bloc_->add(CloseShiftPageInitiated{args_.shift, true}); }));
        layout->addStretch();
        return;
    }
    if (!shownLoaded_) {
        layout->addWidget(new QLabel(QStringLiteral("…")));
        layout->addStretch();
        return;
    }
    ShiftFormFields& fields = bloc_->fields();
    const ShiftInfoDto& info = *state.shiftInfo;
    auto money = [](double value) { return NumberFormatUtils::format(value, {.isCurrency = true, .isReduce = false}); };

    // The cash in the safe.
    layout->addWidget(sectionHeader(s.cashBox()));
    layout->addWidget(valueRow(s.preMoney(), money(info.preAmount)));
    layout->addWidget(valueRow(s.amountSaleInShift(), money(state.totalSalesAmount)));
    if (state.otherIncome > 0) layout->addWidget(valueRow(s.otherIncome(), money(state.otherIncome)));
    if (state.otherExpenses > 0) layout->addWidget(valueRow(s.otherExpenses(), money(state.otherExpenses)));
    const double expected = info.preAmount + state.revenueGenerated;
    layout->addWidget(valueRow(s.handoverTotalAmount(), money(expected)));
    auto* countedRow = new QHBoxLayout;
    TextController* counted = fields.controller(QStringLiteral("actual_ending_balance"));
    countedRow->addWidget(numberField(counted, s.actualEndMoney(), true, true), 1);
    QPointer<CloseShiftPage> self(this);
    countedRow->addWidget(button(s.cashChecking(), [self, counted] {
        if (!self) return;
        CashDenominationCountPage::show(self, self->bloc_->state().denominations, [counted](double total) {
            counted->setText(NumberFormatUtils::format(total, {.isCurrency = true, .isReduce = false, .showUnit = false}));
        });
    }));
    countedRow->addWidget(button(s.moneyMatching(), [counted, expected] {
        counted->setText(NumberFormatUtils::format(expected, {.isCurrency = true, .isReduce = false, .showUnit = false}));
    }));
    layout->addLayout(countedRow);
    layout->addWidget(textField(fields.controller(QStringLiteral("note_cash_box")), s.note()));

    // The other funds.
    VerifyAssets::Fields verify;
    verify.funds = state.assets;
    verify.controller = [this](const QString& key) { return bloc_->getControllerFromFields(key); };
    verify.onPartnerType = [this](const QString& type, std::int64_t fund) {
        bloc_->add(OnChangePartnerType{fund, type});
    };
    layout->addWidget(new VerifyAssets(verify));

    // The compared best sellers.
    if (state.shopOptions && state.shopOptions->shiftCompareProductFlag == 1) {
        layout->addWidget(sectionHeader(s.checkBestSell()));
        layout->addWidget(valueRow(s.topSellingItemsStartShift(),
                                   NumberFormatUtils::format(info.productAmount, {.isCurrency = false, .isReduce = false, .showUnit = false})));
        layout->addWidget(numberField(fields.controller(QStringLiteral("actutal_best_sellers_count")), s.actual(), false));
        TextController* productNote = fields.controller(QStringLiteral("order_product_note"));
        auto* noteRow = new QHBoxLayout;
        noteRow->addWidget(textField(productNote, s.note()), 1);
        noteRow->addWidget(button(s.differenceReason(), [self, productNote] {
            if (!self) return;
            QPointer<CloseShiftPage> page = self;
            DiscrepancyReasonPage::show(
                self, self->bloc_->state().discrepancyReasons,
                [page](QList<DiscrepancyReasonDto> reasons) {
                    if (page) page->bloc_->add(OnChangeReasons{std::move(reasons)});
                },
                [productNote](QString note) { productNote->setText(note); });
        }));
        layout->addLayout(noteRow);
    }

    // The stock count.
    if (!state.inventoryDetails.isEmpty()) {
        layout->addWidget(sectionHeader(s.inventoryMaterialWarehouse()));
        for (const ShiftInventoryDto& line : state.inventoryDetails) {
            if (!line.productId) continue;
            auto* row = new QHBoxLayout;
            auto* name = new QLabel(line.productName.value_or(QString()));
            name->setWordWrap(true);
            row->addWidget(name, 1);
            row->addWidget(new QLabel(NumberFormatUtils::format(line.endstock.value_or(0),
                                                                {.isCurrency = false, .isReduce = false, .showUnit = false})));
            row->addWidget(numberField(fields.controller(QString::number(*line.productId)), QString(), false));
            layout->addLayout(row);
        }
    }

    // Who takes over, and the note.
    layout->addWidget(sectionHeader(s.personTransferShift()));
    auto* taker = new QComboBox;
    for (const Staff& staff : state.staffs) taker->addItem(staff.fullName.value_or(QString()));
    for (int i = 0; i < state.staffs.size(); ++i) {
        if (state.currentStaff && state.staffs[i].staffId == state.currentStaff->staffId) taker->setCurrentIndex(i);
    }
    connect(taker, &QComboBox::activated, this, [this](int index) {
        const auto& staffs = bloc_->state().staffs;
        if (index >= 0 && index < staffs.size()) bloc_->add(OnChangeCloseStaff{staffs[index]});
    });
    layout->addWidget(taker);
    layout->addWidget(textField(fields.controller(QStringLiteral("note")), s.note()));
    layout->addStretch();
}
