#include "data/entities/shift/shift_order_product_dto.h"

#include "../catalogue/catalogue_fields.h"
#include "common/utils/parse_utils.h"
#include "network/models/shift_order_product_response.h"

ShiftOrderProductDto ShiftOrderProductDto::fromJson(const Json& map) {
    using catalogue_fields::valueAt;
    ShiftOrderProductDto dto;
    dto.categoryId = ParseUtils::getInt(valueAt(map, "category_id"));
    dto.categoryName = ParseUtils::getString(valueAt(map, "category_name"));
    dto.status = ParseUtils::getInt(valueAt(map, "status"));
    dto.sumNum = ParseUtils::getDouble(valueAt(map, "sum_num"));
    dto.sumPrice = ParseUtils::getDouble(valueAt(map, "sum_price"));
    dto.productName = ParseUtils::getString(valueAt(map, "product_name"));
    dto.percent = ParseUtils::getDouble(valueAt(map, "percent"));
    dto.unitName = ParseUtils::getString(valueAt(map, "unit_name"));
    dto.productId = ParseUtils::getInt(valueAt(map, "product_id"));
    dto.unitId = ParseUtils::getInt(valueAt(map, "unit_id"));
    return dto;
}

ShiftOrderProductDto ShiftOrderProductDto::fromResponse(const ShiftOrderProductResponse& r) {
    ShiftOrderProductDto dto;
    dto.categoryId = r.categoryId;
    dto.categoryName = r.categoryName;
    dto.status = r.status;
    dto.sumNum = r.sumNum;
    dto.sumPrice = r.sumPrice;
    dto.productName = r.productName;
    dto.percent = r.percent;
    dto.unitName = r.unitName;
    dto.productId = r.productId;
    dto.unitId = r.unitId;
    return dto;
}

Json ShiftOrderProductDto::toJson() const {
    using catalogue_fields::optionalJson;
    Json out = Json::object();
    out["category_id"] = optionalJson(categoryId);
    out["category_name"] = optionalJson(categoryName);
    out["status"] = optionalJson(status);
    out["sum_num"] = optionalJson(sumNum);
    out["sum_price"] = optionalJson(sumPrice);
    out["product_name"] = optionalJson(productName);
    out["percent"] = optionalJson(percent);
    out["unit_name"] = optionalJson(unitName);
    out["unit_id"] = optionalJson(unitId);
    out["product_id"] = optionalJson(productId);
    return out;
}
