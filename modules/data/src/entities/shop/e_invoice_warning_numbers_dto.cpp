#include "data/entities/shop/e_invoice_warning_numbers_dto.h"

#include "../order/bounded_json.h"
#include "common/utils/parse_utils.h"

EInvoiceWarningNumbersDto EInvoiceWarningNumbersDto::fromJson(const std::optional<QString>& text) {
    if (!text) return {};
    const auto list = ParseUtils::getPrimitiveList<std::int64_t>(Json(BoundedJson::toStd(*text)));
    if (!list || list->size() < 3) return {};
    return {{(*list)[0], (*list)[1], (*list)[2]}};
}
