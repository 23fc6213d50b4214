#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "engine/encodable_value.h"
#include "engine/engine_project.h"
#include "monitor_list.h"

namespace engine {
class BinaryMessenger;
class MethodChannel;
}  // namespace engine

namespace vespane {

// The customer display's engine instance with its window on one monitor. The standard host runs
// the engine in a child process of this program (its own singletons, texts and locale; it ends
// when this process goes); tests give a host over a messenger pair.
class SecondaryEngineHost {
public:
    virtual ~SecondaryEngineHost() = default;
    // The native side of the engine's registrar "DualDisplaySecondaryBridge".
    virtual engine::BinaryMessenger* messenger() = 0;
    // Called (from the event loop) when the window was closed or the engine ended from outside.
    virtual void setClosedFromOutside(std::function<void()> callback) = 0;
};

// Makes a host on `monitor`, or none with the reason in `error`.
using SecondaryEngineFactory =
    std::function<std::unique_ptr<SecondaryEngineHost>(const MonitorEntry& monitor, QString* error)>;

// The project the display's engine starts on: the application module of the program's own
// folder at its entry point "secondaryDisplayMain". Code is only ever loaded from an absolute
// program folder: an empty or relative one (the program's path could not be read) gives none,
// never the current directory.
std::optional<engine::EngineProject> secondaryEngineProject(const QString& programFolder,
                                                            double mainDisplayDensity, QString* error);
SecondaryEngineFactory childProcessEngineFactory();

// The plug-in's holder of one customer-display window: open (window, engine and
// "primary_channel" present) or closed (none of them).
class SecondaryDisplayWindow {
public:
    static constexpr const char* kRegistrarName = "DualDisplaySecondaryBridge";
    static constexpr const char* kWindowTitle = "Zentil Secondary Display";

    SecondaryDisplayWindow(const engine::MethodChannel* mainChannel, MonitorSource monitors,
                           SecondaryEngineFactory factory);
    ~SecondaryDisplayWindow();

    // Closes what it holds, then opens on the monitor of that id and sends the display its
    // settings. False with the reason in `error`, leaving nothing open.
    bool open(int32_t displayId, const engine::EncodableValue& config, std::string* error);
    void close();
    bool isOpen() const { return host_ != nullptr; }
    bool hasPrimaryChannel() const { return primaryChannel_ != nullptr; }
    // Relays an update to the display; nothing when closed.
    void relay(const std::string& method, const engine::EncodableValue* arguments);
    int opens() const { return opens_; }

private:
    void closedFromOutside();

    const engine::MethodChannel* mainChannel_;
    MonitorSource monitors_;
    SecondaryEngineFactory factory_;
    std::unique_ptr<SecondaryEngineHost> host_;
    std::unique_ptr<engine::MethodChannel> primaryChannel_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int opens_ = 0;
};

}  // namespace vespane
