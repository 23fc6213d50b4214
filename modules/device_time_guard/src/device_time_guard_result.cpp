#include "device_time_guard/device_time_guard_result.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::pair<AutoTimeStatus, std::string_view>, 4> kAutoTimeStatusNames{{
    {AutoTimeStatus::enabled, "enabled"},
    {AutoTimeStatus::disabled, "disabled"},
    {AutoTimeStatus::unsupported, "unsupported"},
    {AutoTimeStatus::error, "error"},
}};

constexpr std::array<std::pair<DeviceTimeGuardPlatform, std::string_view>, 4> kPlatformNames{{
    {DeviceTimeGuardPlatform::android, "android"},
    {DeviceTimeGuardPlatform::ios, "ios"},
    {DeviceTimeGuardPlatform::windows, "windows"},
    {DeviceTimeGuardPlatform::other, "other"},
}};

// The text under `key` when the map has one there.
const std::string* guardResultText(const engine::EncodableMap& map, const char* key) {
    const auto it = map.find(engine::EncodableValue(std::string(key)));
    if (it == map.end()) return nullptr;
    return std::get_if<std::string>(&it->second);
}

template <class E, size_t N>
std::optional<E> guardResultLookup(const std::array<std::pair<E, std::string_view>, N>& table,
                                   const std::string* text) {
    if (!text) return std::nullopt;
    for (const auto& [value, name] : table) {
        if (name == *text) return value;
    }
    return std::nullopt;
}

template <class E, size_t N>
QString guardResultName(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [v, name] : table) {
        if (v == value) return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    return {};
}

}  // namespace

QString autoTimeStatusName(AutoTimeStatus status) {
    return guardResultName(kAutoTimeStatusNames, status);
}

QString toString(AutoTimeStatus status) {
    return QStringLiteral("AutoTimeStatus.") + autoTimeStatusName(status);
}

QString deviceTimeGuardPlatformName(DeviceTimeGuardPlatform platform) {
    return guardResultName(kPlatformNames, platform);
}

QString toString(DeviceTimeGuardPlatform platform) {
    return QStringLiteral("DeviceTimeGuardPlatform.") + deviceTimeGuardPlatformName(platform);
}

DeviceTimeGuardResult DeviceTimeGuardResult::fromMap(const engine::EncodableValue& answer,
                                                     DeviceTimeGuardPlatform fallbackPlatform) {
    static const engine::EncodableMap empty;
    const auto* map = std::get_if<engine::EncodableMap>(&answer);
    if (!map) map = &empty;
    DeviceTimeGuardResult result;
    result.autoTimeStatus =
        guardResultLookup(kAutoTimeStatusNames, guardResultText(*map, "autoTimeStatus"))
            .value_or(AutoTimeStatus::error);
    result.platform = guardResultLookup(kPlatformNames, guardResultText(*map, "platform"))
                          .value_or(fallbackPlatform);
    return result;
}

bool DeviceTimeGuardResult::blocksStartup() const {
    const bool canSwitchOff = platform == DeviceTimeGuardPlatform::android ||
                              platform == DeviceTimeGuardPlatform::windows;
    const bool offOrUnknown =
        autoTimeStatus == AutoTimeStatus::disabled || autoTimeStatus == AutoTimeStatus::error;
    return canSwitchOff && offOrUnknown;
}

bool deviceTimeGuardBlocks(const std::optional<DeviceTimeGuardResult>& lastResult) {
    return lastResult && lastResult->blocksStartup();
}
