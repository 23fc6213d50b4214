#pragma once

namespace engine {
class Engine;
}

namespace runner {

// Registers the program's plug-ins on the engine, in their fixed order, each under its name.
void registerPlugins(engine::Engine* engine);

}  // namespace runner
