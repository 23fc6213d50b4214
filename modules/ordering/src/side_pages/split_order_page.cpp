#include "ordering/side_pages/split_order_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/controls/numbers/counter.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/order_use_case.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "resources/s.h"
#include "side_pages/side_page_rows.h"

SplitOrderEnvironment SplitOrderEnvironment::standard() {
    SplitOrderEnvironment env;
    env.ui = SidePageUi::standard();
    env.split = [](SplitOrderHelper::Quantities quantities,
                   Order order) -> QCoro::Task<std::optional<std::pair<Order, Order>>> {
        const OrderingOrderEnvironment base = SharedBlocFuncs::standardOrderEnvironment();
        auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
        auto queue = ServiceLocator::instance().getOrNull<OrderProcessingService>();
        SplitOrderHelper::Environment helperEnv;
        helperEnv.queue = queue.get();
        helperEnv.isPda = [] { return CommonFunc::isPda(); };
        helperEnv.newLocalOrder = [session = base.session] {
            return CreateOrderHelper::newLocalOrder(session());
        };
        helperEnv.newOrderStatusId = [orders]() -> std::optional<std::int64_t> {
            const auto status = orders ? orders->loadNewOrderStatus() : std::nullopt;
            return status ? status->statusId : std::nullopt;
        };
        helperEnv.startingServiceStatusId = [] { return std::optional<std::int64_t>(); };
        helperEnv.recalculate = [money = base.moneyContext](const Order& o) {
            return OrderUtils::recalculate(o, money());
        };
        helperEnv.logSplit = [session = base.session](Order& newOrder, const QString& source) {
            OrderLoggingService::splitOrder(newOrder, session(), source);
        };
        // The helper and the queue it reaches live until the split has been stored.
        SplitOrderHelper helper(std::move(helperEnv));
        co_return co_await helper.splitOrder(std::move(quantities), std::move(order));
    };
    return env;
}

SplitOrderPage::SplitOrderPage(SplitOrderPageArgs args, std::optional<SplitOrderEnvironment> env,
                               QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      env_(env ? std::move(*env) : SplitOrderEnvironment::standard()),
      quantities_(args_.order) {
    setObjectName(QStringLiteral("splitOrderPage"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(SidePageRows::title(S::current().splitOrder(), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    buildRows(list);
    list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* footer = new QGridLayout;
    footer->addWidget(new QLabel(S::current().quantity(), this), 0, 0);
    footerQuantity_ = new QLabel(this);
    footerQuantity_->setObjectName(QStringLiteral("footerQuantity"));
    footer->addWidget(footerQuantity_, 0, 1, Qt::AlignRight);
    footer->addWidget(new QLabel(S::current().grandTotal(), this), 1, 0);
    footerAmount_ = new QLabel(this);
    footerAmount_->setObjectName(QStringLiteral("footerAmount"));
    footerAmount_->setStyleSheet(QStringLiteral("font-weight: bold"));
    footer->addWidget(footerAmount_, 1, 1, Qt::AlignRight);
    column->addLayout(footer);
    auto* buttons = new QHBoxLayout;
    auto* move = new QPushButton(S::current().moveTable(), this);
    move->setObjectName(QStringLiteral("moveTable"));
    auto* pay = new QPushButton(S::current().pay(), this);
    pay->setObjectName(QStringLiteral("pay"));
    pay->setStyleSheet(QStringLiteral("background: #335CFF; color: white; font-weight: bold"));
    buttons->addWidget(move, 1);
    buttons->addWidget(pay, 1);
    column->addLayout(buttons);
    connect(move, &QPushButton::clicked, this,
            [this] { runGuarded(submit(false), "SplitOrderPage.submit"); });
    connect(pay, &QPushButton::clicked, this,
            [this] { runGuarded(submit(true), "SplitOrderPage.submit"); });
    refresh();
}

void SplitOrderPage::buildRows(QVBoxLayout* list) {
    const std::vector<OrderItem>& lines = quantities_.lines();
    for (std::size_t position : quantities_.listed()) {
        const OrderItem& line = lines[position];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("splitRow"));
        auto* layout = new QHBoxLayout(row);
        auto* box = new QCheckBox(row);
        connect(box, &QCheckBox::clicked, this, [this, position] { tapCheckbox(position); });
        layout->addWidget(box);
        QVBoxLayout* text = SidePageRows::describeLine(layout, line, row);
        if (!env_.ui.tablet) text->insertWidget(1, new QLabel(SidePageRows::money(line.grandTotal), row));
        CounterArgs counterArgs;
        counterArgs.min = 0;
        counterArgs.max = line.number;
        counterArgs.step = 1;
        counterArgs.canInput = true;
        QPointer<SplitOrderPage> self(this);
        Counter* counter = Counter::make(
            [self, position](double value, CounterType) {
                if (self) self->changeQuantity(position, value);
            },
            0.0, counterArgs);
        counter->setParent(row);
        layout->addWidget(counter);
        list->addWidget(row);
        auto* divider = new QFrame(list->parentWidget());
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E5E7EB"));
        list->addWidget(divider);
        rows_.push_back({position, {box, counter}});
    }
}

SplitOrderPage::Check SplitOrderPage::check(const OrderLineQuantities& quantities) {
    const double total = quantities.chosenTotal();
    if (!(total > 0)) return Check::nothingChosen;
    if (total >= quantities.maxTotalQuantity()) return Check::everythingChosen;
    return Check::ready;
}

void SplitOrderPage::changeQuantity(std::size_t position, double value) {
    quantities_.set(position, value);
    refresh();
}

void SplitOrderPage::tapCheckbox(std::size_t position) {
    quantities_.toggle(position);
    refresh();
}

QCheckBox* SplitOrderPage::checkboxAt(std::size_t position) const {
    for (const auto& [at, widgets] : rows_) {
        if (at == position) return widgets.first;
    }
    return nullptr;
}

void SplitOrderPage::refresh() {
    for (const auto& [position, widgets] : rows_) {
        QSignalBlocker block(widgets.first);
        widgets.first->setChecked(quantities_.isChosen(position));
        widgets.second->setValue(quantities_.valueAt(position));
    }
    footerQuantity_->setText(SidePageRows::plainNumber(quantities_.chosenTotal()));
    footerAmount_->setText(SidePageRows::money(quantities_.chosenAmount()));
}

QCoro::Task<void> SplitOrderPage::submit(bool payment) {
    // One split at a time: a second tap while the first still asks or splits does nothing.
    if (busy_) co_return;
    switch (check(quantities_)) {
    case Check::nothingChosen: env_.ui.toastError(S::current().noProductSelected()); co_return;
    case Check::everythingChosen:
        env_.ui.toastError(S::current().cannotSelectAllProducts());
        co_return;
    case Check::ready: break;
    }
    busy_ = true;
    QPointer<SplitOrderPage> self(this);
    const QString title = payment ? S::current().pay() : S::current().moveTable();
    const bool confirmed = env_.ui.confirm
                               ? co_await env_.ui.confirm(this, title, S::current().confirmSplitOrder(),
                                                          S::current().yes())
                               : true;
    if (!self) co_return;
    if (!confirmed) {
        busy_ = false;
        co_return;
    }
    SplitOrderHelper::Quantities map;
    for (std::size_t i = 0; i < quantities_.values().size(); ++i)
        map[static_cast<int>(i)] = quantities_.values()[i];
    // Copies: the page may close while the split runs.
    const SidePageUi ui = env_.ui;
    const auto split = env_.split;
    const SplitOrderPageArgs args = args_;
    ui.loading(true);
    std::optional<std::pair<Order, Order>> result;
    if (split) result = co_await split(std::move(map), args.order);
    ui.loading(false);
    if (!result) {
        ui.toastError(S::current().splitOrderFailed());
        if (self) self->busy_ = false;
        co_return;
    }
    if (self && ui.close) ui.close(self);
    const auto& next = payment ? args.onPayment : args.onMoveTable;
    if (next) next(result->second);
}
