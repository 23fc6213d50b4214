#include "common/menu/utility_catalog.h"

const std::map<UtilityType, UtilityBaseDescription>& UtilityCatalog::utilityCatalog() {
    static const auto catalog = [] {
        std::map<UtilityType, UtilityBaseDescription> rows;
        for (UtilityType type : enumValues<UtilityType>()) rows[type] = UtilityBaseDescription{type};
        return rows;
    }();
    return catalog;
}
