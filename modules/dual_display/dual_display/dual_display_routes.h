#pragma once

#include <optional>

#include "initializer/route_description.h"

// The customer display's routes: its settings page on the main window and the display page on
// the display's own engine.
struct DualDisplayRoutes {
    static constexpr const char* kSettingPage = "/dual_display_setting_page";
    static constexpr const char* kDisplayPage = "/dual_display_page";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
