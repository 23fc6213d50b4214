#include "common/telemetry/telemetry_span.h"

#include <QRandomGenerator>

namespace {
Json telemetryAttributes(const TelemetryAttributes& attributes) {
    Json list = Json::array();
    for (const auto& [key, value] : attributes) {
        list.push_back({{"key", key.toStdString()}, {"value", {{"stringValue", value.toStdString()}}}});
    }
    return list;
}

QByteArray telemetryRandomId(int bytes) {
    QByteArray id(bytes, '\0');
    // An all-zero id is invalid in the protocol.
    while (id.count('\0') == bytes) {
        for (int i = 0; i < bytes; ++i) id[i] = char(QRandomGenerator::global()->bounded(256));
    }
    return id;
}
}  // namespace

TelemetrySpan TelemetrySpan::create(const QString& name, qint64 startTimeUnixNano) {
    TelemetrySpan span;
    span.traceId = telemetryRandomId(16);
    span.spanId = telemetryRandomId(8);
    span.name = name;
    span.startTimeUnixNano = startTimeUnixNano;
    span.endTimeUnixNano = startTimeUnixNano;
    return span;
}

Json TelemetrySpan::toOtlpJson() const {
    Json span = {{"traceId", traceId.toHex().toStdString()},
                 {"spanId", spanId.toHex().toStdString()},
                 {"name", name.toStdString()},
                 {"kind", kind},
                 {"startTimeUnixNano", std::to_string(startTimeUnixNano)},
                 {"endTimeUnixNano", std::to_string(endTimeUnixNano)},
                 {"attributes", telemetryAttributes(attributes)}};
    Json eventList = Json::array();
    for (const TelemetryEvent& e : events) {
        eventList.push_back({{"timeUnixNano", std::to_string(e.timeUnixNano)},
                             {"name", e.name.toStdString()},
                             {"attributes", telemetryAttributes(e.attributes)}});
    }
    span["events"] = std::move(eventList);
    Json status = {{"code", statusCode}};
    if (!statusMessage.isEmpty()) status["message"] = statusMessage.toStdString();
    span["status"] = std::move(status);
    return span;
}

Json otlpTraceRequest(const TelemetryAttributes& resource, const QList<TelemetrySpan>& spans,
                      const QString& scopeName) {
    Json spanList = Json::array();
    for (const TelemetrySpan& s : spans) spanList.push_back(s.toOtlpJson());
    return {{"resourceSpans",
             Json::array({{{"resource", {{"attributes", telemetryAttributes(resource)}}},
                           {"scopeSpans", Json::array({{{"scope", {{"name", scopeName.toStdString()}}},
                                                        {"spans", std::move(spanList)}}})}}})}};
}
