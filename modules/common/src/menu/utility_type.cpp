#include "common/menu/utility_type.h"

#include <algorithm>

std::optional<UtilityType> UtilityTypes::fromKey(const QString& key) {
    if (key.isEmpty()) return std::nullopt;
    return enumFromKey<UtilityType>(key);
}

UtilityGroup UtilityTypes::group(UtilityType type) {
    switch (type) {
    case UtilityType::warehouseManagement:
    case UtilityType::tableManagement:
    case UtilityType::layoutDesign:
    case UtilityType::shiftReport:
    case UtilityType::weeklyMenu:
    case UtilityType::loyaltyPoints:
        return UtilityGroup::inStore;
    case UtilityType::omniChannelSales:
        return UtilityGroup::online;
    case UtilityType::zentilOne:
    case UtilityType::zentilRetail:
    case UtilityType::zentilFnb:
    case UtilityType::zentilSpa:
        return UtilityGroup::specializedApp;
    default:
        return UtilityGroup::other;
    }
}

std::vector<Component> UtilityTypes::dependentComponents(UtilityType type) {
    if (type != UtilityType::warehouseManagement) return {};
    return {Component::purchaseOrder, Component::importGoods,    Component::exportGoods,
            Component::inventoryCheck, Component::transfer, Component::warehouse,
            Component::warehouseList};
}

std::optional<Component> UtilityTypes::relatedComponent(UtilityType type) {
    switch (type) {
    case UtilityType::warehouseManagement: return Component::inventoryManagement;
    case UtilityType::loyaltyPoints: return Component::exchangeGift;
    case UtilityType::omniChannelSales: return Component::online;
    case UtilityType::booking: return Component::reservation;
    case UtilityType::prepaidCard: return Component::prepaidCard;
    case UtilityType::autoInvoice: return Component::orderCycle;
    default: return std::nullopt;
    }
}

std::vector<Component> UtilityTypes::toComponentsRelative(const std::vector<UtilityType>& types) {
    std::vector<Component> out;
    for (UtilityType type : types) {
        const auto component = relatedComponent(type);
        if (component && std::find(out.begin(), out.end(), *component) == out.end()) {
            out.push_back(*component);
        }
    }
    return out;
}

TextRef UtilityTypes::groupTitle(UtilityGroup group) {
    switch (group) {
    case UtilityGroup::inStore: return {"atStore", "Tại cửa hàng"};
    case UtilityGroup::online: return {"saleOnline", "Bán Online"};
    case UtilityGroup::other: return {"otherUtilities", "Tiện ích khác"};
    default: return {"industryApplications", "Ứng dụng chuyên ngành"};
    }
}
