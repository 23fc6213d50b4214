#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device_time_guard/device_time_guard_result.h"

namespace engine {
class BinaryMessenger;
class EncodableValue;
struct MethodEnvelope;
}  // namespace engine
namespace QCoro {
template <typename T>
class Task;
}

// The application's side of the device-clock plug-in: the five calls of its channel. Every
// failure of the platform (an error answer, no plug-in on the channel, an answer that does not
// decode or is of the wrong kind) becomes a neutral answer: checkStatus gives (error, windows),
// openDateTimeSettings false and the readers none. Nothing here throws to its callers.
class DeviceTimeGuard {
public:
    static constexpr const char* kChannelName = "vn.norbix.zentil/device_time_guard";

    using PlatformResolver = std::function<DeviceTimeGuardPlatform()>;

    // The instance of this run, on the messenger installed by the entry point. Without one every
    // call answers as if no plug-in were there.
    static DeviceTimeGuard& instance();
    static void installMessenger(engine::BinaryMessenger* messenger);

    explicit DeviceTimeGuard(engine::BinaryMessenger* messenger,
                             PlatformResolver platform = nullptr);
    ~DeviceTimeGuard();

    // This build runs on Windows (or its stand-in) only.
    DeviceTimeGuardPlatform currentPlatform() const;

    QCoro::Task<DeviceTimeGuardResult> checkStatus();
    QCoro::Task<bool> openDateTimeSettings();
    // The local offset text, trimmed; none when the answer is empty or blank.
    QCoro::Task<std::optional<QString>> getDeviceTimezone();
    // Text that stays the same through one boot of the machine, trimmed; none when blank.
    QCoro::Task<std::optional<QString>> getBootMarker();
    // Milliseconds of a counter that never goes back within one boot; none when unavailable.
    QCoro::Task<std::optional<qint64>> getMonotonicTimeMs();

private:
    // The success value of a call, or none for any failure.
    QCoro::Task<std::optional<engine::EncodableValue>> call(std::string method);
    static QCoro::Task<std::optional<QString>> trimmedText(
        QCoro::Task<std::optional<engine::EncodableValue>> answer);

    engine::BinaryMessenger* messenger_;
    PlatformResolver platform_;
};
