#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <vector>

#include "common/json.h"

// A collector on a loopback port that keeps every POST to /v1/traces.
class TelemetryTestCollector {
public:
    struct Request {
        QList<QPair<QByteArray, QByteArray>> headers;
        Json body;

        QByteArray header(const QByteArray& name) const {
            for (const auto& [k, v] : headers) {
                if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
            }
            return {};
        }
        bool hasHeader(const QByteArray& name) const {
            for (const auto& [k, v] : headers) {
                if (k.compare(name, Qt::CaseInsensitive) == 0) return true;
            }
            return false;
        }
        // The spans of the request, in order.
        std::vector<Json> spans() const {
            std::vector<Json> out;
            for (const auto& rs : body["resourceSpans"])
                for (const auto& ss : rs["scopeSpans"])
                    for (const auto& s : ss["spans"]) out.push_back(s);
            return out;
        }
        QString resourceAttribute(const std::string& key) const {
            for (const auto& a : body["resourceSpans"][0]["resource"]["attributes"]) {
                if (a["key"] == key) return QString::fromStdString(a["value"]["stringValue"].get<std::string>());
            }
            return {};
        }
        QByteArray raw;
    };

    TelemetryTestCollector() {
        server_.route("/v1/traces", QHttpServerRequest::Method::Post,
                      [this](const QHttpServerRequest& request) {
                          Request r;
                          r.headers = request.headers();
                          r.raw = request.body();
                          r.body = Json::parse(request.body().toStdString(), nullptr, false);
                          requests.push_back(std::move(r));
                          return QHttpServerResponse(QHttpServerResponder::StatusCode::Ok);
                      });
        port_ = server_.listen(QHostAddress::LocalHost);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    quint16 port() const { return port_; }

    std::vector<Request> requests;

private:
    QHttpServer server_;
    quint16 port_ = 0;
};

// A loopback port that nobody listens on.
inline quint16 telemetryTestClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Runs the event loop until the condition holds or the time is up.
inline bool telemetryTestWaitUntil(const std::function<bool()>& condition, int ms = 5000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > ms) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The text value of a span attribute; none when absent.
inline std::optional<QString> telemetryTestAttribute(const Json& holder, const std::string& key) {
    for (const auto& a : holder["attributes"]) {
        if (a["key"] == key) return QString::fromStdString(a["value"]["stringValue"].get<std::string>());
    }
    return std::nullopt;
}
