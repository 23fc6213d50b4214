#include "vespane_plugin.h"

#include <variant>

namespace vespane {
namespace {

bool isRelayedUpdate(const std::string& method) {
    return method == "onUpdateOrder" || method == "onChangeDualMode" || method == "onChangeQrData" ||
           method == "onChangeCommission" || method == "onChangePaymentPrepaidCardState";
}

engine::EncodableValue monitorMaps(const std::vector<MonitorEntry>& list) {
    engine::EncodableList out;
    for (const MonitorEntry& m : list) {
        engine::EncodableMap entry;
        entry.emplace(engine::EncodableValue("displayId"), engine::EncodableValue(int32_t(m.id)));
        entry.emplace(engine::EncodableValue("name"), engine::EncodableValue(m.name));
        entry.emplace(engine::EncodableValue("width"), engine::EncodableValue(int32_t(m.bounds.width())));
        entry.emplace(engine::EncodableValue("height"), engine::EncodableValue(int32_t(m.bounds.height())));
        out.emplace_back(std::move(entry));
    }
    return engine::EncodableValue(std::move(out));
}

}  // namespace

void VespanePlugin::registerWithRegistrar(engine::PluginRegistrar* registrar) {
    registrar->addPlugin(
        std::make_unique<VespanePlugin>(registrar->messenger(), &systemMonitors, childProcessEngineFactory()));
}

VespanePlugin::VespanePlugin(engine::BinaryMessenger* messenger, MonitorSource monitors,
                             SecondaryEngineFactory factory)
    : channel_(std::make_unique<engine::MethodChannel>(messenger, kChannelName)),
      monitors_(std::move(monitors)),
      factory_(std::move(factory)) {
    channel_->setMethodCallHandler(
        [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
            handle(call, std::move(result));
        });
}

VespanePlugin::~VespanePlugin() {
    secondaryWindow_.reset();
    channel_->setMethodCallHandler({});
}

void VespanePlugin::handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    const std::string& method = call.method;
    if (method == "getDisplays") {
        result->success(monitorMaps(sortMonitors(monitors_ ? monitors_() : std::vector<MonitorEntry>{})));
        return;
    }
    if (method == "showSecondaryDisplay") {
        const auto* args = std::get_if<engine::EncodableMap>(&call.arguments);
        if (!args) {
            result->error("INVALID_ARGUMENTS", "Arguments must be a map");
            return;
        }
        const auto id = args->find(engine::EncodableValue("displayId"));
        // Only a 32-bit int: a 64-bit one, a text or a negative number names no monitor.
        const int32_t* displayId = id == args->end() ? nullptr : std::get_if<int32_t>(&id->second);
        if (!displayId || *displayId < 0) {
            result->error("INVALID_ARGUMENTS", "Display ID is null");
            return;
        }
        const auto config = args->find(engine::EncodableValue("config"));
        const engine::EncodableValue settings =
            config == args->end() ? engine::EncodableValue(engine::EncodableMap{}) : config->second;
        if (!secondaryWindow_) {
            secondaryWindow_ = std::make_unique<SecondaryDisplayWindow>(channel_.get(), monitors_, factory_);
        }
        std::string error;
        if (secondaryWindow_->open(*displayId, settings, &error)) {
            result->success(engine::EncodableValue(true));
        } else {
            result->error("SHOW_SECONDARY_FAILED", error.empty() ? "Can't show secondary display" : error);
        }
        return;
    }
    if (method == "stopSecondaryDisplay") {
        secondaryWindow_.reset();
        result->success(engine::EncodableValue(true));
        return;
    }
    if (isRelayedUpdate(method)) {
        if (secondaryWindow_) secondaryWindow_->relay(method, call.arguments.isNull() ? nullptr : &call.arguments);
        result->success(engine::EncodableValue(secondaryWindow_ != nullptr));
        return;
    }
    result->notImplemented();
}

}  // namespace vespane
