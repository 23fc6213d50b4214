#pragma once

#include "common/json.h"

// Kitchen-ticket template settings of the shop.
struct KitchenPrintTemplateConfigDto {
    // The ticket lists its items as a table. Only the text "1" switches it on (the server's
    // form); a number 1 or "true" does not.
    bool useTableView = false;

    // An object or the JSON text of one; anything else reads as the defaults. Never fails.
    static KitchenPrintTemplateConfigDto fromJson(const Json& value);

    bool operator==(const KitchenPrintTemplateConfigDto&) const = default;
};
