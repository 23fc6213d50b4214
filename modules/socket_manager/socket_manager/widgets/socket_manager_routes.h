#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "initializer/route_description.h"

class QWidget;

// The device link's two pages: the cashier's server page and the handheld's connection page.
class SocketManagerRoutes {
public:
    static constexpr const char* kSocketServer = "/socket_server";
    static constexpr const char* kSocketClient = "/socket_client";

    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    // The network diagnostics page for an address (none: without a target); the application sets
    // it, since the diagnostics live in a later module.
    static void setDiagnosticsOpener(std::function<void(QWidget* context, std::optional<QString> address)> opener);
    static void openDiagnostics(QWidget* context, std::optional<QString> address);
};
