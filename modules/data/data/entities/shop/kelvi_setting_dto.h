#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"
#include "common/json.h"

// Where the assistant's floating button is shown; written and read by name.
enum class KelviDisplayMode { home, all };
template <>
struct EnumTable<KelviDisplayMode> {
    static constexpr std::string_view typeName = "KelviDisplayMode";
    using T = KelviDisplayMode;
    static constexpr std::array rows = {EnumRow<T>{T::home, "home"}, EnumRow<T>{T::all, "all"}};
};

// The shop's settings of the in-app assistant.
struct KelviSettingDto {
    bool enabled = true;
    KelviDisplayMode displayMode = KelviDisplayMode::home;

    static KelviSettingDto initial() { return {}; }
    // Throws std::invalid_argument when "display_mode" names no mode.
    static KelviSettingDto fromJson(const Json& map);
    Json toJson() const;
    KelviSettingDto copyWith(std::optional<KelviDisplayMode> mode,
                             std::optional<bool> isEnabled = std::nullopt) const;

    bool operator==(const KelviSettingDto&) const = default;
};
