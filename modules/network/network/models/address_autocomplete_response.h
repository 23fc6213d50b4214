#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One component of a suggested address.
struct AddressAutocompleteComponentResponse {
    std::optional<QString> longName;
    std::optional<QString> shortName;
    std::optional<QList<QString>> types;

    static AddressAutocompleteComponentResponse fromJson(const Json& json);

    bool operator==(const AddressAutocompleteComponentResponse&) const = default;
};

// One address suggestion for a typed text.
struct AddressAutocompleteResponse {
    std::optional<QString> formattedAddress;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> placeId;
    std::optional<QList<AddressAutocompleteComponentResponse>> addressComponents;

    static AddressAutocompleteResponse fromJson(const Json& json);

    bool operator==(const AddressAutocompleteResponse&) const = default;
};
