#pragma once

#include <QString>

#include "common/json.h"

// Keeps secrets out of every text that leaves through a log line, the developer console, a
// telemetry span or a chat-webhook card: values under names such as token, password, PIN, OTP
// code, signature, secret or key; "Bearer"/"Basic" credentials; JWTs; PEM private keys; and
// every value registered as a secret (the current access token, PINs being checked, ...).
class SecretScrubber {
public:
    static QString scrub(const QString& text);
    // Values under sensitive names become the mask; every text inside is scrubbed.
    static Json scrubJson(const Json& value);

    // Whether a field name (camelCase, snake_case, kebab-case) names a secret.
    static bool isSensitiveName(const QString& name);

    // Masks this exact value wherever it appears (values shorter than 4 characters are ignored,
    // they would mask ordinary text).
    static void registerSecret(const QString& value);
    static void forgetSecret(const QString& value);
    static void clearSecrets();

    static QString mask() { return QStringLiteral("***"); }
};
