#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// One configured printer slot (`idSetting` 0 the bill printer, 1 to 6 the others): its kind, how
// to reach it and its paper. Store entity 53, one row per slot (replace on conflict). The JSON
// form is what the account's or the shop's options keep under the slot's key.
struct PrinterConfig {
    std::optional<std::int64_t> id;
    std::int64_t idSetting = 0;
    std::int64_t typePrinter = 0;
    std::optional<std::int64_t> status;
    std::optional<QString> namePrinter;
    std::optional<QString> mac;
    std::int64_t typePaper = 1;
    std::optional<QString> timeCreate;
    std::optional<QString> ipAddress;
    // Kept and carried only: printers are reached on their kind's own port.
    std::optional<std::int64_t> port;
    std::optional<QString> advancedSettings;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> vendorId;
    std::optional<QString> blueName;
    std::optional<QString> blueId;
    std::optional<std::int64_t> kitchenBillId;
    std::optional<std::int64_t> paymentBillId;
    std::optional<std::int64_t> provisionBillId;
    std::optional<QString> windowsConfig;
    std::int64_t deviceId = 0;
    std::optional<QString> usbName;
    std::optional<QString> windowsDeviceId;
    std::optional<QString> serial;
    std::optional<QString> manufacturerName;
    std::int64_t sourceValue = 0;  // 0 the account's setting, 1 the shop's

    // Tolerant: never fails; "sourceValue" is read too.
    static PrinterConfig fromJson(const Json& map);
    // The 23 keys in their fixed order, absent fields as null; neither the store id nor
    // "sourceValue".
    Json toJson() const;
    // The record from a JSON text or object; none for an empty, unreadable or non-object value.
    static std::optional<PrinterConfig> fromJsonNullable(const Json& value);

    // The advanced settings as an object: empty when absent, blank or unreadable. Read anew on
    // every call.
    Json advancedConfigMap() const;
    // The network address to connect to: `ipAddress` only when it is a literal private-range
    // IPv4 address (see LanTarget); synced data never sends the print queue elsewhere.
    std::optional<QString> lanAddress() const;

    friend bool operator==(const PrinterConfig& a, const PrinterConfig& b);
    static const store::EntityDef<PrinterConfig>& storeEntity();
};
