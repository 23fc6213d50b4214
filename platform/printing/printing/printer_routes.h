#pragma once

#include "engine/encodable_value.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// Deployment routes that send a printer to a network address instead of its device: the demo and
// the tests put the virtual printer in place of USB and device printers this way. Each route
// names a channel (or none for any) and selector values; every value it names must equal the
// selector's. Set in the deployment settings as "printer_routes", a JSON array such as
// [{"channel": "printing/usb_printer", "deviceId": "USB001", "address": "127.0.0.5", "port": 9100}].
class PrinterRoutes {
public:
    struct Target {
        QString address;
        quint16 port = 9100;
    };
    struct Route {
        QString channel;
        QVariantMap match;
        Target target;
    };

    PrinterRoutes() = default;
    explicit PrinterRoutes(QList<Route> routes) : routes_(std::move(routes)) {}

    // Routes from a JSON array; entries without an address are skipped.
    static PrinterRoutes fromJson(const QJsonArray& routes);
    // ZENTIL_PRINTER_ROUTES, else "printer_routes" of the deployment settings file
    // (ZENTIL_SETTINGS_FILE, else zentil.settings.json beside the program).
    static PrinterRoutes fromDeployment();

    std::optional<Target> find(const QString& channel, const engine::EncodableMap& selector) const;
    bool isEmpty() const { return routes_.isEmpty(); }

private:
    QList<Route> routes_;
};
