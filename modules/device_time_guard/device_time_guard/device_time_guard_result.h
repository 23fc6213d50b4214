#pragma once

#include <QString>

#include <optional>

#include "engine/encodable_value.h"

// Whether the machine keeps its clock in sync by itself, as the device-clock plug-in reports it.
enum class AutoTimeStatus { enabled, disabled, unsupported, error };

// The platform that answered.
enum class DeviceTimeGuardPlatform { android, ios, windows, other };

// "enabled", "disabled", ...; "AutoTimeStatus.enabled" for the text form.
QString autoTimeStatusName(AutoTimeStatus status);
QString toString(AutoTimeStatus status);
QString deviceTimeGuardPlatformName(DeviceTimeGuardPlatform platform);
QString toString(DeviceTimeGuardPlatform platform);

// One answer of "checkStatus".
struct DeviceTimeGuardResult {
    AutoTimeStatus autoTimeStatus = AutoTimeStatus::error;
    DeviceTimeGuardPlatform platform = DeviceTimeGuardPlatform::windows;

    // Reads the answer map: "autoTimeStatus" and "platform" must name a value exactly (case
    // counts). A missing or unknown status reads as error, a missing or unknown platform as
    // `fallbackPlatform`; a value that is not text is unknown. Anything but a map reads as an
    // empty map. Never throws.
    static DeviceTimeGuardResult fromMap(const engine::EncodableValue& answer,
                                         DeviceTimeGuardPlatform fallbackPlatform);

    // The start-up waits while a platform that can switch automatic time off (Android, Windows)
    // reports it off or cannot tell.
    bool blocksStartup() const;

    bool operator==(const DeviceTimeGuardResult&) const = default;
};

// The blocking rule over the last result: no result yet does not block.
bool deviceTimeGuardBlocks(const std::optional<DeviceTimeGuardResult>& lastResult);
