#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

#include "common/json.h"

using TelemetryAttributes = QList<std::pair<QString, QString>>;

struct TelemetryEvent {
    QString name;
    qint64 timeUnixNano = 0;
    TelemetryAttributes attributes;
};

// One finished span, in the terms of the OpenTelemetry trace protocol.
struct TelemetrySpan {
    enum Kind { kindInternal = 1 };
    enum StatusCode { statusUnset = 0, statusOk = 1, statusError = 2 };

    QByteArray traceId;  // 16 bytes
    QByteArray spanId;   // 8 bytes
    QString name;
    int kind = kindInternal;
    qint64 startTimeUnixNano = 0;
    qint64 endTimeUnixNano = 0;
    TelemetryAttributes attributes;
    QList<TelemetryEvent> events;
    int statusCode = statusUnset;
    QString statusMessage;

    // Fresh random trace and span ids.
    static TelemetrySpan create(const QString& name, qint64 startTimeUnixNano);

    // The span in the OTLP/HTTP JSON encoding (ids as hex, 64-bit times as decimal texts).
    Json toOtlpJson() const;
};

// The body of one OTLP/HTTP JSON export: the resource with its attributes and the spans under
// one instrumentation scope.
Json otlpTraceRequest(const TelemetryAttributes& resource, const QList<TelemetrySpan>& spans,
                      const QString& scopeName);
