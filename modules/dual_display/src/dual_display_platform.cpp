#include "dual_display/dual_display_platform.h"

#include <QCoro/QCoroTask>

#include "common/completer.h"
#include "common/utils/parse_utils.h"
#include "data/entities/display/dual_display_setting_dto.h"
#include "dual_display/encodable_json.h"
#include "engine/method_channel.h"

namespace {

std::shared_ptr<DualDisplayPlatform>& platformSlot() {
    static std::shared_ptr<DualDisplayPlatform> platform;
    return platform;
}

bool isPrimaryAction(const std::string& method) {
    static const char* const kPrimaryActions[] = {
        "onInitDualDisplayPage", "onUpdateOrder",      "onChangeDualMode",
        "onChangeQrData",        "onChangeCommission", "onChangePaymentPrepaidCardState"};
    for (const char* name : kPrimaryActions) {
        if (method == name) return true;
    }
    return false;
}

}  // namespace

DualDisplayPlatform& DualDisplayPlatform::instance() {
    auto& slot = platformSlot();
    if (!slot) slot = std::make_shared<MethodChannelDualDisplay>(nullptr);
    return *slot;
}

void DualDisplayPlatform::setInstance(std::shared_ptr<DualDisplayPlatform> platform) {
    platformSlot() = std::move(platform);
}

MethodChannelDualDisplay::MethodChannelDualDisplay(engine::BinaryMessenger* messenger)
    : messenger_(messenger) {}

MethodChannelDualDisplay::~MethodChannelDualDisplay() {
    // The handlers hold weak references to this object's state; uninstalling keeps the
    // messenger from calling into a platform that is gone.
    if (!messenger_) return;
    if (secondaryEventHandler_) engine::MethodChannel(messenger_, kMethodChannel).setMethodCallHandler({});
    if (primaryActionHandler_) engine::MethodChannel(messenger_, kPrimaryChannel).setMethodCallHandler({});
}

QCoro::Task<Json> MethodChannelDualDisplay::call(const char* channel, const QString& method,
                                                 Json arguments) {
    if (!messenger_) throw DualDisplayPlatformError("UNAVAILABLE", "no customer display channel");
    Completer<engine::MethodEnvelope> answer;
    engine::MethodChannel(messenger_, channel)
        .invokeMethod(method.toStdString(),
                      arguments.is_null() ? engine::EncodableValue()
                                          : EncodableJson::toEncodable(arguments),
                      [answer](const engine::MethodEnvelope& envelope) mutable {
                          answer.tryComplete(envelope);
                      });
    const engine::MethodEnvelope envelope = co_await answer.future();
    switch (envelope.kind) {
        case engine::MethodEnvelope::Kind::success:
            co_return EncodableJson::toJson(envelope.value);
        case engine::MethodEnvelope::Kind::error:
            throw DualDisplayPlatformError(envelope.errorCode, envelope.errorMessage.value_or(""));
        case engine::MethodEnvelope::Kind::notImplemented:
            break;
    }
    throw DualDisplayPlatformError("NOT_IMPLEMENTED", method.toStdString() + " is not answered");
}

QCoro::Task<std::vector<DisplayDto>> MethodChannelDualDisplay::getDisplays() {
    const Json reply = co_await call(kMethodChannel, QStringLiteral("getDisplays"), nullptr);
    std::vector<DisplayDto> displays;
    if (!reply.is_array()) co_return displays;
    for (const Json& entry : reply) {
        if (entry.is_object()) displays.push_back(DisplayDto::fromJson(entry));
    }
    co_return displays;
}

QCoro::Task<void> MethodChannelDualDisplay::showSecondaryDisplay(const Json& config,
                                                                 std::int64_t displayId,
                                                                 const QString& routeName) {
    Json arguments{{"displayId", displayId}, {"config", config}, {"routeName", routeName.toStdString()}};
    co_await call(kMethodChannel, QStringLiteral("showSecondaryDisplay"), std::move(arguments));
}

QCoro::Task<void> MethodChannelDualDisplay::stopSecondaryDisplay() {
    co_await call(kMethodChannel, QStringLiteral("stopSecondaryDisplay"), nullptr);
}

QCoro::Task<void> MethodChannelDualDisplay::sendUpdate(const QString& method, const Json& data) {
    co_await call(kMethodChannel, method, data);
}

QCoro::Task<void> MethodChannelDualDisplay::sendEvent(const QString& method, const Json& data) {
    co_await call(kPrimaryChannel, method, data);
}

Json MethodChannelDualDisplay::unwrapData(const Json& arguments) {
    if (!arguments.is_object()) return Json::object();
    const auto it = arguments.find("DATA");
    if (it == arguments.end()) return Json::object();
    return ParseUtils::getMap(*it).value_or(Json::object());
}

void MethodChannelDualDisplay::setSecondaryEventHandler(SecondaryEventHandler handler) {
    secondaryEventHandler_ = handler ? std::make_shared<SecondaryEventHandler>(std::move(handler))
                                     : std::make_shared<SecondaryEventHandler>();
    if (!messenger_) return;
    std::weak_ptr<SecondaryEventHandler> weak = secondaryEventHandler_;
    engine::MethodChannel(messenger_, kMethodChannel)
        .setMethodCallHandler([weak](const engine::MethodCall& call,
                                     std::unique_ptr<engine::MethodResult> result) {
            const Json arguments = EncodableJson::toJson(call.arguments);
            if (!arguments.is_object()) {
                result->error("INVALID_ARGUMENTS", "Arguments must be a map");
                return;
            }
            const std::string& method = call.method;
            auto handler = weak.lock();
            if ((method == "onAddProduct" || method == "onSecondaryDisplayReady") && handler &&
                *handler) {
                (*handler)(QString::fromStdString(method), arguments);
                result->success(true);
                return;
            }
            result->success();
        });
}

void MethodChannelDualDisplay::setPrimaryActionHandler(PrimaryActionHandler handler) {
    primaryActionHandler_ = std::make_shared<PrimaryActionHandler>(std::move(handler));
    if (!messenger_) return;
    std::weak_ptr<PrimaryActionHandler> weak = primaryActionHandler_;
    engine::MethodChannel(messenger_, kPrimaryChannel)
        .setMethodCallHandler([weak](const engine::MethodCall& call,
                                     std::unique_ptr<engine::MethodResult> result) {
            Json arguments;
            try {
                arguments = EncodableJson::toJson(call.arguments);
            } catch (const EncodableJson::DepthError& e) {
                result->error("INVALID_ARGUMENTS", e.what());
                return;
            }
            if (!arguments.is_object()) {
                result->error("INVALID_ARGUMENTS", "Arguments must be a map");
                return;
            }
            const std::string& method = call.method;
            auto handler = weak.lock();
            if (!isPrimaryAction(method) || !handler || !*handler) {
                result->success();
                return;
            }
            try {
                (*handler)(QString::fromStdString(method), unwrapData(arguments));
                result->success(true);
            } catch (const std::exception& e) {
                result->error("FAILED", e.what());
            }
        });
}
