#include "common/enums/money_enums.h"

#include "common/utils/parse_utils.h"

std::optional<AssetType> assetTypeFromId(std::int64_t id, std::int64_t digitalId) {
    for (const auto& row : EnumTable<AssetType>::rows) {
        if (row.id == id && row.digitalId == digitalId) return row.value;
    }
    return std::nullopt;
}

std::optional<AssetType> assetTypeFromAsset(std::optional<std::int64_t> type,
                                            std::optional<std::int64_t> eWalletType) {
    return assetTypeFromId(type.value_or(1), eWalletType.value_or(0));
}

std::optional<AssetType> assetTypeFromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto id = json.contains("id") ? ParseUtils::getInt(json["id"]) : std::nullopt;
    const auto digital =
        json.contains("digitalId") ? ParseUtils::getInt(json["digitalId"]) : std::nullopt;
    return assetTypeFromId(id.value_or(0), digital.value_or(0));
}

Json assetTypeToJson(AssetType type) {
    const auto& row = enumRow(type);
    return Json{{"id", row.id}, {"digitalId", row.digitalId}};
}

std::optional<AssetType> assetTypeFromDigitalId(std::int64_t digitalId) {
    for (const auto& row : EnumTable<AssetType>::rows) {
        if (row.digitalId == digitalId) return row.value;
    }
    return std::nullopt;
}

QList<AssetType> assetTypeEWallets() {
    QList<AssetType> out;
    for (const auto& row : EnumTable<AssetType>::rows) {
        if (row.digitalId > 0) out.push_back(row.value);
    }
    return out;
}

QList<AssetType> assetTypeAssets() {
    QList<AssetType> out;
    for (const auto& row : EnumTable<AssetType>::rows) {
        if (row.digitalId == 0 && row.value != AssetType::debt) out.push_back(row.value);
    }
    return out;
}
