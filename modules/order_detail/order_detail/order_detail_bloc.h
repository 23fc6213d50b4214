#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "order_detail/order_detail_state.h"
#include "printing/enum/type_print.h"

struct SaveOrderResult;
struct SyncOrderResult;

namespace OrderDetailEvents {

struct OnInit {};
struct OnCheckPayment {
    std::function<void()> onPaid;
};
struct OnRejectOrderItem {
    std::function<void()> onDone;
};
struct OnCancelOrder {
    QString reason;
    bool printCancelled = false;
    std::function<void()> onDone;
};
struct OnUpdateNote {
    QString note;
};
struct OnConfirmOrder {
    std::function<void()> onDone;
};
struct OnCompleteOrder {
    std::function<void()> onDone;
};
struct OnUpdateOrderAfterPrintKitchen {
    Order order;
};
struct OnUpdatePrintedCardIds {
    Order order;
    QStringList ids;
};
struct OnPrintPrepaidCard {
    QString localId;
    std::function<void(const QList<Json>& cards)> onCards;
};
struct OnIssuePrepaidCard {
    Order order;
};
struct UpdateOrderMultipayMethod {
    Order order;
};
struct PrintBill {
    Order order;
};
// Opens the checkout for the shown order (the pay button, or the change of payment method of
// a waiting payment); `online` uploads the payment at once.
struct OpenCheckout {
    bool online = false;
    std::function<void()> onPaid;
};

}  // namespace OrderDetailEvents

// What the order detail machine reads and calls; `standard()` wires the application's.
struct OrderDetailEnvironment {
    // Constructors, not aggregates: these are built inside co_return and co_await, where g++ 12
    // destroys aggregates that own strings twice.
    struct PrintOutcome {
        PrintOutcome() = default;
        PrintOutcome(bool printed, QStringList ids = {}) : success(printed), printedIds(std::move(ids)) {}
        bool success = false;
        QStringList printedIds;
    };
    // The device link's answer to a handheld's edit.
    struct CashierAnswer {
        CashierAnswer() = default;
        enum class Status { success, timeout, failure, notConnected };
        Status status = Status::failure;
        std::optional<Order> order;
        QString message;
    };
    struct CardIssuance {
        CardIssuance() = default;
        enum class Status { processing, completed, other };
        Status status = Status::other;
        std::optional<int> issued;
        std::optional<int> expected;
        QList<Json> newCards;
    };

    std::function<std::int64_t()> taxType;
    std::function<std::vector<OrderStatus>()> allStatuses;
    std::function<QCoro::Task<std::optional<QImage>>(Order, TypePrint)> preview;
    std::function<std::optional<Order>(const QString&)> loadOrder;
    std::function<QCoro::Task<Order>(QString)> getOrderDetail;
    std::function<Order(const Order&)> recalculate;
    // Saves with priority ui and source ui: queued, or uploaded at once when `online`.
    std::function<QCoro::Task<SaveOrderResult>(Order, bool online)> save;
    // Stores a copy the server or the cashier already holds (priority server, source server).
    std::function<QCoro::Task<SaveOrderResult>(Order)> storeHeldCopy;
    std::function<void(const Order&)> publishExternalOrder;
    std::function<QCoro::Task<std::optional<Order>>(QString, QString, std::int64_t)> cancelOrder;
    std::function<QCoro::Task<PrintOutcome>(Order, TypePrint)> print;
    std::function<QCoro::Task<PrintOutcome>(Order)> printTicket;
    std::function<bool()> isCashier;
    std::function<QCoro::Task<SyncOrderResult>(Order)> syncOrderComplete;
    std::function<QCoro::Task<CashierAnswer>(Order)> sendToCashier;
    std::function<QCoro::Task<bool>(QString)> confirmOnline;
    std::function<QCoro::Task<bool>(Order)> checkPayment;
    std::function<QCoro::Task<std::optional<CardIssuance>>(QString)> cardIssuance;
    // Opens the checkout on the order; true once it was paid there.
    std::function<QCoro::Task<bool>(Order, bool online)> openCheckout;
    std::function<void(Order&)> logPrintBill;
    std::function<bool(Permission)> checkPermission;  // shows the refusal notice itself
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toastError;
    std::function<void(std::exception_ptr)> logError;

    static OrderDetailEnvironment standard();
};

// The order detail page's state machine. Every change works on a copy of the order that is
// saved (queued, uploaded at once, or through the cashier), after which the stored copy
// replaces the shown one.
//
// The actions that save, print, pay or upload share one lane: while one runs, a second tap on
// any of them is dropped, so a double tap never saves, prints or charges twice.
class OrderDetailBloc : public Bloc<OrderDetailState> {
public:
    OrderDetailBloc(OrderDetailEnvironment environment, Order order, OrderDetailMode mode,
                    QObject* parent = nullptr);

    // The print kind of a bill for the order as it stands (payment, debt bill or provisional).
    static TypePrint billKind(const Order& order);
    // The order with its published e-invoice's lookup data copied where the bill prints it.
    static Order withPublishedEInvoice(const Order& order);

private:
    // Runs `action` unless another action holds the lane; the loading layer covers it.
    template <class F>
    QCoro::Task<void> inLane(bool loading, F action);

    void setOrder(Order order, Emitter<OrderDetailState>& emitter);
    void toastFailure(const SaveOrderResult& result, const QString& fallback);
    QCoro::Task<void> onInit(Emitter<OrderDetailState>& emitter);
    QCoro::Task<void> reject(const OrderDetailEvents::OnRejectOrderItem& event,
                             Emitter<OrderDetailState>& emitter);
    QCoro::Task<void> cancel(const OrderDetailEvents::OnCancelOrder& event,
                             Emitter<OrderDetailState>& emitter);
    QCoro::Task<void> updateNote(const OrderDetailEvents::OnUpdateNote& event,
                                 Emitter<OrderDetailState>& emitter);
    QCoro::Task<void> complete(const OrderDetailEvents::OnCompleteOrder& event,
                               Emitter<OrderDetailState>& emitter);
    QCoro::Task<void> printCards(const OrderDetailEvents::OnPrintPrepaidCard& event);
    QCoro::Task<void> issueCards(const OrderDetailEvents::OnIssuePrepaidCard& event,
                                 Emitter<OrderDetailState>& emitter);
    QCoro::Task<void> printBill(const OrderDetailEvents::PrintBill& event,
                                Emitter<OrderDetailState>& emitter);
    QCoro::Task<void> checkout(const OrderDetailEvents::OpenCheckout& event);

    OrderDetailEnvironment env_;
    bool laneBusy_ = false;
};
