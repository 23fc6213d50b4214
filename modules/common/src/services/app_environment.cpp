#include "common/services/app_environment.h"

#include "common/session/common_func.h"

namespace {
AppEnvironment commonValueEnvironment = AppEnvironment::production;
CommonValue::EnvironmentListener& commonValueListener() {
    static CommonValue::EnvironmentListener listener;
    return listener;
}
}  // namespace

QString appEnvironmentName(AppEnvironment environment) {
    switch (environment) {
        case AppEnvironment::dev:
            return QStringLiteral("dev");
        case AppEnvironment::preRelease:
            return QStringLiteral("preRelease");
        case AppEnvironment::production:
            return QStringLiteral("production");
    }
    return QStringLiteral("production");
}

QString appEnvironmentText(AppEnvironment environment) {
    return QStringLiteral("AppEnvironment.") + appEnvironmentName(environment);
}

AppEnvironment CommonValue::currentEnvironment() { return commonValueEnvironment; }

void CommonValue::setCurrentEnvironment(AppEnvironment environment) {
    if (environment == commonValueEnvironment) return;
    const AppEnvironment old = commonValueEnvironment;
    commonValueEnvironment = environment;
    // A copy: the listener may replace itself.
    if (auto listener = commonValueListener()) listener(old, environment);
}

void CommonValue::setOnEnvironmentChanged(EnvironmentListener listener) {
    commonValueListener() = std::move(listener);
}

bool CommonValue::hasEnvironmentListener() { return bool(commonValueListener()); }

bool CommonValue::isLoginAdmin() {
    // Asked afresh each time: a device sign-in stored a moment ago counts at once.
    return !CommonFunc::getLoginDevice().has_value();
}
