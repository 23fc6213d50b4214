#include "common/di/common_config.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/camera_capability_service.h"
#include "common/services/device_utils.h"
#include "common/services/log_utils.h"
#include "common/telemetry/telemetry_manager.h"

ServiceLocator& configureCommonInjection(ServiceLocator& locator) {
    locator.registerLazySingletonIfNot<AppInfo>([] { return std::make_shared<AppInfo>(); });
    locator.registerLazySingletonIfNot<ITelemetryManager>(
        [] { return std::make_shared<TelemetryManager>(); });
    return locator;
}

CommonConfig& CommonConfig::instance() {
    static CommonConfig config;
    return config;
}

CommonConfig::CommonConfig()
    : CommonConfig(ServiceLocator::instance(), DeviceUtils::instance(),
                   CameraCapabilityService::instance()) {}

CommonConfig::CommonConfig(ServiceLocator& locator, DeviceUtils& device,
                           CameraCapabilityService& camera)
    : locator_(locator), device_(device), camera_(camera) {}

namespace {
QCoro::Task<void> commonConfigProbeCamera(CameraCapabilityService& camera) {
    co_await camera.hasCamera();
}
}  // namespace

QCoro::Task<void> CommonConfig::init() {
    configureCommonInjection(locator_);
    co_await locator_.get<AppInfo>()->init(device_, PackageInfo::current());
    // Not awaited: the QR scanner asks for the answer later.
    runGuarded(commonConfigProbeCamera(camera_), "camera probe");
}
