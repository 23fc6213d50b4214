#pragma once

#include <optional>

#include "initializer/route_description.h"

// The one-time code pages: settings, code display and code entry. None takes arguments.
class SmartOtpRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kConfig = "/smart_otp_config_page";
    static constexpr const char* kDisplay = "/smart_otp_display_page";
    static constexpr const char* kVerification = "/smart_otp_verification_page";
};
