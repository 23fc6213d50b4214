#pragma once

#include <memory>

#include "engine/plugin_registrar.h"

namespace engine {
struct MethodCall;
class MethodResult;
}  // namespace engine

namespace device_time_guard {

// The name of the channel the application's clock guard calls.
inline constexpr const char* kDeviceTimeGuardChannel = "vn.norbix.zentil/device_time_guard";

// Answers the application's questions about the machine clock: whether Windows keeps it
// synchronised, the local offset from UTC, a monotonic counter and a marker of the current boot;
// and opens the date and time settings. Every answer is a success value or "not implemented":
// failures travel inside the values, so the application always gets something to show.
class HorlockPlugin : public engine::Plugin {
public:
    // Installs the channel handler on the registrar's messenger and hands the plug-in object to
    // the registrar, which keeps it for the life of the engine.
    static void RegisterWithRegistrar(engine::PluginRegistrar* registrar);

    HorlockPlugin() = default;
    ~HorlockPlugin() override = default;
    HorlockPlugin(const HorlockPlugin&) = delete;
    HorlockPlugin& operator=(const HorlockPlugin&) = delete;

    // Picks the operation by exact method name, ignores the arguments and answers once.
    void HandleMethodCall(const engine::MethodCall& call,
                          std::unique_ptr<engine::MethodResult> result);
};

}  // namespace device_time_guard
