#include "initializer/app_initializer.h"
#include "initializer/master_data_syncs.h"

#include <QCameraDevice>
#include <QCoro/QCoroTask>
#include <QMediaDevices>

#include "common/clock.h"
#include "common/services/camera_capability_service.h"
#include "common/services/device_utils.h"

#include "common/di/common_config.h"
#include "common/di/service_locator.h"
#include "common/json.h"
#include "common/services/log_utils.h"
#include "common/services/logo_manager.h"
#include "common/services/secret_scrubber.h"
#include "common/session/sign_out_participants.h"
#include "common/telemetry/telemetry_manager.h"
#include "data/data_config.h"
#include "domain/domain_config.h"
#include "domain/sign_in_network_environment.h"
#include "initializer/app_di_config.h"
#include "initializer/device_id_preferences.h"
#include "network/network_config.h"
#include "network/rest_api_client.h"
#include "device_time_guard/device_time_guard.h"
#include "services/clock/server_clock_service.h"
#include "services/services_config.h"
#include "common/session/session_preferences.h"

namespace {

QCoro::Task<void> initializerNothingYet(const AppInitOptions&) {
    co_return;
}

// The common initialiser's camera probe, answering only after the event loop has turned: a
// probe that finishes inside the call that started it is read after it was released.
CameraCapabilityService& initializerCameraService() {
    static CameraCapabilityService service([]() -> QCoro::Task<int> {
        co_await Clock::instance().sleep(std::chrono::milliseconds(0));
        co_return int(QMediaDevices::videoInputs().size());
    });
    return service;
}

// Sends the red team-chat card; its own failure is of no consequence to the start-up.
void initializerSendFailureCard(const QString& message, const QString& stackTrace) {
    try {
        if (auto chat = ServiceLocator::instance().getOrNull<ErrorChatLog>()) {
            Json details = Json::object();
            details["stack_trace"] = stackTrace.toStdString();
            chat->sendError(QString::fromLatin1(AppInitializer::kFailureTitle), message, details);
        }
    } catch (...) {
    }
}

}  // namespace

std::vector<AppInitStep> AppInitializer::standardSteps() {
    return standardSteps(DataPaths::standard());
}

std::vector<AppInitStep> AppInitializer::standardSteps(const DataPaths& paths) {
    std::vector<AppInitStep> steps;
    steps.push_back({QStringLiteral("CommonConfig"), false, true, [paths](const AppInitOptions&) {
                         // The identity is read here, before the data step opens the
                         // preferences; a generated one must still reach them.
                         DeviceUtils::instance().setIdStore(devicePreferencesIdStore(paths));
                         static CommonConfig config(ServiceLocator::instance(),
                                                    DeviceUtils::instance(),
                                                    initializerCameraService());
                         return config.init();
                     }});
    steps.push_back({QStringLiteral("DataConfig"), false, true,
                     [paths](const AppInitOptions& o) { return DataConfig::init(o.initAdmin, paths); }});
    steps.push_back({QStringLiteral("AppDiConfig"), false, true,
                     [](const AppInitOptions&) { return AppDiConfig::init(); }});
    steps.push_back({QStringLiteral("NetworkConfig"), false, true,
                     [](const AppInitOptions&) {
                         // The client's re-authentication after an offline sign-in replays
                         // through the real sign-ins.
                         return NetworkConfig::init(std::make_shared<SignInNetworkEnvironment>());
                     }});
    steps.push_back({QStringLiteral("DomainConfig"), false, true,
                     [](const AppInitOptions&) -> QCoro::Task<void> {
                         DomainConfig::init();
                         registerMasterDataSyncs();
                         co_return;
                     }});
    // The background services, the developer console, the home package (which registers
    // nothing) and the device link join here as their modules land.
    // Only the main window's process runs the order queues and the clock check; the data
    // folder's lock keeps a second program on the same folder from running them too.
    steps.push_back({QStringLiteral("ServicesConfig"), true, false,
                     [paths](const AppInitOptions&) -> QCoro::Task<void> {
                         if (!ServicesConfig::init(paths.appSupportDir)) co_return;
                         ServerClockService::Environment clock;
                         clock.deviceTimezone = [] { return DeviceTimeGuard::instance().getDeviceTimezone(); };
                         clock.bootMarker = [] { return DeviceTimeGuard::instance().getBootMarker(); };
                         clock.monotonicTimeMs = [] {
                             return DeviceTimeGuard::instance().getMonotonicTimeMs();
                         };
                         clock.serverEpochMs = [](QString timezone) {
                             return serverClockFetchEpochMs(RestApiClient::instance(), std::move(timezone));
                         };
                         clock.preferences = ServiceLocator::instance().getOrNull<SessionPreferences>();
                         ServerClockService::install(std::move(clock));
                         co_return;
                     }});
    steps.push_back({QStringLiteral("LogConsoleConfig"), true, false, initializerNothingYet});
    steps.push_back({QStringLiteral("HomeConfig"), true, false, initializerNothingYet});
    steps.push_back({QStringLiteral("SocketManagerConfig"), true, false, initializerNothingYet});
    steps.push_back({QStringLiteral("LogoManager.preloadLogo"), false, false,
                     [](const AppInitOptions&) { return LogoManager::instance().preloadLogo(); }});
    return steps;
}

AppInitializer::AppInitializer() : AppInitializer(standardSteps()) {}

AppInitializer::AppInitializer(std::vector<AppInitStep> steps) : steps_(std::move(steps)) {}

QCoro::Task<AppInitOutcome> AppInitializer::init(AppInitOptions options) {
    AppInitOutcome outcome;
    for (const AppInitStep& step : steps_) {
        if (step.mainOnly && !options.fromMain) continue;
        std::exception_ptr failure;
        try {
            if (step.run) co_await step.run(options);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) continue;
        // No stack walk in this build: the step stands in for the trace.
        const QString trace = QStringLiteral("AppInitializer.init: ") + step.name;
        LogUtils::error(
            failure, trace,
            LogOptions{.extra = Json(kFailureTitle), .pushSentry = true, .show = false});
        outcome.completed = false;
        outcome.failedStep = step.name;
        outcome.error = SecretScrubber::scrub(exceptionText(failure));
        outcome.essentialFailed = step.essential;
        initializerSendFailureCard(outcome.error, trace);
        break;
    }
    co_return outcome;
}
