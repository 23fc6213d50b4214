#include "horlock_plugin.h"

#include <string>

#include "boot_marker_cache.h"
#include "device_time_readings.h"
#include "engine/encodable_value.h"
#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "engine/method_result.h"

namespace device_time_guard {

void HorlockPlugin::RegisterWithRegistrar(engine::PluginRegistrar* registrar) {
    auto channel =
        std::make_unique<engine::MethodChannel>(registrar->messenger(), kDeviceTimeGuardChannel);
    auto plugin = std::make_unique<HorlockPlugin>();
    // The registrar keeps the plug-in as long as the engine keeps the handler.
    channel->setMethodCallHandler(
        [pluginPointer = plugin.get()](const engine::MethodCall& call,
                                       std::unique_ptr<engine::MethodResult> result) {
            pluginPointer->HandleMethodCall(call, std::move(result));
        });
    registrar->addPlugin(std::move(plugin));
}

void HorlockPlugin::HandleMethodCall(const engine::MethodCall& call,
                                     std::unique_ptr<engine::MethodResult> result) {
    const std::string& method = call.method;
    if (method == "checkStatus") {
        const AutoTimeStatus status = readAutoTimeStatus();
        result->success(engine::EncodableMap{
            {"autoTimeStatus", status.autoTimeStatus},
            {"platform", "windows"},
            {"diagnosticMessage", status.diagnosticMessage},
        });
    } else if (method == "openDateTimeSettings") {
        result->success(openDateTimeSettings());
    } else if (method == "getDeviceTimezone") {
        const std::optional<std::string> zone = readDeviceTimezone();
        result->success(zone ? engine::EncodableValue(*zone) : engine::EncodableValue());
    } else if (method == "getMonotonicTimeMs") {
        result->success(engine::EncodableValue(readMonotonicTimeMs()));
    } else if (method == "getBootMarker") {
        result->success(engine::EncodableValue(processBootMarker()));
    } else {
        result->notImplemented();
    }
}

}  // namespace device_time_guard
