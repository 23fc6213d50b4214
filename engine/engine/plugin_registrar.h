#pragma once

#include <memory>
#include <string>
#include <vector>

// The opaque handle a plug-in library's C export receives.
typedef struct ZentilPluginRegistrar* ZentilPluginRegistrarRef;

namespace engine {

class BinaryMessenger;
class Engine;

// Base of every plug-in object; the registrar owns it until the engine goes.
class Plugin {
public:
    virtual ~Plugin() = default;
};

// One per plug-in name on an engine: the plug-in's messenger and the owner of its objects.
class PluginRegistrar {
public:
    PluginRegistrar(Engine* engine, std::string name);
    ~PluginRegistrar();
    PluginRegistrar(const PluginRegistrar&) = delete;
    PluginRegistrar& operator=(const PluginRegistrar&) = delete;

    const std::string& name() const { return name_; }
    BinaryMessenger* messenger() const;
    Engine* engine() const { return engine_; }
    void addPlugin(std::unique_ptr<Plugin> plugin);

    // The C handle and back.
    ZentilPluginRegistrarRef handle() { return reinterpret_cast<ZentilPluginRegistrarRef>(this); }
    static PluginRegistrar* fromHandle(ZentilPluginRegistrarRef ref) {
        return reinterpret_cast<PluginRegistrar*>(ref);
    }

private:
    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace engine

#if defined(_WIN32)
#define ZENTIL_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define ZENTIL_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif
