#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One entry of a choice list of the card-terminal onboarding form: a code and the name to show.
struct MPosConfigResponse {
    std::optional<QString> code;
    std::optional<QString> name;

    static MPosConfigResponse fromJson(const Json& json);
    // A bank entry: its name is under "bankName".
    static MPosConfigResponse fromBankJson(const Json& json);

    bool operator==(const MPosConfigResponse&) const = default;
};
