#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One USB device as the serial layer describes it; the shape kept in the shop option. Every key is
// written, null where the layer gives nothing.
struct ScaleUsbDevice {
    QString deviceName;
    std::optional<std::int64_t> vid;
    std::optional<std::int64_t> pid;
    std::optional<QString> productName;
    std::optional<QString> manufacturerName;
    std::optional<std::int64_t> deviceId;
    std::optional<QString> serialNumber;
    std::optional<std::int64_t> interfaceCount;

    bool operator==(const ScaleUsbDevice&) const = default;

    Json toJson() const;
    // None when "deviceName" is no text or a value has another kind than its key's.
    static std::optional<ScaleUsbDevice> fromJson(const Json& json);

    // Whether `attached` is the same physical unit. The layer's device id and port name change
    // from one machine (and one plug-in) to the next, so only the USB identity counts: vendor
    // and product must both be known and equal, and a stored serial number must match too.
    bool identifies(const ScaleUsbDevice& attached) const;
};

// The shop option "scale_setting": the serial speed and the scale's USB device.
struct ScaleSetting {
    static constexpr std::int64_t kDefaultBaudRate = 9600;

    std::int64_t baudRate = kDefaultBaudRate;
    std::optional<ScaleUsbDevice> device;

    // A text that is no JSON object reads as an empty one; "device" may be an object or the
    // JSON text of one.
    static ScaleSetting parse(const QString& text);
    // The option's value as the settings page saves it; an absent device is written with all
    // eight keys null.
    static Json saveValue(std::int64_t baudRate, const std::optional<ScaleUsbDevice>& device);
};

// The one attached device that `stored` identifies; none when no attached device, or more than
// one, matches (two identical scales without serial numbers cannot be told apart, and opening the
// wrong one would feed another counter's weights into this till).
std::optional<qsizetype> matchStoredScale(const ScaleUsbDevice& stored, const QList<ScaleUsbDevice>& attached);
