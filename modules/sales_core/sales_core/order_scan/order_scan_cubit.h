#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/entities/order/order.h"
#include "printing/enum/type_print.h"
#include "sales_core/order_scan/option_print_when_scan.h"
#include "services/save_order_helper.h"

namespace QCoro {
template <typename T>
class Task;
}

enum class OrderScanState { idle, loading };

// What a print of a scanned order reported.
struct OrderScanPrintOutcome {
    bool success = false;
    std::vector<QString> itemPrinted;
};

// Everything the order scan reaches; `standard()` binds the container's services.
struct OrderScanEnvironment {
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    std::function<std::optional<Order>(const QString& externalOrderId)> loadOrderByExternalId;
    std::function<QCoro::Task<std::optional<Order>>(QString code)> getExternalOrderDetail;
    // The device preference "kioskConfigPrintWhenScan".
    std::function<std::optional<std::int64_t>()> printOption;
    std::function<QCoro::Task<OrderScanPrintOutcome>(Order order, TypePrint kind)> print;
    std::function<std::optional<std::int64_t>()> completedStatusId;
    std::function<QString()> deviceId;
    std::function<QDateTime()> now;
    std::function<QCoro::Task<SaveOrderResult>(Order order)> saveOrder;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString& line)> logError;

    static OrderScanEnvironment standard();
};

// Serves an order that was placed and paid before it reached the counter (a kiosk or Zalo
// order) when its QR code is scanned: finds it, checks that it may be served now, prints what the
// device is set to print, marks it completed and saves it. The code is outside input, typed by
// any keyboard-like scanner: it is bounded and held to the characters order ids use before any
// lookup. One scan runs at a time per screen, and one order is served at a time per process: a
// second scan of the same order while the first is being served is refused, and the order is
// read again before it is saved, so the first use is the only one.
class OrderScanCubit : public QObject {
    Q_OBJECT
public:
    // Refusals of the order check, in the order they are tested.
    enum class Refusal { used, expired, cancelled, unpaid };

    // The longest code looked at; order ids are far shorter.
    static constexpr int kMaxCodeLength = 128;

    explicit OrderScanCubit(std::optional<OrderScanEnvironment> environment = std::nullopt,
                            QObject* parent = nullptr);

    OrderScanState state() const { return state_; }

    // Whether the scanning screens hand this code to the scan ("zentil…" or "zalo…").
    static bool isOrderCode(const QString& code);
    // The id looked up locally: the local id of an own code, the external id of a Zalo code.
    // None when the code holds characters no order id has.
    static std::optional<QString> localLookupId(const QString& code);
    static std::optional<Refusal> check(const Order& order, bool zaloCode, const QString& deviceId,
                                        const QDate& today);
    static QString refusalText(Refusal refusal);
    // The order as served: completed status, printed counts and fresh times (steps of one scan).
    static Order complete(Order order, std::optional<std::int64_t> completedStatusId,
                          const std::vector<QString>& printedIds, OptionPrintWhenScan option,
                          const QDateTime& now);

    QCoro::Task<void> handleScanResult(QString code);

signals:
    void stateChanged(OrderScanState state);

private:
    // Both run on copies of the environment: the screen, and this cubit with it, may go while a
    // scan waits on the printer or the save.
    static QCoro::Task<void> serve(OrderScanEnvironment env, QString code);
    static QCoro::Task<OrderScanPrintOutcome> printFor(OrderScanEnvironment env, Order order,
                                                       OptionPrintWhenScan option);
    void setState(OrderScanState state);

    OrderScanEnvironment env_;
    OrderScanState state_ = OrderScanState::idle;
};
