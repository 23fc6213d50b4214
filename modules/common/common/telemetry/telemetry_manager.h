#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "common/services/app_environment.h"

namespace QCoro {
template <typename T>
class Task;
}
class BatchSpanProcessor;
class Clock;
class OtlpTraceExporter;

// The error telemetry the container hands out.
class ITelemetryManager {
public:
    virtual ~ITelemetryManager() = default;
    virtual QCoro::Task<void> initSignoz() = 0;
    // An error already turned into text (what LogUtils reports); its type is "String".
    virtual QCoro::Task<void> captureException(QString error, QString stackTrace,
                                               std::optional<QString> extra = std::nullopt) = 0;
    virtual QCoro::Task<void> captureException(std::exception_ptr error, QString stackTrace,
                                               std::optional<QString> extra = std::nullopt) = 0;
    // Reports and flushes at once, so the span leaves before the process may end.
    virtual QCoro::Task<void> reportUnhandledError(std::exception_ptr error, QString stackTrace) = 0;
};

// One trace span "app.exception" per reported error, exported over OTLP/HTTP to the collector of
// the current environment (deployment settings "telemetry_endpoint_production",
// "telemetry_endpoint_development" and the ingestion keys "telemetry_key_production",
// "telemetry_key_development"). The texts it sends are scrubbed of secrets. It never throws:
// without a collector or with an unreachable one, spans are lost and nothing else happens.
class TelemetryManager : public ITelemetryManager,
                         public std::enable_shared_from_this<TelemetryManager> {
public:
    struct Hooks {
        // The signed-in shop's id (the "shopId" preference); none when signed out.
        std::function<std::optional<QString>()> shopId;
        // The user's last actions, oldest first (the activity trail by default).
        std::function<QStringList()> steps;
        // The clock of span times and of the batch timer (Clock::instance() when null).
        Clock* clock = nullptr;
    };

    TelemetryManager();
    explicit TelemetryManager(Hooks hooks);
    ~TelemetryManager() override;

    void setShopIdProvider(std::function<std::optional<QString>()> shopId);

    QCoro::Task<void> initSignoz() override;
    QCoro::Task<void> captureException(QString error, QString stackTrace,
                                       std::optional<QString> extra = std::nullopt) override;
    QCoro::Task<void> captureException(std::exception_ptr error, QString stackTrace,
                                       std::optional<QString> extra = std::nullopt) override;
    QCoro::Task<void> reportUnhandledError(std::exception_ptr error, QString stackTrace) override;

    // Flushes what is waiting (tests and the end of the program).
    QCoro::Task<void> flush();

    bool isStarted() const { return bool(processor_); }
    bool hasEnvironmentListener() const { return listenerInstalled_; }
    QUrl endpoint() const;

    static constexpr const char* kServiceName = "zentil_aio";
    static constexpr const char* kSource = "Fnb";

private:
    void registerEnvironmentListener();
    void start();
    QCoro::Task<void> shutdownTracerProvider();
    QCoro::Task<void> report(QString errorText, QString errorType, QString stackTrace,
                             std::optional<QString> extra, bool flushNow);
    Clock& clock() const;

    Hooks hooks_;
    std::shared_ptr<OtlpTraceExporter> exporter_;
    std::shared_ptr<BatchSpanProcessor> processor_;
    bool listenerInstalled_ = false;
};

// The static entry the application calls; it goes to the container's ITelemetryManager and does
// nothing when none is registered.
class TelemetryHelper {
public:
    static QCoro::Task<void> initSignoz();
    static QCoro::Task<void> captureException(QString error, std::optional<QString> extra,
                                              QString stackTrace);
    static QCoro::Task<void> reportUnhandledError(std::exception_ptr error, QString stackTrace);
};

// The run-time type name of a thrown value ("std::runtime_error", "ErrorHandler", ...).
QString exceptionTypeName(std::exception_ptr error);
// The text form of a thrown value (what() of a standard exception).
QString exceptionText(std::exception_ptr error);
