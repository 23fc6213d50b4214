#pragma once

#include <QList>
#include <optional>

#include "common/enums/enum_table.h"
#include "common/models/color.h"

// An order's state and origin. Stored orders keep plain integers; these tables name them.
// Ids are the server's and the stored orders' (frozen). newOrder, inProgress, delivered and
// completed also come as the shop's own statuses; the ids chosen for them are free ones.
enum class OrderStatusEnum {
    unsaved,
    pending,
    pendingPickup,
    newOrder,
    rejected,
    inProgress,
    available,
    cancelled,
    delivering,
    delivered,
    merged,
    pendingPayment,
    completed,
    makingReservation,
    requiredEdit,
    driverAllocated,
    driverArrived,
    served
};

struct OrderStatusRow {
    OrderStatusEnum value;
    const char* name;
    int id;
    Color color;
    TextRef title;  // empty Vietnamese text: no display name
};

template <>
struct EnumTable<OrderStatusEnum> {
    static constexpr std::string_view typeName = "OrderStatusEnum";
    using S = OrderStatusEnum;
    static constexpr std::array rows = {
        OrderStatusRow{S::unsaved, "unsaved", -1, Color(0xFF7B7B7B), {}},
        OrderStatusRow{
            S::pending, "pending", 0, Color(0xFF7B7B7B), {"waitConfirm", "Chờ xác nhận"}},
        OrderStatusRow{S::pendingPickup,
                       "pendingPickup",
                       1,
                       Color(0xFF7B7B7B),
                       {"pickupWaitingConfirmation", "Đến lấy chờ xác nhận"}},
        OrderStatusRow{S::newOrder, "newOrder", 16, Color(0xFF335CFF), {"newOrder", "Đơn mới"}},
        OrderStatusRow{S::rejected, "rejected", 2, Color(0xFFE35656), {}},
        OrderStatusRow{
            S::inProgress, "inProgress", 3, Color(0xFFFF7862), {"inProcessing", "Đang chế biến"}},
        OrderStatusRow{
            S::available, "available", 4, Color(0xFFFD9C1D), {"processed", "Chế biến xong"}},
        OrderStatusRow{S::cancelled, "cancelled", 5, Color(0xFFE35656), {"cancelled", "Đã hủy"}},
        OrderStatusRow{
            S::delivering, "delivering", 6, Color(0xFF2AB0CB), {"delivering", "Đang giao hàng"}},
        OrderStatusRow{
            S::delivered, "delivered", 7, Color(0xFF1DA993), {"delivered", "Đã giao hàng"}},
        OrderStatusRow{S::merged, "merged", 8, Color(0xFF7B7B7B), {}},
        OrderStatusRow{S::pendingPayment,
                       "pendingPayment",
                       9,
                       Color(0xFFD6618F),
                       {"waitPayment", "Chờ thanh toán"}},
        OrderStatusRow{
            S::completed, "completed", 14, Color(0xFF1FC16B), {"complete", "Hoàn thành"}},
        OrderStatusRow{S::makingReservation, "makingReservation", 10, Color(0xFF7B7B7B), {}},
        OrderStatusRow{S::requiredEdit, "requiredEdit", 11, Color(0xFF0B66C8), {}},
        OrderStatusRow{S::driverAllocated,
                       "driverAllocated",
                       12,
                       Color(0xFFFD9C1D),
                       {"driverAllocated", "Đã tìm thấy tài xế"}},
        OrderStatusRow{S::driverArrived,
                       "driverArrived",
                       13,
                       Color(0xFFFD9C1D),
                       {"driverArrived", "Tài xế đã đến cửa hàng"}},
        OrderStatusRow{S::served, "served", 15, Color(0xFF5AC895), {"served", "Đã phục vụ"}},
    };
};

// The display text; null for unsaved, rejected, merged, makingReservation and requiredEdit.
inline std::optional<QString> displayName(OrderStatusEnum status) {
    const auto& row = enumRow(status);
    if (row.title.vi[0] == '\0') return std::nullopt;
    return Texts::text(row.title);
}

// The order-status ids for which no delivery may be created.
inline QList<int> orderStatusInvalidForDelivery() {
    return {0, 1, 2, 5, 6, 8, 12, 13};
}

enum class PaymentStatusEnum { unpaid, partial, paid, confirmed };
template <>
struct EnumTable<PaymentStatusEnum> {
    static constexpr std::string_view typeName = "PaymentStatusEnum";
    static constexpr std::array rows = {
        EnumIdTitleRow<PaymentStatusEnum>{
            PaymentStatusEnum::unpaid, "unpaid", 0, {"unpaid", "Chưa thanh toán"}},
        EnumIdTitleRow<PaymentStatusEnum>{
            PaymentStatusEnum::partial, "partial", 1, {"partialPaid", "Thanh toán một phần"}},
        EnumIdTitleRow<PaymentStatusEnum>{
            PaymentStatusEnum::paid, "paid", 2, {"paid100", "Thanh toán 100%"}},
        EnumIdTitleRow<PaymentStatusEnum>{
            PaymentStatusEnum::confirmed, "confirmed", 3, {"paid100", "Thanh toán 100%"}},
    };
};

// The upload state of a locally saved record.
enum class SyncFlag { prepareSync, synced, syncFailed };
template <>
struct EnumTable<SyncFlag> {
    static constexpr std::string_view typeName = "SyncFlag";
    static constexpr std::array rows = {
        EnumIdRow<SyncFlag>{SyncFlag::prepareSync, "prepareSync", 1},
        EnumIdRow<SyncFlag>{SyncFlag::synced, "synced", 2},
        EnumIdRow<SyncFlag>{SyncFlag::syncFailed, "syncFailed", 3}};
};

// The order-type id of an order.
enum class OrderOrigin { atShop, booking, atTable, shopDelivery, partnerDelivery };
template <>
struct EnumTable<OrderOrigin> {
    static constexpr std::string_view typeName = "OrderOrigin";
    static constexpr std::array rows = {
        EnumIdTitleRow<OrderOrigin>{OrderOrigin::atShop, "atShop", 1, {"atShop", "Tại cửa hàng"}},
        EnumIdTitleRow<OrderOrigin>{
            OrderOrigin::booking, "booking", 2, {"reservation", "Đặt lịch"}},
        EnumIdTitleRow<OrderOrigin>{OrderOrigin::atTable, "atTable", 3, {"atTable", "Tại bàn"}},
        EnumIdTitleRow<OrderOrigin>{
            OrderOrigin::shopDelivery, "shopDelivery", 4, {"selfDelivery", "Tự giao hàng"}},
        EnumIdTitleRow<OrderOrigin>{OrderOrigin::partnerDelivery,
                                    "partnerDelivery",
                                    5,
                                    {"partnerDelivery", "Đối tác giao hàng"}},
    };
};
inline QList<int> orderOriginTakeAwayIds() {
    return {1};
}
inline QList<int> orderOriginPickupIds() {
    return {2};
}
inline QList<int> orderOriginTableIds() {
    return {3};
}
inline QList<int> orderOriginDeliveryIds() {
    return {4, 5};
}
inline QList<int> orderOriginAllIds() {
    return {1, 2, 3, 4, 5};
}

// Who caused an order change; stored with queued order saves (frozen; 0 is what a job without
// a source reads as).
enum class OrderSource { ui, pda, server };
template <>
struct EnumTable<OrderSource> {
    static constexpr std::string_view typeName = "OrderSource";
    static constexpr std::array rows = {EnumIdRow<OrderSource>{OrderSource::ui, "ui", 0},
                                        EnumIdRow<OrderSource>{OrderSource::pda, "pda", 1},
                                        EnumIdRow<OrderSource>{OrderSource::server, "server", 2}};
};
constexpr OrderSource orderSourceFromValue(std::int64_t value) {
    return enumFromId<OrderSource>(value).value_or(OrderSource::ui);
}

// How a client device sends orders to the counter computer ("send_order_by").
enum class SendOrderBy { socket, pusher };
template <>
struct EnumTable<SendOrderBy> {
    static constexpr std::string_view typeName = "SendOrderBy";
    static constexpr std::array rows = {EnumIdRow<SendOrderBy>{SendOrderBy::socket, "socket", 0},
                                        EnumIdRow<SendOrderBy>{SendOrderBy::pusher, "pusher", 1}};
};
constexpr SendOrderBy sendOrderByFromId(std::int64_t id) {
    return enumFromId<SendOrderBy>(id).value_or(SendOrderBy::socket);
}

// The source application of an online order, or the delivery partner: the server's
// external-app ids. The title is the delivery name.
enum class ExternalAppType {
    grabFoodStaging,
    userSystem,
    grabFood,
    utop,
    ahamove,
    heyU,
    cnv,
    shopSystem,
    shoppeFood,
    xanhSM,
    zaloOsc,
    userSystemTable,
    userSystemAtShop,
    grabExpress,
    zaloMiniApp,
    grabFoodSSO
};
template <>
struct EnumTable<ExternalAppType> {
    static constexpr std::string_view typeName = "ExternalAppType";
    static constexpr TextRef self{"storeSelfDelivery", "Cửa hàng tự giao"};
    static constexpr TextRef grab{"", "Grab"};
    using X = ExternalAppType;
    static constexpr std::array rows = {
        EnumIdTitleRow<X>{X::grabFoodStaging, "grabFoodStaging", 1, grab},
        EnumIdTitleRow<X>{X::userSystem, "userSystem", 2, self},
        EnumIdTitleRow<X>{X::grabFood, "grabFood", 3, grab},
        EnumIdTitleRow<X>{X::utop, "utop", 4, {"", "Utop"}},
        EnumIdTitleRow<X>{X::ahamove, "ahamove", 5, {"", "Ahamove"}},
        EnumIdTitleRow<X>{X::heyU, "heyU", 6, {"", "HeyU"}},
        EnumIdTitleRow<X>{X::cnv, "cnv", 7, self},
        EnumIdTitleRow<X>{X::shopSystem, "shopSystem", 8, self},
        EnumIdTitleRow<X>{X::shoppeFood, "shoppeFood", 15, {"", "ShopeeFood"}},
        EnumIdTitleRow<X>{X::xanhSM, "xanhSM", 17, {"", "Xanh SM"}},
        EnumIdTitleRow<X>{X::zaloOsc, "zaloOsc", 18, self},
        EnumIdTitleRow<X>{X::userSystemTable, "userSystemTable", 21, self},
        EnumIdTitleRow<X>{X::userSystemAtShop, "userSystemAtShop", 22, self},
        EnumIdTitleRow<X>{X::grabExpress, "grabExpress", 39, grab},
        EnumIdTitleRow<X>{X::zaloMiniApp, "zaloMiniApp", 49, self},
        EnumIdTitleRow<X>{X::grabFoodSSO, "grabFoodSSO", 54, grab},
    };
};
inline QString deliveryName(ExternalAppType type) {
    return enumTitle(type);
}
inline QList<int> externalAppIds() {
    QList<int> ids;
    for (const auto& row : EnumTable<ExternalAppType>::rows) ids.push_back(row.id);
    return ids;
}
inline QList<int> externalAppPartnerOrderIds() {
    return {1, 3, 39, 54, 17, 15};
}
inline bool usesPartnerOrderFlow(std::optional<std::int64_t> id) {
    return id && externalAppPartnerOrderIds().contains(int(*id)) && *id == int(*id);
}

// What confirming an online order acts on.
enum class ExternalOrderConfirmationTarget { none, order, pendingItems };
template <>
struct EnumTable<ExternalOrderConfirmationTarget> {
    static constexpr std::string_view typeName = "ExternalOrderConfirmationTarget";
    using T = ExternalOrderConfirmationTarget;
    static constexpr std::array rows = {EnumRow<T>{T::none, "none"}, EnumRow<T>{T::order, "order"},
                                        EnumRow<T>{T::pendingItems, "pendingItems"}};
};
