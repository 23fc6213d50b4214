#include "printing/printer_routes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString printerRouteText(const engine::EncodableValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
    if (std::holds_alternative<int32_t>(value) || std::holds_alternative<int64_t>(value)) {
        return QString::number(value.longValue());
    }
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return {};
}

QJsonArray printerRoutesParse(const QByteArray& text) {
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    return doc.isArray() ? doc.array() : QJsonArray();
}
}  // namespace

PrinterRoutes PrinterRoutes::fromJson(const QJsonArray& routes) {
    QList<Route> out;
    for (const QJsonValue& item : routes) {
        QVariantMap entry = item.toObject().toVariantMap();
        Route route;
        route.target.address = entry.take("address").toString();
        const int port = entry.take("port").toInt();
        route.target.port = port > 0 && port < 65536 ? quint16(port) : quint16(9100);
        route.channel = entry.take("channel").toString();
        route.match = entry;
        if (!route.target.address.isEmpty()) out.append(route);
    }
    return PrinterRoutes(out);
}

PrinterRoutes PrinterRoutes::fromDeployment() {
    const QByteArray fromEnvironment = qgetenv("ZENTIL_PRINTER_ROUTES");
    if (!fromEnvironment.isEmpty()) return fromJson(printerRoutesParse(fromEnvironment));
    QString path = QString::fromLocal8Bit(qgetenv("ZENTIL_SETTINGS_FILE"));
    if (path.isEmpty() && QCoreApplication::instance()) {
        path = QDir(QCoreApplication::applicationDirPath()).filePath("zentil.settings.json");
    }
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    const QJsonValue routes = QJsonDocument::fromJson(file.read(1 << 20)).object().value("printer_routes");
    // The settings file is flat: the routes may be kept as a JSON text.
    return fromJson(routes.isString() ? printerRoutesParse(routes.toString().toUtf8()) : routes.toArray());
}

std::optional<PrinterRoutes::Target> PrinterRoutes::find(const QString& channel,
                                                         const engine::EncodableMap& selector) const {
    for (const Route& route : routes_) {
        if (!route.channel.isEmpty() && route.channel != channel) continue;
        bool all = true;
        for (auto it = route.match.cbegin(); it != route.match.cend() && all; ++it) {
            const auto entry = selector.find(engine::EncodableValue(it.key().toStdString()));
            all = entry != selector.end() && printerRouteText(entry->second) == it.value().toString();
        }
        if (all) return route.target;
    }
    return std::nullopt;
}
