#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One invoice template (pattern and serial) of an e-invoice provider.
struct SerialPatternTemplateResponse {
    std::optional<QString> khhdon;
    std::optional<QString> invoiceTypeName;
    std::optional<QString> id;
    std::optional<QString> pattern;
    std::optional<QString> serial;
    std::optional<std::int64_t> isDefault;

    static SerialPatternTemplateResponse fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const SerialPatternTemplateResponse&) const = default;
};
