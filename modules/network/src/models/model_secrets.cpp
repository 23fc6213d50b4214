#include "network/models/model_secrets.h"

#include <array>

bool ModelSecrets::isSecretKey(std::string_view key) {
    static constexpr std::array<std::string_view, 8> secretKeys = {
        "password", "email_password", "otp_code",     "pin_code",
        "token",    "access_token",   "parent_token", "token_zentil_crm"};
    for (std::string_view secret : secretKeys) {
        if (key == secret) return true;
    }
    return false;
}

Json ModelSecrets::redactForLog(const Json& value) {
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value) out.push_back(redactForLog(element));
        return out;
    }
    if (!value.is_object()) return value;
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (isSecretKey(it.key()) && !it.value().is_null()) {
            out[it.key()] = "***";
        } else {
            out[it.key()] = redactForLog(it.value());
        }
    }
    return out;
}
