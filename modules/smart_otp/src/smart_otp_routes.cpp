#include "smart_otp/smart_otp_routes.h"

#include "smart_otp/smart_otp_config_page.h"
#include "smart_otp/smart_otp_display_page.h"
#include "smart_otp/smart_otp_verification_page.h"

std::optional<RouteSpec> SmartOtpRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kConfig)) {
        return RouteSpec{settings, [](const RouteSettings&) { return new SmartOtpConfigPage(); }, false};
    }
    if (settings.name == QLatin1String(kDisplay)) {
        return RouteSpec{settings, [](const RouteSettings&) { return new SmartOtpDisplayPage(); }, false};
    }
    if (settings.name == QLatin1String(kVerification)) {
        return RouteSpec{settings,
                         [](const RouteSettings&) { return new SmartOtpVerificationPage(); }, false};
    }
    return std::nullopt;
}
