#include "data/entities/promotion/promotion.h"

#include "common/utils/json_parse.h"

std::vector<FoodPromotionDto> PromotionDetail::foodsList() const {
    std::vector<FoodPromotionDto> entries;
    if (!foods) return entries;
    const QByteArray utf8 = foods->toUtf8();
    const std::optional<Json> decoded = JsonParse::tryParse({utf8.constData(), size_t(utf8.size())});
    if (!decoded || !decoded->is_array()) return entries;
    for (const Json& element : *decoded) {
        if (element.is_string()) {
            // An entry kept as the JSON text of an object; one such text that does not decode
            // spoils the whole list, since a half-read rule would match the wrong products.
            const std::string& text = element.get_ref<const std::string&>();
            const std::optional<Json> inner = JsonParse::tryParse(text);
            if (!inner) return {};
            if (inner->is_object()) entries.push_back(FoodPromotionDto::fromJson(*inner));
        } else if (element.is_object()) {
            entries.push_back(FoodPromotionDto::fromJson(element));
        }
    }
    return entries;
}

Promotion Promotion::clone() const {
    Promotion copy = *this;
    copy.id.reset();
    return copy;
}
