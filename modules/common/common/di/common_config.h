#pragma once

class AppInfo;
class CameraCapabilityService;
class DeviceUtils;
class ServiceLocator;

namespace QCoro {
template <typename T>
class Task;
}

// The common module's container registrations: a lazily made AppInfo (empty device-info map)
// and a lazily made telemetry manager under ITelemetryManager. Registrations already present are
// kept, so a second run changes nothing. Returns the container.
ServiceLocator& configureCommonInjection(ServiceLocator& locator);

// The common module's initialiser, the first of all module initialisers: registers, fills the
// application identity, and starts the camera probe without waiting for it.
class CommonConfig {
public:
    static CommonConfig& instance();
    CommonConfig();
    CommonConfig(ServiceLocator& locator, DeviceUtils& device, CameraCapabilityService& camera);

    // A failure of AppInfo.init propagates to the caller (start-up logs it and goes on).
    QCoro::Task<void> init();

private:
    ServiceLocator& locator_;
    DeviceUtils& device_;
    CameraCapabilityService& camera_;
};
