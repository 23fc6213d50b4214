#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <map>
#include <optional>
#include <vector>

#include "common/json.h"
#include "common/enums/edition_enums.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"
#include "socket_manager/link_enums.h"

// Print kinds as they travel in requests: the printing module's `TypePrint` ids. The printing
// module builds after this one, so the link carries the ids and the print binding maps them.
namespace print_kind {
inline constexpr int provisional = 0;
inline constexpr int payment = 1;
inline constexpr int kitchen = 2;
inline constexpr int cancelItem = 3;
inline constexpr int deliver = 4;
inline constexpr int returnItem = 5;
inline constexpr int mergeTable = 7;
inline constexpr int moveTable = 8;
inline constexpr int cancelBill = 10;
inline constexpr int shiftTransfer = 11;
inline constexpr int debtBill = 13;
inline constexpr int kitchenSum = 15;
inline constexpr int ticket = 16;
inline constexpr int checkingKitchen = 17;
// Whether the id names a print kind at all (6, 9, 12, 14 and 32 name none).
bool isKnown(std::int64_t id);
}  // namespace print_kind

// A payload that cannot be read: the envelope keeps the message without a payload.
class PayloadFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handheld's request to the cashier.
struct DataFromPDA {
    QString orderId;
    std::optional<Order> order;
    std::optional<QString> orderDeviceId;
    OrderActionType action = OrderActionType::unknown;
    std::optional<Json> qrData;
    std::optional<Json> printOption;
    // Split quantities by line key, keys and values as they came (decimal texts).
    std::optional<Json> mapQuantity;
    std::optional<std::vector<int>> typePrints;
    std::optional<Order> order2;
    std::optional<std::vector<QString>> printKitchenItemIds;
    std::optional<QString> orderCode;
    std::optional<QString> tableTo;
    std::optional<std::vector<OrderItem>> returnedItems;
    std::optional<QString> staffName;
    std::optional<std::vector<QString>> printedKitchenItemIds;
    std::optional<bool> shouldUpdatePrintBill;
    std::optional<bool> shouldUpdateExternalOrder;
    std::optional<std::map<std::int64_t, std::int64_t>> selectedTemplateIds;

    Json toJson() const;
    // Throws PayloadFormatError without "orderId" or with a print-kind id that names no kind.
    static DataFromPDA fromJson(const Json& map);

    // The handheld's factories; all but the order-code ones stamp `orderDeviceId`.
    static DataFromPDA updateOrder(const Order& order, std::vector<int> typePrints = {},
                                   std::optional<std::vector<QString>> printKitchenItemIds = {},
                                   std::optional<Json> printOption = {},
                                   std::optional<QString> tableTo = {});
    static DataFromPDA cancelOrder(const Order& order, bool print);
    static DataFromPDA splitOrder(const Order& order, Json mapQuantity);
    static DataFromPDA mergeTable(bool print, const Order& mergedAway, const QString& tableTo,
                                  const Order& target);
    static DataFromPDA returnOrderItems(const Order& order, std::vector<OrderItem> returned,
                                        bool print, const QString& staffName);
    static DataFromPDA rePrint(const QString& orderId, std::optional<Order> order,
                               std::vector<int> typePrint = {print_kind::kitchen});
    static DataFromPDA getOrderCode();
    static DataFromPDA returnOrderCode(const QString& code);

    // The sending installation: device id, login device code and app version joined by "-".
    static QString buildOrderDeviceId();
};

// Where `DataFromPDA::buildOrderDeviceId` takes its text from; the application sets it at
// start-up (none: the empty text).
void setOrderDeviceIdSource(std::function<QString()> source);

// The cashier's order data in answers and notices.
struct DataFromCashier {
    QString orderId;
    std::optional<Order> order;
    std::optional<Order> order2;
    std::vector<QString> idItemPrintFailed;
    std::optional<QString> orderCode;
    std::optional<QString> tableTo;
    std::optional<QString> staffName;
    std::optional<std::map<std::int64_t, std::int64_t>> selectedTemplateIds;

    Json toJson() const;
    static DataFromCashier fromJson(const Json& map);
    static DataFromCashier withOrder(const QString& orderId, std::optional<Order> order,
                                     std::optional<Order> order2 = {});
    static DataFromCashier getOrderCode(const QString& code);
};

// A check-in device's request.
struct DataFromCheckin {
    CheckinActionType action = CheckinActionType::unknown;
    std::optional<std::vector<std::int64_t>> staffSupplierIds;
    std::optional<std::vector<std::int64_t>> productIds;
    std::optional<std::map<std::int64_t, std::int64_t>> productQuantities;
    std::optional<QString> phoneNumber;

    Json toJson() const;
    static DataFromCheckin fromJson(const Json& map);
};

// The cashier's answer to a check-in device.
struct DataCheckinResponse {
    std::optional<QString> orderId;
    std::optional<QString> orderCode;
    std::optional<QString> message;
    std::optional<Order> order;

    Json toJson() const;
    static DataCheckinResponse fromJson(const Json& map);
    static DataCheckinResponse success(const QString& message, const Order& order);
};

// A handheld asks a host on the link port whether it is a cashier of its shop.
struct DataGreeting {
    std::int64_t shopId = 0;
    Json toJson() const;
    static DataGreeting fromJson(const Json& map);
};

struct DataGreetingResponse {
    QString deviceName;
    QString deviceCode;
    Json toJson() const;
    static DataGreetingResponse fromJson(const Json& map);
};

// A client announces itself after connecting.
struct DataRegisterDevice {
    QString deviceCode;
    POSDeviceType deviceType = POSDeviceType::unknown;
    std::optional<QString> deviceName;
    std::optional<std::int64_t> shopId;
    QString appVersion;
    Json toJson() const;
    static DataRegisterDevice fromJson(const Json& map);
};
