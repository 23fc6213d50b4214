#include "data/entities/shop/funds_dto.h"

#include "common/utils/parse_utils.h"

FundsDto FundsDto::fromJson(const Json& map) {
    FundsDto dto;
    if (!map.is_object()) return dto;
    if (const auto it = map.find("id"); it != map.end()) dto.id = ParseUtils::getInt(*it);
    if (const auto it = map.find("name"); it != map.end()) dto.name = ParseUtils::getString(*it);
    return dto;
}
