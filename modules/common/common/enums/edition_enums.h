#pragma once

#include <QList>
#include <optional>

#include "common/enums/enum_table.h"

// The edition of the application. Other parts branch on a value's position, so the
// declaration order is fixed. This program runs as fnb; a missing edition reads as fnb.
enum class AppType { admin, fnb, invoice, kds, kiosk, retail, spa };

template <>
struct EnumTable<AppType> {
    static constexpr std::string_view typeName = "AppType";
    static constexpr std::array rows = {
        EnumRow<AppType>{AppType::admin, "admin"},     EnumRow<AppType>{AppType::fnb, "fnb"},
        EnumRow<AppType>{AppType::invoice, "invoice"}, EnumRow<AppType>{AppType::kds, "kds"},
        EnumRow<AppType>{AppType::kiosk, "kiosk"},     EnumRow<AppType>{AppType::retail, "retail"},
        EnumRow<AppType>{AppType::spa, "spa"},
    };
};

constexpr AppType appTypeOrFnb(std::optional<AppType> type) {
    return type.value_or(AppType::fnb);
}

// The role a shop device plays. `id` is the number device records and device-link messages
// carry (frozen: the server's device type numbers).
enum class POSDeviceType { unknown, posCashier, posOrder, pda, pdaPos, kds, so };

template <>
struct EnumTable<POSDeviceType> {
    static constexpr std::string_view typeName = "POSDeviceType";
    static constexpr TextRef undefinedText{"undefined", "Không xác định"};
    static constexpr TextRef posOrderText{"posOrder", "Pos Order"};
    static constexpr std::array rows = {
        EnumIdTitleRow<POSDeviceType>{POSDeviceType::unknown, "unknown", -1, undefinedText},
        EnumIdTitleRow<POSDeviceType>{
            POSDeviceType::posCashier, "posCashier", 0, {"cashier", "Thu ngân"}},
        EnumIdTitleRow<POSDeviceType>{POSDeviceType::posOrder, "posOrder", 1, posOrderText},
        EnumIdTitleRow<POSDeviceType>{POSDeviceType::pda, "pda", 2, posOrderText},
        EnumIdTitleRow<POSDeviceType>{POSDeviceType::pdaPos, "pdaPos", 3, posOrderText},
        EnumIdTitleRow<POSDeviceType>{POSDeviceType::kds, "kds", 4, {"kds", "KDS"}},
        EnumIdTitleRow<POSDeviceType>{POSDeviceType::so, "so", 5, undefinedText},
    };
};

// The first role carrying the number; `unknown` for any other number.
constexpr POSDeviceType posDeviceTypeFromValue(std::int64_t value) {
    return enumFromId<POSDeviceType>(value).value_or(POSDeviceType::unknown);
}

// The order-taking client roles that the counter computer serves.
inline QList<POSDeviceType> posDeviceClientRoles() {
    return {POSDeviceType::pdaPos, POSDeviceType::pda, POSDeviceType::posOrder, POSDeviceType::kds};
}

// The two built-in sale channels; `id` is the server's sale-channel id (frozen). The title is
// the name given to the channel when a shop's list lacks it.
enum class AppIdentifyEnum { atStore, takeaway };

template <>
struct EnumTable<AppIdentifyEnum> {
    static constexpr std::string_view typeName = "AppIdentifyEnum";
    static constexpr std::array rows = {
        EnumIdTitleRow<AppIdentifyEnum>{
            AppIdentifyEnum::atStore, "atStore", 10, {"atShop", "Tại cửa hàng"}},
        EnumIdTitleRow<AppIdentifyEnum>{
            AppIdentifyEnum::takeaway, "takeaway", 24, {"takeAway", "Mang đi"}},
    };
};
