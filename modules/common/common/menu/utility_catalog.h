#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <optional>

#include "common/menu/utility_type.h"

// What the edition adds to a utility: the route of its main page, of its set-up page, and the
// arguments the main page opens with.
struct UtilityRuntimeDescription {
    UtilityType type = UtilityType::warehouseManagement;
    std::optional<QString> route;
    std::optional<QString> settingRoute;
    QVariant arguments;
};

// One utility as the utilities page lists it.
struct UtilityItem {
    UtilityType type = UtilityType::warehouseManagement;
    std::optional<QString> route;
    std::optional<QString> settingRoute;
    QVariant arguments;

    bool operator==(const UtilityItem& other) const { return type == other.type; }
};

// The shared description of a utility holds only its type; the row's presence is what counts.
struct UtilityBaseDescription {
    UtilityType type = UtilityType::warehouseManagement;
};

namespace UtilityCatalog {
const std::map<UtilityType, UtilityBaseDescription>& utilityCatalog();
}
