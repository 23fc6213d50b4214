#include "common/telemetry/telemetry_manager.h"

#include <QCoro/QCoroTask>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "common/clock.h"
#include "common/deployment_settings.h"
#include "common/di/service_locator.h"
#include "common/services/activity_tracker.h"
#include "common/services/secret_scrubber.h"
#include "common/telemetry/batch_span_processor.h"
#include "common/telemetry/otlp_trace_exporter.h"

QString exceptionTypeName(std::exception_ptr error) {
    if (!error) return QStringLiteral("Null");
    const std::type_info* type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        type = abi::__cxa_current_exception_type();
    }
    if (!type) return QStringLiteral("Unknown");
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type->name());
    std::free(demangled);
    return name;
}

QString exceptionText(std::exception_ptr error) {
    if (!error) return QStringLiteral("null");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& s) {
        return s;
    } catch (...) {
        return QStringLiteral("Instance of '%1'").arg(exceptionTypeName(error));
    }
}

TelemetryManager::TelemetryManager() : TelemetryManager(Hooks{}) {}

TelemetryManager::TelemetryManager(Hooks hooks) : hooks_(std::move(hooks)) {}

TelemetryManager::~TelemetryManager() = default;

void TelemetryManager::setShopIdProvider(std::function<std::optional<QString>()> shopId) {
    hooks_.shopId = std::move(shopId);
}

Clock& TelemetryManager::clock() const { return hooks_.clock ? *hooks_.clock : Clock::instance(); }

QUrl TelemetryManager::endpoint() const {
    return exporter_ ? exporter_->config().endpoint : QUrl();
}

void TelemetryManager::registerEnvironmentListener() {
    if (listenerInstalled_) return;
    listenerInstalled_ = true;
    std::weak_ptr<TelemetryManager> weak = weak_from_this();
    CommonValue::setOnEnvironmentChanged([weak](AppEnvironment, AppEnvironment) {
        if (auto self = weak.lock()) {
            // Not awaited: the listener is called from a plain setter.
            [](std::shared_ptr<TelemetryManager> manager) -> QCoro::Task<void> {
                co_await manager->shutdownTracerProvider();
            }(self);
        }
    });
}

void TelemetryManager::start() {
    if (processor_) return;
    const AppEnvironment environment = CommonValue::currentEnvironment();
    const bool development = environment == AppEnvironment::dev;
    const DeploymentSettings& settings = DeploymentSettings::instance();
    const QString collector = settings.value(development ? QStringLiteral("telemetry_endpoint_development")
                                                         : QStringLiteral("telemetry_endpoint_production"));
    const QString key = settings.value(development ? QStringLiteral("telemetry_key_development")
                                                   : QStringLiteral("telemetry_key_production"));
    OtlpTraceExporter::Config config;
    config.endpoint = OtlpTraceExporter::tracesEndpoint(collector);
    if (config.endpoint.isEmpty()) return;  // no collector configured: nothing to export to
    if (!key.isEmpty()) {
        config.headers.append({QByteArrayLiteral("Authorization"), "Basic " + key.toUtf8()});
        config.headers.append({QByteArrayLiteral("signoz-ingestion-key"), key.toUtf8()});
    }
    config.resource = {{QStringLiteral("service.name"), QString::fromLatin1(kServiceName)},
                       {QStringLiteral("deployment.environment"), appEnvironmentName(environment)}};
    exporter_ = std::make_shared<OtlpTraceExporter>(std::move(config));
    processor_ = BatchSpanProcessor::create(exporter_, clock(), BatchSpanProcessor::Limits{});
}

QCoro::Task<void> TelemetryManager::initSignoz() {
    try {
        registerEnvironmentListener();
        start();
    } catch (...) {
    }
    co_return;
}

QCoro::Task<void> TelemetryManager::shutdownTracerProvider() {
    auto processor = std::move(processor_);
    exporter_.reset();
    if (!processor) co_return;
    try {
        co_await processor->shutdown();
    } catch (...) {
    }
}

QCoro::Task<void> TelemetryManager::captureException(QString error, QString stackTrace,
                                                     std::optional<QString> extra) {
    co_await report(std::move(error), QStringLiteral("String"), std::move(stackTrace),
                    std::move(extra), false);
}

QCoro::Task<void> TelemetryManager::captureException(std::exception_ptr error, QString stackTrace,
                                                     std::optional<QString> extra) {
    co_await report(exceptionText(error), exceptionTypeName(error), std::move(stackTrace),
                    std::move(extra), false);
}

QCoro::Task<void> TelemetryManager::reportUnhandledError(std::exception_ptr error,
                                                         QString stackTrace) {
    co_await report(exceptionText(error), exceptionTypeName(error), std::move(stackTrace),
                    std::nullopt, true);
}

QCoro::Task<void> TelemetryManager::flush() {
    if (auto processor = processor_) {
        try {
            co_await processor->forceFlush();
        } catch (...) {
        }
    }
}

QCoro::Task<void> TelemetryManager::report(QString errorText, QString errorType, QString stackTrace,
                                           std::optional<QString> extra, bool flushNow) {
    // Keeps this manager alive while the flush below runs, when it is shared.
    auto keepAlive = weak_from_this().lock();
    std::shared_ptr<BatchSpanProcessor> processor;
    try {
        if (!processor_) start();
        processor = processor_;
        if (!processor) co_return;

        const QString message = SecretScrubber::scrub(errorText);
        const QString stack = SecretScrubber::scrub(stackTrace);
        const QStringList steps =
            hooks_.steps ? hooks_.steps() : ActivityTracker::instance().getLogs();
        Json stepsJson = Json::array();
        for (const QString& step : steps) stepsJson.push_back(SecretScrubber::scrub(step).toStdString());

        const qint64 now = clock().nowMs() * 1'000'000;
        TelemetrySpan span = TelemetrySpan::create(QStringLiteral("app.exception"), now);
        span.attributes.append({QStringLiteral("source"), QString::fromLatin1(kSource)});
        span.attributes.append({QStringLiteral("steps"), QString::fromStdString(stepsJson.dump())});
        if (hooks_.shopId) {
            if (const auto shop = hooks_.shopId(); shop && !shop->isEmpty()) {
                span.attributes.append({QStringLiteral("shop.id"), *shop});
            }
        }
        span.attributes.append({QStringLiteral("error.type"), errorType});
        if (extra) span.attributes.append({QStringLiteral("error.extra"), SecretScrubber::scrub(*extra)});
        span.statusCode = TelemetrySpan::statusError;
        span.statusMessage = message;
        span.events.append({QStringLiteral("exception"), now,
                            {{QStringLiteral("exception.type"), errorType},
                             {QStringLiteral("exception.message"), message},
                             {QStringLiteral("exception.stacktrace"), stack}}});
        span.events.append({QStringLiteral("error.captured"), now,
                            {{QStringLiteral("error.message"), message},
                             {QStringLiteral("error.stack_trace"), stack}}});
        span.endTimeUnixNano = now;
        processor->onEnd(std::move(span));
    } catch (...) {
        co_return;
    }
    if (flushNow) {
        try {
            co_await processor->forceFlush();
        } catch (...) {
        }
    }
}

namespace {
std::shared_ptr<ITelemetryManager> telemetryHelperManager() {
    try {
        return ServiceLocator::instance().getOrNull<ITelemetryManager>();
    } catch (...) {
        return nullptr;  // telemetry never raises, not even a failing registration
    }
}
}  // namespace

QCoro::Task<void> TelemetryHelper::initSignoz() {
    if (auto manager = telemetryHelperManager()) co_await manager->initSignoz();
}

QCoro::Task<void> TelemetryHelper::captureException(QString error, std::optional<QString> extra,
                                                    QString stackTrace) {
    if (auto manager = telemetryHelperManager()) {
        co_await manager->captureException(std::move(error), std::move(stackTrace), std::move(extra));
    }
}

QCoro::Task<void> TelemetryHelper::reportUnhandledError(std::exception_ptr error, QString stackTrace) {
    if (auto manager = telemetryHelperManager()) {
        co_await manager->reportUnhandledError(std::move(error), std::move(stackTrace));
    }
}
