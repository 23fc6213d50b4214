#include "common/telemetry/otlp_trace_exporter.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>

OtlpTraceExporter::OtlpTraceExporter(Config config)
    : config_(std::move(config)), network_(std::make_unique<QNetworkAccessManager>()) {}

OtlpTraceExporter::~OtlpTraceExporter() = default;

QUrl OtlpTraceExporter::tracesEndpoint(const QString& collector) {
    QUrl url(collector.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    if (url.port() == -1) url.setPort(4318);
    if (url.path().isEmpty() || url.path() == QLatin1String("/")) url.setPath(QStringLiteral("/v1/traces"));
    return url;
}

QCoro::Task<bool> OtlpTraceExporter::exportSpans(QList<TelemetrySpan> spans) {
    if (shutdown_ || spans.isEmpty() || !config_.endpoint.isValid()) co_return false;
    try {
        QNetworkRequest request(config_.endpoint);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        for (const auto& [name, value] : config_.headers) request.setRawHeader(name, value);
        request.setTransferTimeout(int(config_.timeout.count()));
        const QByteArray body = QByteArray::fromStdString(
            otlpTraceRequest(config_.resource, spans, config_.scopeName).dump());
        QPointer<QNetworkReply> reply = network_->post(request, body);
        co_await reply.get();
        if (!reply) co_return false;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        reply->deleteLater();
        co_return ok;
    } catch (...) {
        co_return false;
    }
}
