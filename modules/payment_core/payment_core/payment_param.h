#pragma once

#include <QString>

#include <optional>

#include "common/json.h"

// A provider's request parameters as the payment screen keeps them: the class the provider
// knows them by ("MomoParam", "VietQrParam", …) and their fields under the provider's own JSON
// keys. The screen and the callback matcher only read and copy ids by name, so one shape serves
// every provider; each provider reads its own fields.
//
// The fields may hold the fund's credentials (keys, secrets, passcodes): a param is never logged
// and is stored only sealed (see PaymentCoreState::toDraftJson).
struct PaymentParam {
    QString type;
    Json fields = Json::object();

    // The field as text: a string as it is, a number in its decimal form, empty otherwise.
    QString text(const char* key) const;
    // The field as text, none when it is missing or null.
    std::optional<QString> optionalText(const char* key) const;
    PaymentParam& set(const char* key, const QString& value);

    bool is(const char* className) const { return type == QLatin1String(className); }

    Json toJson() const { return fields; }
    bool operator==(const PaymentParam&) const = default;
};
