#include "common/di/service_locator.h"
#include "common/session/login_service.h"
#include "common/session/session_preferences.h"
#include "common/session/session_ui.h"

std::shared_ptr<SessionPreferences> SessionPreferences::current() {
    return ServiceLocator::instance().getOrNull<SessionPreferences>();
}

std::shared_ptr<LoginService> LoginService::current() {
    return ServiceLocator::instance().getOrNull<LoginService>();
}

std::shared_ptr<SessionUi> SessionUi::current() {
    return ServiceLocator::instance().getOrNull<SessionUi>();
}
