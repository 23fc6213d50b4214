#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <utility>

#include "common/telemetry/telemetry_span.h"

namespace QCoro {
template <typename T>
class Task;
}
class QNetworkAccessManager;

// Sends spans to a collector with the OpenTelemetry protocol over HTTP, JSON encoding: one POST
// of the whole batch to the traces endpoint with the configured headers. A failure (collector
// down, refused, time-out, error status) loses that batch and is reported only as false: it never
// throws and never logs the headers (they carry the ingestion key).
class OtlpTraceExporter {
public:
    struct Config {
        QUrl endpoint;  // ".../v1/traces"
        QList<std::pair<QByteArray, QByteArray>> headers;
        TelemetryAttributes resource;
        QString scopeName = QStringLiteral("zentil.telemetry");
        std::chrono::milliseconds timeout{10'000};
    };

    explicit OtlpTraceExporter(Config config);
    ~OtlpTraceExporter();

    // true when the collector accepted the batch (2xx).
    QCoro::Task<bool> exportSpans(QList<TelemetrySpan> spans);
    // Later exports are dropped.
    void shutdown() { shutdown_ = true; }
    bool isShutdown() const { return shutdown_; }

    const Config& config() const { return config_; }

    // The traces endpoint for a collector address: port 4318 when none is given, path
    // "/v1/traces" when none is given; an invalid or non-HTTP address gives an empty URL.
    static QUrl tracesEndpoint(const QString& collector);

private:
    Config config_;
    std::unique_ptr<QNetworkAccessManager> network_;
    bool shutdown_ = false;
};
