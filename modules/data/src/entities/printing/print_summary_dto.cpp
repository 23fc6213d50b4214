#include "data/entities/printing/print_summary_dto.h"

#include "common/utils/parse_utils.h"

#include <utility>

namespace {

using PrintSummaryFlag = bool PrintSummaryDto::*;

constexpr std::pair<const char*, PrintSummaryFlag> kPrintSummaryFlags[] = {
    {"print_revenue", &PrintSummaryDto::printRevenue},
    {"print_sale_channel", &PrintSummaryDto::printSaleChannel},
    {"print_asset", &PrintSummaryDto::printAsset},
    {"print_shift", &PrintSummaryDto::printShift},
    {"print_customer", &PrintSummaryDto::printCustomer},
    {"print_bill_info", &PrintSummaryDto::printBillInfo},
    {"print_product_proportion", &PrintSummaryDto::printProductProportion},
    {"print_product_list", &PrintSummaryDto::printProductList},
};

const Json& printSummaryValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

}  // namespace

PrintProductListBy PrintSummaryDto::listByFromId(const std::optional<QString>& name) {
    if (name) {
        for (const auto& row : EnumTable<PrintProductListBy>::rows) {
            if (*name == QLatin1String(row.name)) return row.value;
        }
    }
    return PrintProductListBy::product;
}

PrintSummaryDto PrintSummaryDto::fromJson(const Json& map) {
    PrintSummaryDto dto;
    for (const auto& [key, flag] : kPrintSummaryFlags) {
        dto.*flag = ParseUtils::getBool(printSummaryValue(map, key)).value_or(true);
    }
    // Only a text names a grouping: a number's text form is no name.
    const Json& listBy = printSummaryValue(map, "print_product_list_by");
    dto.printProductListBy =
        listByFromId(listBy.is_string() ? ParseUtils::getString(listBy) : std::nullopt);
    return dto;
}

Json PrintSummaryDto::toJson() const {
    Json out = Json::object();
    for (const auto& [key, flag] : kPrintSummaryFlags) out[key] = this->*flag;
    out["print_product_list_by"] = enumRow(printProductListBy).name;
    return out;
}
