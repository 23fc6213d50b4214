#pragma once

#include "engine/encodable_value.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

enum class PrinterIpChangeBrand { xprinter, zywell };
enum class PrinterIpChangeDeviceGroup { receipt, label };

QString displayName(PrinterIpChangeBrand brand);
QString displayName(PrinterIpChangeDeviceGroup group);
// "xprinter", "zywell": the brands' names, which also order the found printers.
QString brandName(PrinterIpChangeBrand brand);

// One printer that answered the address-change discovery.
struct PrinterIpChangeNetworkDevice {
    PrinterIpChangeBrand brand = PrinterIpChangeBrand::xprinter;
    QByteArray macBytes;  // 6 bytes
    QString macAddress;   // "00:1A:2B:3C:4D:5E"
    QString ipAddress;    // canonical dotted form

    friend bool operator==(const PrinterIpChangeNetworkDevice&, const PrinterIpChangeNetworkDevice&) = default;
};

// One USB printer for the address change over USB.
struct PrinterIpChangeUsbDevice {
    std::optional<std::int64_t> vendorId;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> busNumber;
    std::optional<QString> deviceId;
    QString platform = QStringLiteral("windows");
    std::optional<QString> productName;
    std::optional<QString> deviceName;
    std::optional<QString> serial;
    std::optional<QString> manufacturerName;

    QString displayName() const;
    QString shortDisplayName() const;
    // Two devices are the same device when their keys are equal.
    QString selectionKey() const;
    engine::EncodableMap toSelector() const;

    friend bool operator==(const PrinterIpChangeUsbDevice&, const PrinterIpChangeUsbDevice&) = default;
};

// One IPv4 address of a network adapter of this computer.
struct PrinterIpChangeAdapterInfo {
    QString ipAddress;
    QString subnetMask;
    QString gateway;
};
