#pragma once

#include "common/json.h"

#include <QString>

#include <optional>

// One USB device as the plug-in's device scan lists it, with the texts the printer setup shows.
struct WindowsUsbDevice {
    std::optional<std::int64_t> vendorId;
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<QString> deviceName;
    std::optional<QString> deviceId;
    std::optional<QString> description;
    std::optional<QString> vendorIdHex;
    std::optional<QString> productIdHex;
    std::optional<QString> manufacturerName;

    static WindowsUsbDevice fromMap(const Json& map);
    QString displayName() const;
    QString displayInfo() const;
    QString toString() const;
};
