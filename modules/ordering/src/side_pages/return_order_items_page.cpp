#include "ordering/side_pages/return_order_items_page.h"

#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/numbers/counter.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/local_ids.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_recalculation.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "side_pages/side_page_rows.h"

namespace {

QString returnPageNow() {
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

ReturnOrderItemsEnvironment ReturnOrderItemsEnvironment::standard() {
    ReturnOrderItemsEnvironment env;
    env.ui = SidePageUi::standard();
    env.isPda = [] { return CommonFunc::isPda(); };
    const OrderingOrderEnvironment base = SharedBlocFuncs::standardOrderEnvironment();
    env.stamp.newLocalId = [] { return CommonFunc::randomId(); };
    env.stamp.recalculate = [money = base.moneyContext](const Order& order) {
        return ::recalculate(order, money());
    };
    env.logReturn = [session = base.session](Order& order, const std::vector<OrderItem>& returned) {
        OrderLoggingService::returnItems(order, session(), returned);
    };
    if (auto helper = ServiceLocator::instance().getOrNull<SaveOrderHelper>()) {
        env.saveOrder = [helper](Order order) {
            SaveOrderHelper::Options options;
            options.handleLoading = false;  // the page holds its own loading layer
            return helper->saveOrder(std::move(order), OrderProcessingPriority::ui, OrderSource::ui,
                                     options);
        };
    }
    env.printReturn = [](Order order) -> QCoro::Task<bool> {
        PrintOrderOptions options;
        options.typePrint = TypePrint::returnItem;
        const PrintResult result = co_await Printing::i().print(std::move(order), options);
        co_return result.isSuccess();
    };
    env.logError = [](const QString& line) {
        LogOptions options;
        options.show = false;
        options.pushSentry = true;
        LogUtils::error(line, {}, options);
    };
    return env;
}

ReturnOrderItemsPage::ReturnOrderItemsPage(ReturnOrderItemsPageArgs args,
                                           std::optional<ReturnOrderItemsEnvironment> env,
                                           QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      env_(env ? std::move(*env) : ReturnOrderItemsEnvironment::standard()),
      quantities_(args_.order) {
    setObjectName(QStringLiteral("returnOrderItemsPage"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(SidePageRows::title(S::current().returnItem(), this));
    const bool tablet = env_.ui.tablet;
    QPointer<ReturnOrderItemsPage> self(this);
    rows_ = std::make_unique<QuantityRowList>(
        this, quantities_,
        [tablet](QBoxLayout* row, QVBoxLayout* text, const OrderItem& line) {
            auto* price = new QLabel(SidePageRows::money(line.price));
            price->setObjectName(QStringLiteral("linePrice"));
            // Its own column before the counter on tablets, under the name elsewhere.
            if (tablet) {
                row->addWidget(price);
            } else {
                text->insertWidget(1, price);
            }
        },
        [self](std::size_t position) {
            if (self) self->tapCheckbox(position);
        },
        [self](std::size_t position, double value) {
            if (self) self->changeQuantity(position, value);
        });
    column->addWidget(rows_->view(), 1);
    auto* buttons = new QHBoxLayout;
    auto* andPrint = new QPushButton(S::current().returnAndPrint(), this);
    andPrint->setObjectName(QStringLiteral("returnAndPrint"));
    auto* plain = new QPushButton(S::current().returnItem(), this);
    plain->setObjectName(QStringLiteral("returnItem"));
    buttons->addWidget(andPrint, 1);
    buttons->addWidget(plain, 1);
    column->addLayout(buttons);
    connect(andPrint, &QPushButton::clicked, this,
            [this] { runGuarded(handleReturnItems(true), "ReturnOrderItemsPage.return"); });
    connect(plain, &QPushButton::clicked, this,
            [this] { runGuarded(handleReturnItems(false), "ReturnOrderItemsPage.return"); });
    refresh();
}

ReturnOrderItemsPage::~ReturnOrderItemsPage() = default;

void ReturnOrderItemsPage::changeQuantity(std::size_t position, double value) {
    quantities_.set(position, value);
    refresh();
}

void ReturnOrderItemsPage::tapCheckbox(std::size_t position) {
    quantities_.toggle(position);
    refresh();
}

QCheckBox* ReturnOrderItemsPage::checkboxAt(std::size_t position) const {
    return rows_->checkboxAt(position);
}

// Ticked only when the whole line goes back.
void ReturnOrderItemsPage::refresh() { rows_->refresh(quantities_, true); }

QCoro::Task<void> ReturnOrderItemsPage::handleReturnItems(bool print) {
    if (busy_) co_return;
    if (!quantities_.anyChosen()) {
        env_.ui.toastError(S::current().pleaseSelectAtLeastOneItemToReturn());
        co_return;
    }
    busy_ = true;
    QPointer<ReturnOrderItemsPage> self(this);
    // Copies: the page may close while the order is saved.
    const ReturnOrderItemsEnvironment env = env_;
    const ReturnOrderItemsPageArgs args = args_;
    const std::vector<double> chosen = quantities_.values();
    const auto finish = [&](bool closePage, const QString& success) {
        if (closePage) {
            if (self && env.ui.close) env.ui.close(self);
            if (args.onCompleted) args.onCompleted();
            env.ui.toastSuccess(success);
        } else if (self) {
            self->busy_ = false;
        }
    };
    env.ui.loading(true);
    try {
        ReturnOrderItems::Stamp stamp = env.stamp;
        stamp.now = env.now ? env.now() : returnPageNow();
        ReturnOrderItems::Result built = ReturnOrderItems::build(args.order, chosen, stamp);
        if (env.logReturn) env.logReturn(built.order, built.returned);
        if (env.isPda && env.isPda()) {
            CashierAnswer answer;
            answer.status = CashierAnswer::Status::notConnected;
            // Built apart from the co_await: a conditional among its operands trips the compiler.
            QString staff;
            if (env.staffName) staff = env.staffName();
            if (env.sendToCashier) {
                const auto send = env.sendToCashier;
                answer = co_await send(built.order, built.returned, print, staff);
            }
            switch (answer.status) {
            case CashierAnswer::Status::success:
                if (answer.order && env.storeOrder) env.storeOrder(*answer.order);
                env.ui.loading(false);
                finish(true, S::current().returnItemSuccess());
                co_return;
            case CashierAnswer::Status::timeout:
                env.ui.toastError(answer.message.value_or(S::current().cannotReceiveResponseFromServer()));
                break;
            case CashierAnswer::Status::notConnected:
                if (env.showNoConnection) co_await env.showNoConnection();
                env.ui.toastError(answer.message.value_or(S::current().returnItemFailed()));
                break;
            case CashierAnswer::Status::fail:
                env.ui.toastError(answer.message.value_or(S::current().returnItemFailed()));
                break;
            }
            env.ui.loading(false);
            finish(false, {});
            co_return;
        }
        SaveOrderResult saved;
        if (env.saveOrder) saved = co_await env.saveOrder(built.order);
        if (!saved.isSuccess) {
            env.ui.toastError(saved.errorDetails.value_or(S::current().errorHasOccurredWhenUpdatingOrder()));
            env.ui.loading(false);
            finish(false, {});
            co_return;
        }
        // The return stands once saved: a failed ticket does not undo it (the print queue
        // reports its own failure).
        if (print && !built.returned.empty() && env.printReturn) {
            Order ticket = saved.order.value_or(built.order).clone();
            ticket.orderItems.set(built.returned);
            co_await env.printReturn(std::move(ticket));
        }
        env.ui.loading(false);
        finish(true, S::current().returnItemSuccess());
    } catch (const std::exception& error) {
        if (env.logError)
            env.logError(QStringLiteral("Error in _handleReturnItems: ") + QString::fromUtf8(error.what()));
        env.ui.toastError(S::current().errorHasOccurred());
        env.ui.loading(false);
        finish(false, {});
    }
}
