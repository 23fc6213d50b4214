#include "data/entities/shop/kitchen_print_template_config_dto.h"

#include "common/utils/parse_utils.h"

KitchenPrintTemplateConfigDto KitchenPrintTemplateConfigDto::fromJson(const Json& value) {
    const Json map = ParseUtils::getMap(value).value_or(Json::object());
    const auto it = map.find("useTableView");
    return {it != map.end() && it->is_string() && it->get_ref<const std::string&>() == "1"};
}
