#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"

// The kinds of product by the id that travels as "product_type" and is stored in
// `Product::productType`. Ids are the server's and frozen.
enum class ProductTypeEnum {
    product,
    service,
    servicePack,
    options,
    combo,
    topping,
    toppingGroup,
    licenseKey,
    smsEmail,
    serviceHourly
};

template <>
struct EnumTable<ProductTypeEnum> {
    static constexpr std::string_view typeName = "ProductTypeEnum";
    using P = ProductTypeEnum;
    static constexpr std::array rows = {
        EnumIdRow<P>{P::product, "product", 1},
        EnumIdRow<P>{P::service, "service", 2},
        EnumIdRow<P>{P::servicePack, "servicePack", 3},
        EnumIdRow<P>{P::options, "options", 4},
        EnumIdRow<P>{P::combo, "combo", 5},
        EnumIdRow<P>{P::topping, "topping", 6},
        EnumIdRow<P>{P::toppingGroup, "toppingGroup", 7},
        EnumIdRow<P>{P::licenseKey, "licenseKey", 8},
        EnumIdRow<P>{P::smsEmail, "smsEmail", 9},
        EnumIdRow<P>{P::serviceHourly, "serviceHourly", 10},
    };
};

constexpr int productTypeId(ProductTypeEnum type) {
    return enumRow(type).id;
}
