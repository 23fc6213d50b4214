#include "data/entities/shop/wallet_setting_dto.h"

#include "common/utils/parse_utils.h"

WalletSettingDto WalletSettingDto::fromJson(const Json& map) {
    WalletSettingDto dto;
    if (!map.is_object()) return dto;
    const auto valueAt = [&map](const char* key) -> const Json* {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &*it;
    };
    const auto intAt = [&valueAt](const char* key, std::int64_t& field) {
        if (const Json* value = valueAt(key)) {
            if (const std::optional<std::int64_t> number = ParseUtils::getInt(*value)) field = *number;
        }
    };
    intAt("id", dto.id);
    intAt("shop_id", dto.shopId);
    intAt("type", dto.type);
    intAt("asset_id", dto.assetId);
    if (const Json* value = valueAt("name")) dto.name = ParseUtils::getString(*value).value_or(QString());
    if (const Json* value = valueAt("info")) {
        dto.info = ParseUtils::getMap(*value).value_or(Json::object());
    }
    intAt("allow_user_payment_flg", dto.allowUserPaymentFlg);
    intAt("flg_scan_qr", dto.flgScanQr);
    if (const Json* value = valueAt("name_type")) dto.nameType = ParseUtils::getString(*value);
    return dto;
}

Json WalletSettingDto::toJson() const {
    Json map = Json::object();
    map["id"] = id;
    map["shop_id"] = shopId;
    map["type"] = type;
    map["asset_id"] = assetId;
    map["name"] = name.toStdString();
    map["info"] = info;
    map["allow_user_payment_flg"] = allowUserPaymentFlg;
    map["flg_scan_qr"] = flgScanQr;
    map["name_type"] = nameType ? Json(nameType->toStdString()) : Json();
    return map;
}

Json WalletSettingDto::toRequestBody() const {
    Json map = Json::object();
    map["shop_id"] = shopId;
    map["name"] = name.toStdString();
    map["type"] = type;
    map["info"] = info.is_object() && !info.empty() ? Json(info.dump()) : Json();
    map["asset_id"] = assetId;
    map["allow_user_payment_flg"] = allowUserPaymentFlg;
    map["flg_scan_qr"] = flgScanQr;
    if (nameType && !nameType->isEmpty()) map["name_type"] = nameType->toStdString();
    return map;
}
