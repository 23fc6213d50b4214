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
#include "data/entities/order/order_status.h"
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
            return ::recalculate(o, money());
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
    const bool tablet = env_.ui.tablet;
    QPointer<SplitOrderPage> self(this);
    rows_ = std::make_unique<QuantityRowList>(
        this, quantities_,
        [tablet](QBoxLayout*, QVBoxLayout* text, const OrderItem& line) {
            if (!tablet) text->insertWidget(1, new QLabel(SidePageRows::money(line.grandTotal)));
        },
        [self](std::size_t position) {
            if (self) self->tapCheckbox(position);
        },
        [self](std::size_t position, double value) {
            if (self) self->changeQuantity(position, value);
        });
    column->addWidget(rows_->view(), 1);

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

SplitOrderPage::~SplitOrderPage() = default;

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

QCheckBox* SplitOrderPage::checkboxAt(std::size_t position) const { return rows_->checkboxAt(position); }

void SplitOrderPage::refresh() {
    // Any chosen quantity ticks a split row.
    rows_->refresh(quantities_, false);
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
