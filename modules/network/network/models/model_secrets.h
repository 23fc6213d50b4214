#pragma once

#include <string_view>

#include "common/json.h"

// Some answers carry secrets of users and shops: customer passwords and one-time codes
// ("password", "email_password", "otp_code", "pin_code") and access tokens ("token",
// "access_token", "parent_token", "token_zentil_crm"). The models keep them as the server sends
// them, because sign-in and the customer screens need them; whatever shows an answer or a
// model's JSON in a log or the developer console passes it through redactForLog first.
class ModelSecrets {
public:
    static bool isSecretKey(std::string_view key);

    // A copy of the value in which every secret key, at any depth, holds "***" instead of its
    // value (a null value stays null, so the log still tells whether one was sent).
    static Json redactForLog(const Json& value);
};
