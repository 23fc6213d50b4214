#include "engine/plugin_registrar.h"

#include "engine/engine.h"

namespace engine {

PluginRegistrar::PluginRegistrar(Engine* engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

PluginRegistrar::~PluginRegistrar() {
    // Newest first, so a plug-in added later may rely on an earlier one while it shuts down.
    while (!plugins_.empty()) plugins_.pop_back();
}

BinaryMessenger* PluginRegistrar::messenger() const {
    return engine_->messenger();
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin) {
    if (plugin) plugins_.push_back(std::move(plugin));
}

}  // namespace engine
