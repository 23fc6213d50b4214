#pragma once

#include <QString>

#include <memory>

class FnbConfig;
namespace engine {
class Engine;
}
namespace QCoro {
template <typename T>
class Task;
}

// The application's two ways in. The main start-up runs guarded: whatever escapes it, then or
// later, is logged as "Uncaught exception" and reported to telemetry, and the application keeps
// running.
class AppRunner {
public:
    explicit AppRunner(std::shared_ptr<FnbConfig> config);

    // The main window: pre-initialisation, the modules, telemetry, the back-to-login action,
    // post-initialisation, the router and the sync list, then the root view. A start that cannot
    // go on shows why instead. Returns 0 (started).
    int run(engine::Engine* engine);
    // The customer display: the modules without the main window's, the stored user, its root.
    static int runSecondary(engine::Engine* engine);

    // The hooks the lower layers leave for the application: texts of the kit and of the
    // vocabulary, error toasts of the log, the device id and the telemetry's shop id in the
    // preferences, and the shell's dialogs for the session code. Idempotent.
    static void installShellHooks();

    // One main window per user: a start that finds another running hands it its app links (and
    // asks it to come forward) and ends; false then. Otherwise the links of this start and of the
    // later ones reach AppLinkHelper.
    static bool claimInstance(engine::Engine* engine);

private:
    QCoro::Task<void> startMain(engine::Engine* engine);

    std::shared_ptr<FnbConfig> config_;
};
