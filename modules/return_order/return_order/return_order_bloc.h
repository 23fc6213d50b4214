#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "return_order/return_order_state.h"

struct SaveOrderResult;

// The return page's events; in a namespace of their own, as other screens name theirs alike.
namespace ReturnOrderEvents {

struct OnInitReturnOrder {};
struct OnChangeAsset {
    Asset asset;
};
struct OnChangeOrderNote {
    QString note;
};
struct OnSelectReturnItem {
    int index = 0;
    bool selected = false;
};
struct OnSelectAllReturnItems {
    bool selected = false;
};
struct OnChangeQuantityReturn {
    int index = 0;
    double quantity = 0;
};
struct OnConfirmReturnOrder {
    std::function<void()> onSuccess;
};

}  // namespace ReturnOrderEvents

// What the return state machine reads and calls; `standard()` takes them from the session, the
// dependency container, the print queue and the toasts.
struct ReturnOrderEnvironment {
    struct Cashier {
        std::int64_t accountId = 0;
        QString fullName;
    };
    struct Shift {
        std::int64_t shiftId = 0;
        QString shiftLocalId;
        QString shiftName;
    };

    std::function<bool()> mustReturnAll;  // Permission returnAllProductsInOrder
    std::function<std::optional<ShopOptions>()> shopOptions;
    std::function<QList<Asset>()> assets;
    // The order recalculated with its order-level discount and surcharge on its lines.
    std::function<Order(const Order&)> spreadDiscountAndSurcharge;
    std::function<QString()> newLocalId;
    // The random part of a return's local code (eight of 0-9 and A-Z).
    std::function<QString()> newCodePart;
    std::function<Cashier()> cashier;
    std::function<Shift()> shift;
    // Uploads the return at once and stores the server's copy; the second argument is the local
    // id of the order it returns from.
    std::function<QCoro::Task<SaveOrderResult>(Order, QString)> saveOnline;
    // Queues the return receipt; not awaited.
    std::function<void(Order)> printReturn;
    std::function<void(const QString&)> toastError;
    std::function<void(std::exception_ptr)> logError;

    static ReturnOrderEnvironment standard();
};

// The return page's state machine: the cashier picks lines, quantities, the refund fund and a
// note; confirming builds the return order (only the returned lines, negative, with one refund
// payment), uploads it at once, prints the return receipt and reports success.
//
// A return is one attempt with one identity (its local id, local code and refund payment id)
// until its choices change: a confirmation repeated after a failure whose outcome is unknown
// sends the same return again, which the server answers as one it already holds. Confirmations
// are dropped while one is running.
class ReturnOrderBloc : public Bloc<ReturnOrderState> {
public:
    ReturnOrderBloc(ReturnOrderEnvironment environment, Order order, QObject* parent = nullptr);

    // The return order a confirmation at `now` would upload (none when nothing is chosen).
    // Reuses the identity of the pending attempt.
    Order buildReturnOrder(const QDateTime& now);

private:
    struct Attempt {
        QString localId;
        QString codeLocal;
        QString transactionLocalId;
    };

    QCoro::Task<void> onInit(const ReturnOrderEvents::OnInitReturnOrder& event, Emitter<ReturnOrderState>& emitter);
    QCoro::Task<void> onConfirm(const ReturnOrderEvents::OnConfirmReturnOrder& event,
                                Emitter<ReturnOrderState>& emitter);
    void emitLines(std::vector<OrderItem> lines, Emitter<ReturnOrderState>& emitter);
    const Attempt& attempt();

    ReturnOrderEnvironment env_;
    // Forgotten whenever the choices change, so a different return never reuses its identity.
    std::optional<Attempt> attempt_;
};
