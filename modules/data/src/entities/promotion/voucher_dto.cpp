#include "data/entities/promotion/voucher_dto.h"

#include "common/utils/parse_utils.h"

namespace {

const Json& voucherValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

}  // namespace

VoucherDto VoucherDto::fromJson(const Json& map) {
    VoucherDto v;
    v.id = ParseUtils::getInt(voucherValue(map, "id"));
    v.voucherPublisherId = ParseUtils::getInt(voucherValue(map, "voucher_publisher_id"));
    v.voucherPublisherName = ParseUtils::getString(voucherValue(map, "voucher_publisher_name"));
    v.code = ParseUtils::getString(voucherValue(map, "code"));
    v.price = ParseUtils::getDouble(voucherValue(map, "price"));
    v.isUsed = ParseUtils::getInt(voucherValue(map, "is_used"));
    v.voucherConditionFlag = ParseUtils::getInt(voucherValue(map, "voucher_condition_flag"));
    v.voucherConditionDetail = ParseUtils::getDouble(voucherValue(map, "voucher_condition_detail"));
    v.targetType = ParseUtils::getInt(voucherValue(map, "target_type"));
    v.targetDetailtype = ParseUtils::getString(voucherValue(map, "target_detailtype"));
    v.voucherSubtype = ParseUtils::getInt(voucherValue(map, "voucher_subtype"));
    v.voucherConditionProductCategoryIds =
        ParseUtils::getPrimitiveList<std::int64_t>(
            voucherValue(map, "voucher_condition_product_category_ids"))
            .value_or(QList<std::int64_t>{});
    v.status = ParseUtils::getString(voucherValue(map, "status"));
    v.voucherType = ParseUtils::getInt(voucherValue(map, "voucher_type"));
    return v;
}

bool VoucherDto::isInvalid() const {
    return status == QStringLiteral("invalid") || isUsed == 1;
}
