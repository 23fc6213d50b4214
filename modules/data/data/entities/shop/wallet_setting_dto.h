#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

// One payment-provider setting of the shop (an e-wallet, a bank QR payment or a card terminal).
struct WalletSettingDto {
    std::int64_t id = -1;
    std::int64_t shopId = -1;
    std::int64_t type = -1;
    std::int64_t assetId = -1;
    QString name;
    // The provider's own settings.
    Json info = Json::object();
    std::int64_t allowUserPaymentFlg = 0;
    std::int64_t flgScanQr = 0;
    std::optional<QString> nameType;

    static WalletSettingDto fromJson(const Json& map);
    // The map the setting form sends: the keys fromJson reads, in that order.
    Json toJson() const;
    // The body of a create or update request: no id (an update names it in its path), the info
    // as JSON text (null when empty), "name_type" only when it holds a text.
    Json toRequestBody() const;
    bool operator==(const WalletSettingDto&) const = default;
};
