#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}
struct DataPaths;

struct AppInitOptions {
    // The main window's start-up (also the background context): registers the developer
    // console, the home package and the device link too.
    bool fromMain = true;
    // Opens the administrator data of the store.
    bool initAdmin = true;
};

// One step of the module initialisation.
struct AppInitStep {
    QString name;
    bool mainOnly = false;
    // Without this step the application cannot work at all (its store, its network client, its
    // container); the start-up then stops with a clear screen instead of failing piecemeal.
    bool essential = false;
    std::function<QCoro::Task<void>(const AppInitOptions&)> run;
};

// How the initialisation ended.
struct AppInitOutcome {
    bool completed = true;
    QString failedStep;  // empty when completed
    QString error;       // the failure's text (secrets scrubbed)
    bool essentialFailed = false;

    bool canStart() const { return !essentialFailed; }
};

// Initialises the modules one after the other in a fixed order. The first step that throws ends
// the sequence (the later steps are skipped); the failure is logged and reported to telemetry
// and to the team chat as "AppInitializer Failed", and init still completes: its outcome says
// which step failed and whether it was essential.
class AppInitializer {
public:
    // The steps in their order: CommonConfig, DataConfig, AppDiConfig, NetworkConfig,
    // DomainConfig, ServicesConfig, then for the main entry LogConsoleConfig, HomeConfig,
    // SocketManagerConfig; last the shop logo. Steps of modules that are not built yet do
    // nothing. The first five are essential. The data step opens its files in `paths` (the
    // standard folders unless given), and the device identity is kept there from the first step.
    static std::vector<AppInitStep> standardSteps();
    static std::vector<AppInitStep> standardSteps(const DataPaths& paths);

    AppInitializer();
    explicit AppInitializer(std::vector<AppInitStep> steps);

    const std::vector<AppInitStep>& steps() const { return steps_; }
    QCoro::Task<AppInitOutcome> init(AppInitOptions options = {});

    static constexpr const char* kFailureTitle = "AppInitializer Failed";

private:
    std::vector<AppInitStep> steps_;
};
