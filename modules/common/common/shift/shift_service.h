#pragma once

#include <QList>
#include <QString>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/json.h"

namespace QCoro {
template <typename T>
class Task;
}

// A shift of the shop as the server lists it (only the fields the shift code reads).
struct RecentlyShiftInfo {
    std::optional<std::int64_t> shiftLocalId;  // the device-made id of the shift opening
    std::optional<std::int64_t> shiftId;       // the work-shift definition chosen
    std::optional<QString> shiftName;
    std::optional<QString> shiftNameLocal;
    std::optional<QString> openLocalRegdate;
    std::optional<QString> closeLocalRegdate;  // empty or none while the shift is open
    std::optional<QString> openDeviceCode;
    std::optional<QString> openAccountName;
};

// An unpaid local order, as far as moving it between shifts needs. `order` is the store's own
// order object, handed back unchanged to saveMovedOrder.
struct UnpaidOrderView {
    std::optional<std::int64_t> status;
    std::optional<QString> shiftLocalId;
    std::any order;
};

// Where an order moves to.
struct ShiftMove {
    std::optional<std::int64_t> shiftId;
    std::optional<QString> shiftName;
    QString shiftLocalId;     // decimal text of the shift's local id
    QString lastUpdateLocal;  // "yyyy-MM-dd HH:mm:ss", local time
};

// The data services the current-shift code calls (shop options, shift data, orders);
// registered in the ServiceLocator under this type by the data layer.
class ShiftService {
public:
    virtual ~ShiftService() = default;

    // The shop option "require_open_shift_transfer_local_when_order" of the stored shop options
    // (0 when missing, and in the built-in defaults).
    virtual std::int64_t requireOpenShiftWhenOrder() const = 0;
    // Posts the filter to "/api/getRecentlyShiftLocal"; throws on a transport or server failure.
    virtual QCoro::Task<QList<RecentlyShiftInfo>> getRecentlyShiftNotClosed(const Json& filter) = 0;
    // The local orders still open for payment and not on account, with their relations.
    virtual QCoro::Task<QList<UnpaidOrderView>> loadOrdersNotPaymentNoDebt() = 0;
    // Clones the order, gives the clone the shift of `move`, raises its version by one, sets its
    // local update time and marks it for upload, and hands it to the order-processing queue
    // (priority and source "ui") without waiting for the save.
    virtual void saveMovedOrder(const UnpaidOrderView& order, const ShiftMove& move) = 0;

    static std::shared_ptr<ShiftService> current();
};
