#include "device_time_guard/device_time_guard.h"

#include <QCoro/QCoroTask>

#include "common/completer.h"
#include "engine/method_channel.h"
#include "engine/method_codec.h"

namespace {

engine::BinaryMessenger*& installedGuardMessenger() {
    static engine::BinaryMessenger* messenger = nullptr;
    return messenger;
}

}  // namespace

DeviceTimeGuard& DeviceTimeGuard::instance() {
    static DeviceTimeGuard guard(nullptr, nullptr);
    return guard;
}

void DeviceTimeGuard::installMessenger(engine::BinaryMessenger* messenger) {
    installedGuardMessenger() = messenger;
}

DeviceTimeGuard::DeviceTimeGuard(engine::BinaryMessenger* messenger, PlatformResolver platform)
    : messenger_(messenger), platform_(std::move(platform)) {}

DeviceTimeGuard::~DeviceTimeGuard() = default;

DeviceTimeGuardPlatform DeviceTimeGuard::currentPlatform() const {
    return platform_ ? platform_() : DeviceTimeGuardPlatform::windows;
}

QCoro::Task<std::optional<engine::EncodableValue>> DeviceTimeGuard::call(std::string method) {
    // The process-wide guard follows the messenger of the running engine.
    engine::BinaryMessenger* messenger = messenger_ ? messenger_ : installedGuardMessenger();
    if (!messenger) co_return std::nullopt;
    Completer<std::optional<engine::EncodableValue>> answer;
    try {
        engine::MethodChannel(messenger, kChannelName)
            .invokeMethod(method, engine::EncodableValue(),
                          [answer](const engine::MethodEnvelope& envelope) mutable {
                              if (envelope.kind == engine::MethodEnvelope::Kind::success) {
                                  answer.tryComplete(std::optional(envelope.value));
                              } else {
                                  answer.tryComplete(std::optional<engine::EncodableValue>());
                              }
                          });
    } catch (...) {
        co_return std::nullopt;
    }
    co_return co_await answer.future();
}

QCoro::Task<DeviceTimeGuardResult> DeviceTimeGuard::checkStatus() {
    const DeviceTimeGuardPlatform platform = currentPlatform();
    const std::optional<engine::EncodableValue> answer = co_await call("checkStatus");
    if (!answer) co_return DeviceTimeGuardResult{AutoTimeStatus::error, platform};
    co_return DeviceTimeGuardResult::fromMap(*answer, platform);
}

QCoro::Task<bool> DeviceTimeGuard::openDateTimeSettings() {
    const std::optional<engine::EncodableValue> answer = co_await call("openDateTimeSettings");
    const bool* opened = answer ? std::get_if<bool>(&*answer) : nullptr;
    co_return opened&&* opened;
}

QCoro::Task<std::optional<QString>> DeviceTimeGuard::trimmedText(
    QCoro::Task<std::optional<engine::EncodableValue>> answer) {
    const std::optional<engine::EncodableValue> value = co_await std::move(answer);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text) co_return std::nullopt;
    const QString trimmed = QString::fromStdString(*text).trimmed();
    if (trimmed.isEmpty()) co_return std::nullopt;
    co_return trimmed;
}

QCoro::Task<std::optional<QString>> DeviceTimeGuard::getDeviceTimezone() {
    return trimmedText(call("getDeviceTimezone"));
}

QCoro::Task<std::optional<QString>> DeviceTimeGuard::getBootMarker() {
    return trimmedText(call("getBootMarker"));
}

QCoro::Task<std::optional<qint64>> DeviceTimeGuard::getMonotonicTimeMs() {
    const std::optional<engine::EncodableValue> answer = co_await call("getMonotonicTimeMs");
    if (!answer) co_return std::nullopt;
    if (const auto* small = std::get_if<int32_t>(&*answer)) co_return qint64(*small);
    if (const auto* large = std::get_if<int64_t>(&*answer)) co_return qint64(*large);
    co_return std::nullopt;
}
