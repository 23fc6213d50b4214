#include "data/entities/catalogue/product_commission_dto.h"

#include "catalogue_fields.h"

ProductCommissionDto ProductCommissionDto::fromResponse(const Json& map) {
    ProductCommissionDto dto;
    dto.productAmount =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "product_amount")).value_or(0);
    dto.productPrice =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "product_price")).value_or(0);
    dto.inventoryNorm = ParseUtils::getDouble(catalogue_fields::valueAt(map, "inventory_norm"));
    dto.inventoryValue = ParseUtils::getDouble(catalogue_fields::valueAt(map, "inventory_value"));
    return dto;
}
