#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/enums/order_enums.h"
#include "common/json.h"
#include "data/entities/order/order_item.h"
#include "data/store/condition.h"
#include "data/store/to_many.h"

namespace store {
template <class E>
struct EntityDef;
}
struct OrderDelivery;

// The table an order is placed at (the fields an order copies from a table).
struct OrderTableRef {
    std::optional<std::int64_t> tableId;
    std::optional<QString> name;
    std::optional<std::int64_t> areaId;
    std::optional<QString> areaName;
};

// The order as the device keeps it. Store entity 19, keyed by `localId` (replace on conflict):
// saving a changed copy overwrites the stored order with the same `localId`. Its lines are the
// to-many relation `orderItems` (relation 5); every line also names the order in `orderId`.
//
// The default constructor gives the blank order the store and the JSON reader fill: every
// nullable stored field null, every other stored field 0 or empty, the in-memory fields at their
// defaults. Order(localId, shopId) gives a new order with the defaults of a new order (one
// guest, print kind -1, change counter 1, "{}" bill information and delivery record, empty
// texts and zero flags where a new order has them).
//
// Texts that hold JSON of their own (`multipayMethod`, `billInfo`, `extraDiscount`,
// `extraSurcharge`, `tip`, `orderDelivery`, `tax`, `eInvoice`, `logOrder`, `customCommission`)
// are read and written through their extensions, parsed anew on every call.
struct Order {
    std::optional<std::int64_t> id;  // store object id; none until first saved
    QString localId;
    std::optional<QString> code;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> channelId;
    std::optional<QString> channelName;
    std::optional<QString> note;
    std::int64_t personNum = 0;
    std::optional<QString> orderAccountId;
    std::optional<QString> orderAccountName;
    std::optional<QString> cashierId;
    std::optional<QString> cashierName;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customeEmail;
    std::optional<QString> customerPhoneNumber;
    std::optional<QString> customerAddress;
    std::int64_t shopId = 0;
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::optional<std::int64_t> assetId;
    std::optional<std::int64_t> shiftId;
    std::optional<QString> shiftName;
    std::optional<QString> shiftLocalId;
    std::optional<std::int64_t> promotionId;
    std::optional<QString> cancelReason;
    std::int64_t discountId = 0;
    double discountPrice = 0;
    double discountPercent = 0;
    double partnerDiscount = 0;
    double partnerDiscountPercent = 0;
    std::optional<std::int64_t> partnerDiscountCreateDebtFlg;
    std::optional<QString> discountReason;
    std::int64_t surchargeId = 0;
    double surchargePrice = 0;
    double surchargePercent = 0;
    std::optional<QString> surchargeReason;
    double shippingPrice = 0;
    double taxPrice = 0;
    double taxPercent = 0;
    double totalPrice = 0;
    double paidTotal = 0;
    double total = 0;
    double grandTotal = 0;
    std::int64_t paymentStatus = 0;
    std::optional<QString> multipayMethod;
    std::optional<QString> deviceId;
    std::optional<QString> regdate;
    std::optional<QString> orderDate;
    std::optional<QString> lastUpdate;
    std::optional<QString> regdateLocal;
    std::optional<QString> lastUpdateLocal;
    std::optional<QString> paidDate;
    std::optional<QString> printDate;
    std::optional<QString> returnDate;
    std::int64_t timesPrinted = 0;
    std::int64_t versionCode = 0;
    std::optional<std::int64_t> regdateBusinessDate;
    std::optional<std::int64_t> businessDate;
    std::optional<QString> lastUpdateTimestamp;
    std::optional<std::int64_t> areaId;
    std::optional<QString> areaName;
    std::optional<std::int64_t> tableStatus;
    std::optional<QString> tax;
    std::optional<std::int64_t> synFlag;
    std::optional<QString> bookingTime;
    std::optional<std::int64_t> bookingTimeTimestamp;
    std::optional<QString> checkinTime;
    std::optional<QString> checkoutTime;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> typeName;
    std::optional<QString> accountServiceIds;
    std::int64_t localCountFail = 0;
    double originalPriceTotal = 0;
    std::optional<QString> tip;
    double tipPrice = 0;
    std::optional<std::int64_t> commissionPriceId;
    std::int64_t customerTreatmentCardFlg = 0;
    std::int64_t numberOfTicketsPrinted = 0;
    std::int64_t numberOfBillsPrinted = 0;
    std::optional<QString> mergedOrderId;
    std::optional<std::int64_t> externalAppIdentifyId;
    std::optional<std::int64_t> pending;
    std::optional<std::int64_t> typePrint;
    std::optional<std::int64_t> deliveryExternalAppIdentifyId;
    std::optional<QString> deliveryExternalServiceId;
    std::optional<QString> deliveryExternalServiceName;
    std::optional<QString> deliveryExternalOrderId;
    std::optional<QString> deliveryDeviceCode;
    std::optional<QString> orderDelivery;
    std::optional<QString> externalOrderId;
    std::optional<QString> orderLastVersion;
    std::optional<double> paidDeduct;
    std::optional<std::int64_t> pdaSendType;
    std::optional<QString> notePda;
    std::optional<QString> orderDeviceId;
    std::optional<std::int64_t> paidType;
    std::optional<std::int64_t> notDeductBalanceSystem;
    std::optional<std::int64_t> publicFlag;
    std::optional<QString> extraDiscount;
    std::optional<QString> extraSurcharge;
    std::optional<double> customerScanCardBalance;
    std::optional<double> customerScanCardBalanceBeforePay;
    std::optional<double> customerScanCardPayAmount;
    std::optional<QString> logOrder;
    std::optional<QString> action;
    std::optional<std::int64_t> vatFlg;
    std::optional<double> toPayAmount;
    std::optional<QString> billInfo;
    std::optional<QString> sellerTaxCode;
    std::optional<QString> invoiceNo;
    std::optional<QString> searchKey;
    std::optional<QString> urlLookup;
    std::optional<QString> codeOfTax;
    std::optional<QString> lastUpdateSyncingFlg;
    std::optional<std::int64_t> createShippingPayment;
    std::optional<std::int64_t> autoIssueCardSelling;
    std::optional<bool> isSyncSharding;
    std::optional<QString> customCommission;
    std::optional<std::int64_t> sourceType;
    std::optional<QString> eInvoice;
    std::optional<std::int64_t> sourceId;
    std::int64_t versionCodeChangeOrder = 0;
    std::optional<QString> codeLocal;
    std::int64_t returnFlag = 0;
    QStringList tags;
    std::optional<QString> customerCardCode;
    std::optional<QString> customerUsername;
    std::int64_t updateConfirmResult = 0;

    // The lines, store relation 5; loaded from the store on first access.
    store::ToMany<OrderItem> orderItems;

    // Kept in memory only (some travel in the JSON map).
    std::optional<QString> customerScanCardId;
    std::optional<QString> exchangeGift;
    std::vector<OrderItem> itemsForPrintKitchen;
    QList<Json> prepaidCards;  // the cards issued with the order, as the server gave them
    std::optional<std::int64_t> pushType;
    std::optional<QString> title;
    std::optional<QString> appTransId;
    std::optional<std::int64_t> eWalletType;
    std::optional<double> vatReductionAmount = 0.0;
    std::optional<double> vatReductionPercent = 0.0;
    std::optional<double> totalExciseTax = 0.0;
    std::optional<double> itemsNumber;

    Order() = default;
    Order(QString localId, std::int64_t shopId);

    // The upload state of synFlag; null for an id that names no state.
    std::optional<SyncFlag> syncFlag() const;
    void setSyncFlag(SyncFlag flag);

    // The full JSON map: 135 keys, or 136 in server mode ("order_local_id" first, "order_status"
    // after "status", the lines under "product" in server mode).
    Json toMap(bool svMode = false) const;
    QString toJson() const;
    // Throws EntityFormatError without a readable "local_id" and "shop_id", for a line under
    // "order_items" that cannot be read, and for a map nested deeper or holding more lines than
    // the order limits allow.
    static Order fromMap(const Json& map);
    // Also throws EntityFormatError when the text is no JSON object or is too large.
    static Order fromJson(const QString& text);

    // The 47-key map the customer display gets; lines in short form.
    Json toShortMap(bool svMode = false) const;
    QString toTransactionJson() const;

    // A copy without the store id whose lines are copies with the same keys; saving it replaces
    // the stored order. Loads the source's lines and their options first.
    Order clone() const;

    // Stamps "yyyy-MM-dd HH:mm:ss" local time: the last-update fields always, the creation fields
    // too when `all` is true.
    void updateTime(bool all = true, std::optional<QDateTime> time = std::nullopt);
    void setTable(const OrderTableRef& table);
    // "dd-MM, HH:mm" of regdateLocal; empty when it is blank or does not parse.
    QString getDisplayRegDate() const;
    static Order fake();

    // Predicates of the order itself.
    bool isPaid() const;
    bool isReservation() const;
    bool isTopup() const;
    bool isExchangeGift() const;
    // Whether an outside order arriving from the server raises a stored alert. `pushOptions` is
    // the device preference "pushOptions".
    bool needSaveExternalOrder(bool isCompletedStatus, const QStringList& pushOptions) const;
    QString displayOrderType() const;

    // The delivery record (null for "{}" and for text that is no record), new on every call.
    std::optional<OrderDelivery> getOrderDelivery() const;
    // The e-invoice record's JSON object; null when the text is null, unreadable or "{}".
    std::optional<Json> getEInvoice() const;

    // Every field (id included), the lines and the kitchen-print lines.
    friend bool operator==(const Order& a, const Order& b);
    // The stored fields only (not the id, the lines or the in-memory fields).
    bool equalStoredFields(const Order& other) const;

    static const store::EntityDef<Order>& storeEntity();
};

// Query handles of the properties the order queries use.
namespace OrderQuery {
inline constexpr auto localId = store::P<&Order::localId>;
inline constexpr auto status = store::P<&Order::status>;
inline constexpr auto type = store::P<&Order::type>;
inline constexpr auto channelId = store::P<&Order::channelId>;
inline constexpr auto tableName = store::P<&Order::tableName>;
inline constexpr auto shiftLocalId = store::P<&Order::shiftLocalId>;
inline constexpr auto paymentStatus = store::P<&Order::paymentStatus>;
inline constexpr auto regdateLocal = store::P<&Order::regdateLocal>;
inline constexpr auto lastUpdateLocal = store::P<&Order::lastUpdateLocal>;
inline constexpr auto areaId = store::P<&Order::areaId>;
inline constexpr auto synFlag = store::P<&Order::synFlag>;
inline constexpr auto externalAppIdentifyId = store::P<&Order::externalAppIdentifyId>;
inline constexpr auto externalOrderId = store::P<&Order::externalOrderId>;
inline constexpr auto paidType = store::P<&Order::paidType>;
}  // namespace OrderQuery

// The line query the order store uses to remove an order's lines.
namespace OrderItemQuery {
inline constexpr auto orderId = store::P<&OrderItem::orderId>;
inline constexpr auto orderProductLocalId = store::P<&OrderItem::orderProductLocalId>;
}  // namespace OrderItemQuery
