#include "shifts/open_shift_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/fields/note_text_field.h"
#include "common/controls/navigation/navigator.h"
#include "resources/s.h"
#include "shift_page_kit.h"
#include "shifts/open_shift_bloc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTime>

using namespace ShiftPageKit;

OpenShiftPage::OpenShiftPage(OpenShiftPageArgs args, QWidget* parent)
    : OpenShiftPage(std::move(args), OpenShiftEnvironment::standard(), parent) {}

OpenShiftPage::OpenShiftPage(OpenShiftPageArgs args, OpenShiftEnvironment environment,
                             QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    bloc_ = new OpenShiftBloc(std::move(environment));
    QVBoxLayout* column = scaffold(this, s.openShift(), &body_);
    auto* open = button(s.openShift(), [this] { tapOpen(); });
    open->setObjectName(QStringLiteral("openShiftButton"));
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(open);
    column->addLayout(bottom);

    bloc_->listen(this, [this](const OpenShiftState& state) {
        const bool redraw = state.rebuildHeader || state.rebuildCashInSafe ||
                            state.rebuildFundsVerification || state.rebuildBestSellersCount ||
                            state.rebuildOpeningInventoryCount || !content_ ||
                            state.screenState != ScreenState::success;
        if (redraw) render();
    });
    render();
    bloc_->add(OpenShiftPageInitiated{false});
}

OpenShiftPage::~OpenShiftPage() {
    bloc_->closeAndDeleteLater();
}

void OpenShiftPage::tapOpen() {
    QPointer<OpenShiftPage> self(this);
    auto onDone = args_.onDone;
    bloc_->add(OnOpenShift{[self, onDone] {
        if (onDone) onDone();
        if (self) {
            if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
        }
    }});
}

void OpenShiftPage::render() {
    const S s = S::current();
    const OpenShiftState& state = bloc_->state();
    if (content_) content_->deleteLater();
    content_ = new QWidget;
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(content_);

    if (state.screenState == ScreenState::failure) {
        auto* message = new QLabel(state.msg);
        message->setObjectName(QStringLiteral("openShiftError"));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
        layout->addWidget(button(s.retry(), [this] { bloc_->add(OpenShiftPageInitiated{true}); }));
        layout->addStretch();
        return;
    }
    if (state.isInit) {
        layout->addWidget(new QLabel(QStringLiteral("…")));
        layout->addStretch();
        return;
    }
    ShiftFormFields& fields = bloc_->fields();

    // Header: name, working shift, times and opener.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(textField(fields.controller(QStringLiteral("shift_name")), s.enterShiftName(), true), 1);
    auto* shiftMenu = new QComboBox;
    shiftMenu->setObjectName(QStringLiteral("workShiftMenu"));
    shiftMenu->addItem(s.selectShift());
    for (const ShiftWorkingHours& row : state.shiftWorkingHours) shiftMenu->addItem(row.shiftName.value_or(QString()));
    connect(shiftMenu, &QComboBox::activated, this, [this](int index) {
        const auto& rows = bloc_->state().shiftWorkingHours;
        if (index >= 1 && index <= rows.size()) bloc_->add(OnChangeShiftWorkingHours{rows[index - 1]});
    });
    nameRow->addWidget(shiftMenu);
    layout->addLayout(nameRow);
    const QString from = state.currentShift && state.currentShift->startTime
                             ? *state.currentShift->startTime
                             : QTime::currentTime().toString(QStringLiteral("HH:mm"));
    const QString to = state.currentShift ? state.currentShift->endTime.value_or(QString()) : QString();
    layout->addWidget(new QLabel(s.from() + QStringLiteral(": ") + from + QStringLiteral("    ") + s.to() +
                                 QStringLiteral(": ") + to));
    auto* opener = new QComboBox;
    opener->setObjectName(QStringLiteral("openerMenu"));
    for (const Staff& staff : state.staffs) opener->addItem(staff.fullName.value_or(QString()));
    for (int i = 0; i < state.staffs.size(); ++i) {
        if (state.currentStaff && state.staffs[i].staffId == state.currentStaff->staffId) opener->setCurrentIndex(i);
    }
    connect(opener, &QComboBox::activated, this, [this](int index) {
        const auto& staffs = bloc_->state().staffs;
        if (index >= 0 && index < staffs.size()) bloc_->add(OnChangeStaff{staffs[index]});
    });
    layout->addWidget(new QLabel(s.shiftOpener()));
    layout->addWidget(opener);

    // Cash box.
    QStringList safeNames;
    for (const FundsDto& fund : state.fundsInSafe) {
        if (fund.name && !fund.name->isEmpty()) safeNames << *fund.name;
    }
    const QString joined = safeNames.join(QStringLiteral(", "));
    layout->addWidget(sectionHeader(s.cashBox() + (joined.isEmpty() ? QString() : QStringLiteral(" (") + joined + QLatin1Char(')'))));
    auto* fromPrevious = new QCheckBox(s.fetchFromPreviousShift());
    fromPrevious->setChecked(state.checkboxData.value(QStringLiteral("c_cash_in_safe"), false));
    connect(fromPrevious, &QCheckBox::toggled, this, [this](bool on) { bloc_->add(OnChangeCheckboxCashInSafe{on}); });
    layout->addWidget(fromPrevious);
    auto* cashRow = new QHBoxLayout;
    cashRow->addWidget(numberField(fields.controller(QStringLiteral("opening_balance")), s.preMoney()));
    cashRow->addWidget(numberField(fields.controller(QStringLiteral("unpaid_orders_count")), s.unpaidOrderCount(), false));
    layout->addLayout(cashRow);

    // Funds to verify.
    for (const FundsDto& fund : state.fundsVerification) {
        const QString id = QString::number(fund.id.value_or(0));
        layout->addWidget(sectionHeader(fund.name.value_or(QString())));
        auto* tick = new QCheckBox(s.fetchFromPreviousShift());
        tick->setChecked(state.checkboxData.value(id, true));
        connect(tick, &QCheckBox::toggled, this, [this, id](bool on) { bloc_->add(OnChangeCheckboxFundsVerification{id, on}); });
        layout->addWidget(tick);
        auto* row = new QHBoxLayout;
        row->addWidget(numberField(fields.controller(QStringLiteral("opening_balance_") + id), s.preMoney()));
        row->addWidget(numberField(fields.controller(QStringLiteral("paid_orders_count_") + id), s.paidOrderCount(), false));
        layout->addLayout(row);
    }

    // Best sellers.
    if (state.shopOptions && state.shopOptions->shiftCompareProductFlag == 1) {
        layout->addWidget(sectionHeader(s.checkBestSell()));
        auto* tick = new QCheckBox(s.fetchFromPreviousShift());
        tick->setChecked(state.checkboxData.value(QStringLiteral("c_best_sellers_count"), false));
        connect(tick, &QCheckBox::toggled, this, [this](bool on) { bloc_->add(OnChangeCheckboxBestSellersCount{on}); });
        layout->addWidget(tick);
        layout->addWidget(numberField(fields.controller(QStringLiteral("best_sellers_count")), s.topSellingItemsStartShift(), false));
    }

    // Opening stock.
    if (state.shopOptions && state.shopOptions->shiftShowInventoryFlag != 0 && !state.shiftInventory.isEmpty()) {
        layout->addWidget(sectionHeader(s.shiftStartInventoryCount()));
        auto* tick = new QCheckBox(s.setOpeningStockFromInventory());
        tick->setChecked(state.checkboxData.value(QStringLiteral("c_opening_inventory_count"), false));
        connect(tick, &QCheckBox::toggled, this, [this](bool on) { bloc_->add(OnChangeCheckboxOpeningInventoryCount{on}); });
        layout->addWidget(tick);
        auto* table = new QGridLayout;
        table->addWidget(new QLabel(s.productName()), 0, 0);
        auto* head = new QLabel(s.openingStockCount());
        head->setAlignment(Qt::AlignCenter);
        table->addWidget(head, 0, 1);
        table->setColumnStretch(0, 60);
        table->setColumnStretch(1, 40);
        int row = 1;
        for (const ShiftInventoryDto& line : state.shiftInventory) {
            if (!line.productId) continue;
            auto* name = new QLabel(line.productName.value_or(QString()));
            name->setWordWrap(true);
            table->addWidget(name, row, 0);
            table->addWidget(numberField(fields.controller(QString::number(*line.productId)), QString(), false), row, 1);
            ++row;
        }
        layout->addLayout(table);
    }

    layout->addWidget(sectionHeader(s.note()));
    layout->addWidget(textField(fields.controller(QStringLiteral("note")), s.note()));
    layout->addStretch();
}
