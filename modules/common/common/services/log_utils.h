#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>

#include "common/json.h"

namespace QCoro {
template <typename T>
class Task;
}

// What LogUtils needs to know of a failed server call (the network module's ErrorHandler): its
// code, its message, whether the message is fit for the user, and the underlying error's text.
struct ServerFailureInfo {
    qint64 errorCode = 0;
    QString message;
    bool isShow = true;
    QString underlying;
};

// What a catch block calls. One call prints the error to the debug console, adds it to the
// in-app developer console, shows it as an error toast (unless `show` is false or the failure is
// not fit for the user) and, with `pushSentry`, reports it to telemetry. Every text it lets out
// is scrubbed of secrets. The developer console, the toast and the recognition of server
// failures are installed by the modules that own them.
struct LogOptions {
    std::optional<Json> extra;  // passed on to telemetry as text
    bool pushSentry = false;
    bool show = true;
};

class LogUtils {
public:
    using Options = LogOptions;

    static void error(std::exception_ptr error, const QString& stackTrace = {}, LogOptions options = LogOptions());
    // A plain text error.
    static void error(const QString& error, const QString& stackTrace = {}, LogOptions options = LogOptions());

    // The failure's message for a failed server call fit to show; else the error's text form.
    static QString getMessage(std::exception_ptr error);
    // The report text for telemetry: for a failed server call "Status code: ...\nMessage: ...\n
    // Error: ...", else the error's text form.
    static QString reportText(std::exception_ptr error);

    // ESC "[35m" + message + ESC "[0m".
    static QString withLogColor(const QString& message);

    // --- installed by other modules ---
    using FailureInspector = std::function<std::optional<ServerFailureInfo>(std::exception_ptr)>;
    static void setFailureInspector(FailureInspector inspector);
    // The developer console's error list (LogConsole.error).
    using ConsoleSink = std::function<void(const QString& message, const QString& stackTrace)>;
    static void setConsoleSink(ConsoleSink sink);
    // The error toast (ViewUtils.showToastError).
    using ToastSink = std::function<void(const QString& message)>;
    static void setToastSink(ToastSink sink);
    // Where debug-console lines go (qDebug by default; tests capture them).
    using PrintSink = std::function<void(const QString& line)>;
    static void setPrintSink(PrintSink sink);

private:
    static void errorImpl(std::exception_ptr error, const QString& stackTrace, Options options);
};

// Debug lines for developers ("💡 " + message, "💢 " + message); nothing in release builds.
class Log {
public:
    static void d(const QString& message, const QString& name = {});
    static void e(const QString& message, const QString& name = {});
    static QString debugLine(const QString& message);
    static QString errorLine(const QString& message);
    static constexpr bool enabled() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
};

// The boundary of a coroutine that nobody awaits (a slot, a timer callback, a fire-and-forget
// root): an error that escapes it is logged as "Uncaught exception" and reported to telemetry
// with an immediate flush, instead of vanishing or reaching the event loop.
void runGuarded(QCoro::Task<void> task, const char* where = nullptr);
// Logs and reports an error that escaped to a boundary.
void reportUncaught(std::exception_ptr error, const char* where = nullptr);
