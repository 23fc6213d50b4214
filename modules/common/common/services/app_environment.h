#pragma once

#include <QString>

#include <functional>

// The server environment the application talks to. It picks server addresses, channel keys and
// the telemetry collector elsewhere.
enum class AppEnvironment { dev, preRelease, production };

// "dev", "preRelease", "production".
QString appEnvironmentName(AppEnvironment environment);
// "AppEnvironment." + the name.
QString appEnvironmentText(AppEnvironment environment);

// App-wide values without a home of their own.
class CommonValue {
public:
    using EnvironmentListener = std::function<void(AppEnvironment oldValue, AppEnvironment newValue)>;

    // production until something sets it, at every start.
    static AppEnvironment currentEnvironment();
    // Stores a different environment and then tells the listener; the same value does nothing.
    static void setCurrentEnvironment(AppEnvironment environment);
    // One listener (the telemetry manager's); an empty function removes it.
    static void setOnEnvironmentChanged(EnvironmentListener listener);
    static bool hasEnvironmentListener();

    // True when no device sign-in is stored (the sign-in service, LoginService, knows none): the
    // installation is signed in with an account only.
    static bool isLoginAdmin();
};
