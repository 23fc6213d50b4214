#include "common/services/log_utils.h"

#include <QCoro/QCoroTask>
#include <QDebug>

#include <mutex>

#include "common/services/secret_scrubber.h"
#include "common/telemetry/telemetry_manager.h"

namespace {
struct LogUtilsHooks {
    LogUtils::FailureInspector inspector;
    LogUtils::ConsoleSink console;
    LogUtils::ToastSink toast;
    LogUtils::PrintSink print;
};
LogUtilsHooks& logUtilsHooks() {
    static LogUtilsHooks hooks;
    return hooks;
}

std::optional<ServerFailureInfo> logUtilsFailure(std::exception_ptr error) {
    const auto& inspect = logUtilsHooks().inspector;
    if (!inspect || !error) return std::nullopt;
    try {
        return inspect(error);
    } catch (...) {
        return std::nullopt;
    }
}

void logUtilsPrint(const QString& line) {
    if (const auto& print = logUtilsHooks().print) {
        print(line);
    } else {
        qDebug().noquote() << line;
    }
}

QString logUtilsExtraText(const Json& extra) {
    if (extra.is_string()) return QString::fromStdString(extra.get<std::string>());
    return QString::fromStdString(extra.dump());
}

// Not awaited: telemetry leaves in the background and never throws into the caller.
QCoro::Task<void> logUtilsPushSentry(QString text, std::optional<QString> extra, QString stack) {
    try {
        co_await TelemetryHelper::captureException(std::move(text), std::move(extra), std::move(stack));
    } catch (...) {
    }
}
}  // namespace

QString LogUtils::withLogColor(const QString& message) {
    return QStringLiteral("\x1b[35m") + message + QStringLiteral("\x1b[0m");
}

QString LogUtils::getMessage(std::exception_ptr error) {
    if (const auto failure = logUtilsFailure(error); failure && failure->isShow) return failure->message;
    return exceptionText(error);
}

QString LogUtils::reportText(std::exception_ptr error) {
    if (const auto failure = logUtilsFailure(error)) {
        return QStringLiteral("Status code: ") + QString::number(failure->errorCode) +
               QStringLiteral("\nMessage: ") + failure->message + QStringLiteral("\nError: ") +
               failure->underlying;
    }
    return exceptionText(error);
}

void LogUtils::error(std::exception_ptr error, const QString& stackTrace, Options options) {
    errorImpl(error, stackTrace, std::move(options));
}

void LogUtils::error(const QString& error, const QString& stackTrace, Options options) {
    errorImpl(std::make_exception_ptr(error), stackTrace, std::move(options));
}

void LogUtils::errorImpl(std::exception_ptr error, const QString& stackTrace, Options options) {
    const QString stack = SecretScrubber::scrub(stackTrace);
    if (options.pushSentry) {
        std::optional<QString> extra;
        if (options.extra && !options.extra->is_null()) {
            extra = SecretScrubber::scrub(logUtilsExtraText(SecretScrubber::scrubJson(*options.extra)));
        }
        logUtilsPushSentry(SecretScrubber::scrub(reportText(error)), std::move(extra), stack);
    }
    const QString message = SecretScrubber::scrub(getMessage(error));
    logUtilsPrint(withLogColor(message));
    if (!stack.isEmpty()) logUtilsPrint(stack);
    if (const auto& console = logUtilsHooks().console) console(message, stack);
    if (options.show) {
        const auto failure = logUtilsFailure(error);
        const bool fitToShow = !failure || failure->isShow;
        if (fitToShow) {
            if (const auto& toast = logUtilsHooks().toast) toast(message);
        }
    }
}

void LogUtils::setFailureInspector(FailureInspector inspector) {
    logUtilsHooks().inspector = std::move(inspector);
}
void LogUtils::setConsoleSink(ConsoleSink sink) { logUtilsHooks().console = std::move(sink); }
void LogUtils::setToastSink(ToastSink sink) { logUtilsHooks().toast = std::move(sink); }
void LogUtils::setPrintSink(PrintSink sink) { logUtilsHooks().print = std::move(sink); }

QString Log::debugLine(const QString& message) { return QStringLiteral("💡 ") + message; }
QString Log::errorLine(const QString& message) { return QStringLiteral("💢 ") + message; }

void Log::d(const QString& message, const QString& name) {
    if constexpr (!enabled()) return;
    const QString line = SecretScrubber::scrub(debugLine(message));
    logUtilsPrint(name.isEmpty() ? line : QLatin1Char('[') + name + QStringLiteral("] ") + line);
}

void Log::e(const QString& message, const QString& name) {
    if constexpr (!enabled()) return;
    const QString line = SecretScrubber::scrub(errorLine(message));
    logUtilsPrint(name.isEmpty() ? line : QLatin1Char('[') + name + QStringLiteral("] ") + line);
}

void reportUncaught(std::exception_ptr error, const char* where) {
    try {
        const QString place = where ? QStringLiteral(" in ") + QString::fromUtf8(where) : QString();
        logUtilsPrint(LogUtils::withLogColor(QStringLiteral("Uncaught exception") + place + QStringLiteral(": ") +
                                             SecretScrubber::scrub(exceptionText(error))));
        [](std::exception_ptr e) -> QCoro::Task<void> {
            try {
                co_await TelemetryHelper::reportUnhandledError(e, QString());
            } catch (...) {
            }
        }(error);
    } catch (...) {
    }
}

void runGuarded(QCoro::Task<void> task, const char* where) {
    [](QCoro::Task<void> t, const char* w) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (...) {
            reportUncaught(std::current_exception(), w);
        }
    }(std::move(task), where);
}
