#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// The seven printer slots: the bill printer (id 0) and printers 1 to 6. The id is the slot's
// `PrinterConfig::idSetting`; the key names the slot's entry among the account's and the shop's
// options on the server.
enum class PrinterEnum { defaultPrinter, printer1, printer2, printer3, printer4, printer5, printer6 };

namespace printer_enum {
inline constexpr std::array<PrinterEnum, 7> kValues{
    PrinterEnum::defaultPrinter, PrinterEnum::printer1, PrinterEnum::printer2, PrinterEnum::printer3,
    PrinterEnum::printer4,       PrinterEnum::printer5, PrinterEnum::printer6};
constexpr std::int64_t id(PrinterEnum slot) {
    return std::int64_t(slot);
}
// "printer_0" ... "printer_6".
QString key(PrinterEnum slot);
}  // namespace printer_enum

// Whose setting a printer configuration is; the id is stored in `PrinterConfig::sourceValue`.
enum class PrinterSource : std::int64_t { account = 0, shop = 1 };

// One configured printer, the record of one slot. Store entity 53, keyed by `idSetting` (a put
// whose slot is already stored replaces that row). Its JSON form travels to and from the
// account's and the shop's options; printing connects to what it names, so a configuration read
// from outside is checked (connectionProblem) before it is stored.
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
    std::optional<std::int64_t> port;
    std::optional<QString> advancedSettings;
    std::optional<std::int64_t> vendorId;
    std::optional<std::int64_t> productId;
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
    std::int64_t sourceValue = 0;

    // The 23 keys of the server form, in order; neither the store id nor "sourceValue".
    Json toJson() const;
    // Tolerant: unreadable values take their defaults; never fails. The store id stays absent.
    static PrinterConfig fromJson(const Json& map);
    // A JSON text or object that holds a non-empty object; nothing otherwise.
    static std::optional<PrinterConfig> fromJsonNullable(const Json& value);

    // Why printing must not connect to what this configuration names: an address that is not a
    // dotted IPv4 address, a port or USB id out of range, a device name or identifier with
    // control characters or longer than kMaxDeviceText. Nothing when it is usable.
    std::optional<QString> connectionProblem() const;
    static constexpr qsizetype kMaxDeviceText = 255;
    // The advanced settings as an object: empty when absent, blank or unreadable. Read anew on
    // every call.
    Json advancedConfigMap() const;
    // The network address to connect to: `ipAddress` only when it is a literal private-range
    // IPv4 address (see LanTarget); synced data never sends the print queue elsewhere.
    std::optional<QString> lanAddress() const;

    friend bool operator==(const PrinterConfig& a, const PrinterConfig& b);
    static const store::EntityDef<PrinterConfig>& storeEntity();
};
