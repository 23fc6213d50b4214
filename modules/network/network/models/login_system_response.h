#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/account_shops_response.h"

// The account sign-in answer. The access token is a secret: it goes to the headers and the secret
// store, never to a log.
struct LoginSystemResponse {
    std::optional<std::int64_t> id;
    std::optional<QList<AccountShopsResponse>> accountShops;
    std::optional<std::int64_t> businessAreas;
    std::optional<QString> accessToken;

    static LoginSystemResponse fromJson(const Json& json);

    bool operator==(const LoginSystemResponse&) const = default;
};
