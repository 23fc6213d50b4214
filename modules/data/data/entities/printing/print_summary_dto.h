#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"
#include "common/json.h"

// How the end-of-day summary groups its product list; stored by name.
enum class PrintProductListBy { product, categories, unit };
template <>
struct EnumTable<PrintProductListBy> {
    static constexpr std::string_view typeName = "PrintProductListBy";
    using T = PrintProductListBy;
    static constexpr std::array rows = {
        EnumIdTitleRow<T>{T::product, "product", 0, {"byProduct", "Theo sản phẩm"}},
        EnumIdTitleRow<T>{T::categories, "categories", 1, {"byCategory", "Theo nhóm sản phẩm"}},
        EnumIdTitleRow<T>{T::unit, "unit", 2, {"byUnit", "Theo đơn vị sản phẩm"}},
    };
};

// The sections the end-of-day summary print holds (the device preference
// "optionPrintSummary"). Every flag is on unless it reads as off.
struct PrintSummaryDto {
    bool printRevenue = true;
    bool printSaleChannel = true;
    bool printAsset = true;
    bool printShift = true;
    bool printCustomer = true;
    bool printBillInfo = true;
    bool printProductProportion = true;
    bool printProductList = true;
    PrintProductListBy printProductListBy = PrintProductListBy::product;

    static PrintSummaryDto fromJson(const Json& map);
    // The nine keys in their fixed order.
    Json toJson() const;
    // The grouping whose name is exactly `name`; `product` otherwise.
    static PrintProductListBy listByFromId(const std::optional<QString>& name);

    bool operator==(const PrintSummaryDto&) const = default;
};
