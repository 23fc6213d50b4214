#pragma once

#include <memory>

#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"
#include "monitor_list.h"
#include "secondary_display_window.h"

namespace vespane {

// The second-display plug-in on the main engine: serves "dual_display" (the monitors, opening and
// stopping the customer display, relaying its updates) and owns the customer-display window
// object from the first open until a stop or its own end.
class VespanePlugin : public engine::Plugin {
public:
    static constexpr const char* kChannelName = "dual_display";

    static void registerWithRegistrar(engine::PluginRegistrar* registrar);
    // A plug-in on `messenger` with the given monitors and engine factory (tests).
    VespanePlugin(engine::BinaryMessenger* messenger, MonitorSource monitors, SecondaryEngineFactory factory);
    ~VespanePlugin() override;

    SecondaryDisplayWindow* secondaryWindow() const { return secondaryWindow_.get(); }

private:
    void handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);

    std::unique_ptr<engine::MethodChannel> channel_;
    MonitorSource monitors_;
    SecondaryEngineFactory factory_;
    std::unique_ptr<SecondaryDisplayWindow> secondaryWindow_;
};

}  // namespace vespane
