#pragma once

#include <optional>

#include "common/enums/enum_table.h"

// How often the alert sound of a new online order plays; the shop option
// "notificationLoopingCount" holds the id.
enum class NotificationSoundLoopOption { none, continuous, threeTimes };
template <>
struct EnumTable<NotificationSoundLoopOption> {
    static constexpr std::string_view typeName = "NotificationSoundLoopOption";
    using N = NotificationSoundLoopOption;
    static constexpr std::array rows = {
        EnumIdTitleRow<N>{N::none, "none", 0, {"noSoundNotification", "Không thông báo"}},
        EnumIdTitleRow<N>{N::continuous,
                          "continuous",
                          -1,
                          {"playNotificationContinuously", "Phát thông báo liên tục"}},
        EnumIdTitleRow<N>{
            N::threeTimes, "threeTimes", 3, {"playNotificationThreeTimes", "Phát thông báo 3 lần"}},
    };
};
// The option a stored loop count stands for: none and -1 continuous, 0 none, else threeTimes.
constexpr NotificationSoundLoopOption notificationSoundLoopOptionOf(
    std::optional<std::int64_t> count) {
    if (!count || *count == -1) return NotificationSoundLoopOption::continuous;
    if (*count == 0) return NotificationSoundLoopOption::none;
    return NotificationSoundLoopOption::threeTimes;
}
// The id to store for a read loop count.
constexpr int normalizeValue(std::optional<std::int64_t> count) {
    return enumId(notificationSoundLoopOptionOf(count));
}

// What the customer display shows while idle ("display_view").
enum class DualDisplayView { image, video, mirror };
template <>
struct EnumTable<DualDisplayView> {
    static constexpr std::string_view typeName = "DualDisplayView";
    using V = DualDisplayView;
    static constexpr std::array rows = {
        EnumIdTitleRow<V>{V::image, "image", 0, {"image", "Hình ảnh"}},
        EnumIdTitleRow<V>{V::video, "video", 1, {"", "Video"}},
        EnumIdTitleRow<V>{V::mirror, "mirror", 2, {"mirror", "Phản chiếu"}},
    };
};
constexpr DualDisplayView dualDisplayViewFromId(std::optional<std::int64_t> id) {
    return enumFromId<DualDisplayView>(id).value_or(DualDisplayView::image);
}

enum class DualDisplayMode { screenSaver, ordering, payment };
template <>
struct EnumTable<DualDisplayMode> {
    static constexpr std::string_view typeName = "DualDisplayMode";
    using M = DualDisplayMode;
    static constexpr std::array rows = {EnumRow<M>{M::screenSaver, "screenSaver"},
                                        EnumRow<M>{M::ordering, "ordering"},
                                        EnumRow<M>{M::payment, "payment"}};
};

enum class DualDisplayPaymentState { process, success, fail };
template <>
struct EnumTable<DualDisplayPaymentState> {
    static constexpr std::string_view typeName = "DualDisplayPaymentState";
    using P = DualDisplayPaymentState;
    static constexpr std::array rows = {EnumRow<P>{P::process, "process"},
                                        EnumRow<P>{P::success, "success"},
                                        EnumRow<P>{P::fail, "fail"}};
};

// Names of a server activity-log entry; `key` is the wire text.
enum class ActivityLogName { transactionCategory };
template <>
struct EnumTable<ActivityLogName> {
    static constexpr std::string_view typeName = "ActivityLogName";
    static constexpr std::array rows = {EnumKeyRow<ActivityLogName>{
        ActivityLogName::transactionCategory, "transactionCategory", "transaction_category"}};
};
enum class ActivityAction { openCashDrawer };
template <>
struct EnumTable<ActivityAction> {
    static constexpr std::string_view typeName = "ActivityAction";
    static constexpr std::array rows = {EnumKeyRow<ActivityAction>{
        ActivityAction::openCashDrawer, "openCashDrawer", "open_cash_drawer"}};
};

// Where the image picker takes a picture from; `both` asks the user.
enum class PickImageSource { gallery, camera, both };
template <>
struct EnumTable<PickImageSource> {
    static constexpr std::string_view typeName = "PickImageSource";
    using P = PickImageSource;
    static constexpr std::array rows = {EnumRow<P>{P::gallery, "gallery"},
                                        EnumRow<P>{P::camera, "camera"},
                                        EnumRow<P>{P::both, "both"}};
};

// The kind of a prepaid card (the server's "card_type").
enum class CardType { service, topup, mealPlan };
template <>
struct EnumTable<CardType> {
    static constexpr std::string_view typeName = "CardType";
    using C = CardType;
    static constexpr std::array rows = {
        EnumIdTitleRow<C>{C::service, "service", 0, {"serviceCard", "Thẻ dịch vụ"}},
        EnumIdTitleRow<C>{C::topup, "topup", 1, {"cardMoney", "Thẻ tiền"}},
        EnumIdTitleRow<C>{C::mealPlan, "mealPlan", 2, {"mealPlan", "Gói ăn"}},
    };
};
constexpr CardType cardTypeFromId(std::optional<std::int64_t> id) {
    return enumFromId<CardType>(id).value_or(CardType::service);
}

// The state of an order's e-invoice.
enum class IssueInvoiceStatus {
    pending,
    published,
    failed,
    draftPublished,
    publishAfter,
    publishing
};
template <>
struct EnumTable<IssueInvoiceStatus> {
    static constexpr std::string_view typeName = "IssueInvoiceStatus";
    using I = IssueInvoiceStatus;
    static constexpr std::array rows = {
        EnumIdRow<I>{I::pending, "pending", 0},
        EnumIdRow<I>{I::published, "published", 1},
        EnumIdRow<I>{I::failed, "failed", 2},
        EnumIdRow<I>{I::draftPublished, "draftPublished", 3},
        EnumIdRow<I>{I::publishAfter, "publishAfter", 4},
        EnumIdRow<I>{I::publishing, "publishing", 5},
    };
};
constexpr IssueInvoiceStatus issueInvoiceStatusFromValue(std::optional<std::int64_t> value) {
    return enumFromId<IssueInvoiceStatus>(value).value_or(IssueInvoiceStatus::pending);
}

// The shop's business area (the sign-in data's "business_areas"). Our choice, frozen.
enum class BusinessArea { restaurant, courtRent };
template <>
struct EnumTable<BusinessArea> {
    static constexpr std::string_view typeName = "BusinessArea";
    static constexpr std::array rows = {
        EnumIdRow<BusinessArea>{BusinessArea::restaurant, "restaurant", 1},
        EnumIdRow<BusinessArea>{BusinessArea::courtRent, "courtRent", 2}};
};

// Whether a unit of measure belongs to products or services ("type" / "unit_type"; stored time
// units carry 2).
enum class UnitTypeEnum { product, service };
template <>
struct EnumTable<UnitTypeEnum> {
    static constexpr std::string_view typeName = "UnitTypeEnum";
    static constexpr std::array rows = {
        EnumIdRow<UnitTypeEnum>{UnitTypeEnum::product, "product", 1},
        EnumIdRow<UnitTypeEnum>{UnitTypeEnum::service, "service", 2}};
};

// Where the products that every new order receives come from (the shop option
// "enable_current_device" holds the id). Ids are our choice, frozen: 0 is the shop's default.
enum class AutoAddProduct { noApply, thisDevice, allShop };
template <>
struct EnumTable<AutoAddProduct> {
    static constexpr std::string_view typeName = "AutoAddProduct";
    using A = AutoAddProduct;
    static constexpr std::array rows = {
        EnumIdTitleRow<A>{A::noApply, "noApply", 0, {"noApply", "Không áp dụng"}},
        EnumIdTitleRow<A>{A::thisDevice, "thisDevice", 1, {"thisDevice", "Thiết bị hiện tại"}},
        EnumIdTitleRow<A>{A::allShop, "allShop", 2, {"allShop", "Toàn bộ cửa hàng"}},
    };
};
constexpr AutoAddProduct autoAddProductFromId(std::optional<std::int64_t> id) {
    return enumFromId<AutoAddProduct>(id).value_or(AutoAddProduct::noApply);
}
