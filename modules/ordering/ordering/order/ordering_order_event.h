#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/table/table.h"
#include "domain/order_engine/order_item_setup.h"
#include "printing/enum/type_print.h"
#include "data/entities/order/order_customer.h"
#include "ordering/order/ordering_order_state.h"
#include "ordering/product/external_product.h"

// The events of the order screen's state machine. Each names in `description()` what the log
// line shows after "event " and its type name.

struct OnInitOrderingOrder {
    std::optional<Order> order;
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    bool isTakeAway = false;
    std::int64_t personNum = 1;
    std::function<void(bool requireSelectCustomerFirst, bool requireScanQR)> onInited;
    std::optional<QDateTime> bookingTime;
    std::optional<std::int64_t> defaultStaffId;
    std::set<std::int64_t> offAutoIds;
    bool initialIsSplitItem = false;
    bool draftFlg = false;
    QString description() const;
};

// Adopts a complete state (the watch's merge ends here).
struct OnSetState {
    OrderingOrderState state;
    // What the order is compared with for unsaved changes; the state's order when none. A
    // screen handing the same edit on keeps the edit's baseline, so changes made before the
    // hand-over still count as unsaved.
    std::optional<Order> baseline;
};

struct OnToggleSplitItem {
    bool value = false;
};
struct OnChangeOrderNote {
    std::optional<QString> note;
};
struct OnChangeCustomer {
    std::optional<OrderCustomer> customer;
};
struct OnChangeNumberCustomers {
    std::int64_t personNum = 1;
};
struct OnChangeOrderTax {
    double taxPercent = 0;
};
struct OnChangeTableInfo {
    Table table;
};
struct OnChangeShiftInfo {};
struct OnToggleOrderReflexing {
    bool value = false;
};
struct OnRecalculateOrder {};
// Replaces the held order without raising its version.
struct OnUpdateOrder {
    Order order;
};
struct OnReloadOrderFromDatabase {};

// One picked product and how it is to be put on the order (none: one unit as it comes).
struct PickedProduct {
    Product product;
    std::optional<OrderItemSpec> setup;
};

struct OnAddOrderItem {
    std::vector<PickedProduct> items;
    std::function<void()> onCompleted;
};
// An item outside the catalogue (quick add, assistant) as a new line of its own.
struct OnAddOrderItemQuick {
    ExternalProduct product;
};
struct OnUpdateOrderItem {
    OrderItem line;
    std::optional<OrderItemSpec> setup;
    Product product;
    std::function<void(double difference)> onUpdated;
};
struct OnDecreaseOrderItem {
    std::optional<std::int64_t> productId;
    std::function<void(double difference)> onDecreased;
};
struct OnDeleteOrderItem {
    std::optional<std::vector<OrderItem>> lines;
    std::optional<std::vector<std::int64_t>> productIds;
};
struct OnAddFreeGift {
    Promotion promotion;
    std::vector<PickedProduct> gifts;
};
struct OnApplyPromotions {
    std::vector<Promotion> promotions;
    std::function<void(const std::vector<OrderItem>& removed)> onRemoved;
};
struct OnDeletePromotion {
    std::optional<DischargeDto> entry;
    std::optional<OrderItem> line;
};
struct OnMergeToOrder {
    Order target;
    bool print = false;
    std::function<void()> onSuccess;
};
struct OnMoveToTable {
    Table table;
    bool print = false;
};
// What the adjustment editor hands back: one manual discount or surcharge.
struct OrderAdjustmentValue {
    double value = 0;
    bool isPercent = false;
    QString reason;
    bool afterFlg = false;  // a discount applied after the other promotions
};

struct OnChangeOrderDiscount {
    std::optional<OrderAdjustmentValue> config;
    std::optional<std::vector<DischargeDto>> entries;
};
struct OnChangeOrderSurcharge {
    std::optional<OrderAdjustmentValue> config;
    std::optional<std::vector<DischargeDto>> entries;
};
struct OnDeleteOrderDiscount {
    DischargeDto entry;
};
struct OnDeleteOrderSurcharge {
    DischargeDto entry;
};
struct OnToggleTakeAway {
    bool value = true;
};
struct OnSetWaitingPager {
    QString pager;
    std::optional<std::int64_t> tableId;
    std::function<void()> onDone;
};
struct OnUpdatePickupDate {
    QDateTime pickupDate;
};
struct OnChangeBookingTime {
    QDateTime bookingTime;
};
struct OnChangeShopOptions {};

// One card and one service of a customer's treatment card.
struct TreatmentUsageKey {
    std::int64_t cardId = 0;
    std::int64_t productId = 0;
    friend auto operator<=>(const TreatmentUsageKey&, const TreatmentUsageKey&) = default;
};
struct TreatmentInventoryMeta {
    std::optional<double> cardDiscountPercent;
    std::int64_t cardDecreaseCommissionFlg = 0;
    std::optional<QString> parentProductName;  // the card's name
    std::optional<Json> serviceSubjectExtra;   // the card's service subjects (an object)
};
// How many uses of each card's service the cashier wants in the order.
struct OnApplyTreatmentUsage {
    std::map<TreatmentUsageKey, int> usageByKey;
    std::map<TreatmentUsageKey, TreatmentInventoryMeta> inventoryMetaByKey;
};

// Internal: the stored order merged into the held one (raised by the store sync).
struct OnMergeStoredOrder {
    Order stored;
    std::optional<OrderCustomer> customer;
    std::vector<Promotion> appliedPromotions;
};

// Saves the held order on the device's road (see `OrderingOrderBloc`).
struct OnSaveOrder {
    // What to print with the save; none for a plain save.
    std::optional<TypePrint> typePrint;
    // Call `savedCallback` after a successful save (the screen then closes).
    bool isLeave = true;
    // The line a line cancel saves.
    std::optional<OrderItem> cancelledItem;
    // Resume the watch and reload the stored order into the screen at the end.
    bool refreshAfterSave = false;
    // The save approves an external order.
    bool isApprove = false;
};

struct OnCancelOrder {
    QString reason;
    bool printCancelBill = false;
    // Print a cancel-item ticket for `item` and its child lines.
    bool printCancelledItems = false;
    std::optional<OrderItem> item;
    // The cancel of a paid or waiting-for-payment order was approved for this user.
    bool preApproved = false;
};

// Rejects the lines of an online order that still wait for confirmation (status 0 or 1, not
// marked invalid); the rest of the order stays as it is on screen.
struct OnRejectOrderItemPending {};

struct OnCancelOrderItem {
    OrderItem item;
    QString reason;
    bool print = false;
};

struct OnPrintProvisional {
    bool leaveAfterPrint = false;
    bool showLoading = false;
};
