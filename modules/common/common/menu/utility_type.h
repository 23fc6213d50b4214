#pragma once

#include <QString>

#include <vector>

#include "common/enums/component.h"
#include "common/enums/enum_table.h"
#include "common/utils/text_ref.h"

// The groups the utilities page lists its entries under; sister applications are the last.
enum class UtilityGroup { inStore, online, other, specializedApp };

// Add-on features a shop can switch on. The key is the value's name: the shop option "utilities"
// stores the keys of the switched-on ones, so the names are a storage format.
enum class UtilityType {
    warehouseManagement,
    tableManagement,
    layoutDesign,
    shiftReport,
    weeklyMenu,
    loyaltyPoints,
    omniChannelSales,
    deliveryIntegration,
    smartScale,
    booking,
    hourlyService,
    prepaidCard,
    autoInvoice,
    zentilOne,
    zentilRetail,
    zentilFnb,
    zentilSpa
};

template <>
struct EnumTable<UtilityType> {
    static constexpr std::string_view typeName = "UtilityType";
    static constexpr std::array rows = {
        EnumKeyRow<UtilityType>{UtilityType::warehouseManagement, "warehouseManagement",
                                "warehouseManagement"},
        EnumKeyRow<UtilityType>{UtilityType::tableManagement, "tableManagement", "tableManagement"},
        EnumKeyRow<UtilityType>{UtilityType::layoutDesign, "layoutDesign", "layoutDesign"},
        EnumKeyRow<UtilityType>{UtilityType::shiftReport, "shiftReport", "shiftReport"},
        EnumKeyRow<UtilityType>{UtilityType::weeklyMenu, "weeklyMenu", "weeklyMenu"},
        EnumKeyRow<UtilityType>{UtilityType::loyaltyPoints, "loyaltyPoints", "loyaltyPoints"},
        EnumKeyRow<UtilityType>{UtilityType::omniChannelSales, "omniChannelSales",
                                "omniChannelSales"},
        EnumKeyRow<UtilityType>{UtilityType::deliveryIntegration, "deliveryIntegration",
                                "deliveryIntegration"},
        EnumKeyRow<UtilityType>{UtilityType::smartScale, "smartScale", "smartScale"},
        EnumKeyRow<UtilityType>{UtilityType::booking, "booking", "booking"},
        EnumKeyRow<UtilityType>{UtilityType::hourlyService, "hourlyService", "hourlyService"},
        EnumKeyRow<UtilityType>{UtilityType::prepaidCard, "prepaidCard", "prepaidCard"},
        EnumKeyRow<UtilityType>{UtilityType::autoInvoice, "autoInvoice", "autoInvoice"},
        EnumKeyRow<UtilityType>{UtilityType::zentilOne, "zentilOne", "zentilOne"},
        EnumKeyRow<UtilityType>{UtilityType::zentilRetail, "zentilRetail", "zentilRetail"},
        EnumKeyRow<UtilityType>{UtilityType::zentilFnb, "zentilFnb", "zentilFnb"},
        EnumKeyRow<UtilityType>{UtilityType::zentilSpa, "zentilSpa", "zentilSpa"},
    };
};

namespace UtilityTypes {
// The value whose key is exactly `key` (case-sensitive), none otherwise.
std::optional<UtilityType> fromKey(const QString& key);
UtilityGroup group(UtilityType type);
// The home tiles that live only while the utility is on, besides the one it brings.
std::vector<Component> dependentComponents(UtilityType type);
// The one home component the utility brings, none for most.
std::optional<Component> relatedComponent(UtilityType type);
// The components the listed utilities bring, in list order, without repeats.
std::vector<Component> toComponentsRelative(const std::vector<UtilityType>& types);
// Group titles by position; every group from the fourth on is titled as industry applications.
TextRef groupTitle(UtilityGroup group);
}  // namespace UtilityTypes
