#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/order_money_context.h"
#include "printing/enum/type_print.h"
#include "services/save_order_helper.h"

// The reason and print choice of the cancel dialog.
struct DeliveryCancelChoice {
    QString reason;
    bool print = false;
};

struct DeliveryDetailEnvironment {
    std::function<std::optional<std::int64_t>()> deliveredStatusId;
    std::function<std::optional<std::int64_t>()> completedStatusId;
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    // Calls back with the stored order after each change of it; the watch ends with the object.
    std::function<std::unique_ptr<QObject>(QString localId, std::function<void(Order)> changed)> watchOrder;
    // The direct save: uploaded at once, the server's answer stored.
    std::function<QCoro::Task<SaveOrderResult>(Order order)> saveOrder;
    std::function<OrderMoneyContext()> moneyContext;
    std::function<std::pair<QString, QString>()> cashier;  // account id as text, name
    std::function<bool(Permission)> isGranted;
    std::function<QCoro::Task<std::optional<DeliveryCancelChoice>>()> confirmCancel;
    std::function<QCoro::Task<std::optional<Order>>(QString localId, QString reason, std::int64_t shopId)>
        cancelOrder;
    std::function<void(Order order, TypePrint kind)> print;
    // Opens a carrier's tracking page in the system browser.
    std::function<void(const QUrl&)> openTrackingLink;
    std::function<void()> leave;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<QDateTime()> now;

    static DeliveryDetailEnvironment standard();
};

struct DeliveryDetailState {
    Order order;
    int orderVersion = 0;
    std::optional<std::int64_t> deliveredStatusId;
    std::optional<std::int64_t> completedStatusId;
};

namespace DeliveryDetailEvents {
struct OnDeliveryDetailInit {
    Order order;
};
struct OnOrderUpdated {
    Order order;
};
struct OnDeliveryDetailConfirmUnit {};
struct OnDeliveryDetailUpdateCarrier {
    Order order;
};
struct OnDeliveryDetailComplete {
    std::optional<Order> order;
};
struct OnCancelOrder {};
}  // namespace DeliveryDetailEvents

// The detail of one saved delivery or pick-up order: follows the stored order, hands it to its
// carrier, changes the carrier, completes or cancels it. Every change is saved straight to the
// server.
class DeliveryDetailBloc : public Bloc<DeliveryDetailState> {
public:
    explicit DeliveryDetailBloc(DeliveryDetailEnvironment environment, QObject* parent = nullptr);

    // The order after its carrier changed: fee, cash to collect and total made consistent.
    static Order reCalculateOrder(const Order& order, const OrderMoneyContext& context);
    // A carrier's tracking address that may be opened: https with a host, else none.
    static std::optional<QUrl> trackingUrl(const QString& link);

private:
    using E = Emitter<DeliveryDetailState>;
    QString nowText() const;
    void show(E& emitter, Order order);

    DeliveryDetailEnvironment env_;
    std::unique_ptr<QObject> watch_;
};
