#pragma once

#include "common/json.h"

// The offline sign-in data: the account sign-in request ("user") and the chosen shop ("shop"),
// replayed online later by the HTTP client.
struct LoginLocalDto {
    Json user = Json::object();
    Json shop = Json::object();

    bool operator==(const LoginLocalDto&) const = default;
};
