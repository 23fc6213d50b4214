#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/json.h"

struct DisplayDto;
namespace engine {
class BinaryMessenger;
}
namespace QCoro {
template <typename T>
class Task;
}

// An error answer of the second-display plug-in ("INVALID_ARGUMENTS", "SHOW_SECONDARY_FAILED"),
// or a call that nobody answered.
class DualDisplayPlatformError : public std::runtime_error {
public:
    DualDisplayPlatformError(std::string code, const std::string& message)
        : std::runtime_error(message), code_(std::move(code)) {}
    const std::string& code() const { return code_; }

private:
    std::string code_;
};

// How the application reaches the customer display. The main window's engine uses the
// "dual_display" half (monitors, open, stop, updates, the display's events); the display's engine
// the "primary_channel" half (its action handler and its two events).
class DualDisplayPlatform {
public:
    // The main engine's handler: the method and the whole argument map ("DATA" included).
    using SecondaryEventHandler = std::function<void(const QString& method, const Json& arguments)>;
    // The display's handler: the method and the payload unwrapped from "DATA". Throwing fails
    // the call (an unknown mode name, for example).
    using PrimaryActionHandler = std::function<void(const QString& method, const Json& payload)>;

    virtual ~DualDisplayPlatform() = default;

    virtual QCoro::Task<std::vector<DisplayDto>> getDisplays() = 0;
    // Throws DualDisplayPlatformError when the plug-in refuses or fails.
    virtual QCoro::Task<void> showSecondaryDisplay(const Json& config, std::int64_t displayId,
                                                   const QString& routeName) = 0;
    virtual QCoro::Task<void> stopSecondaryDisplay() = 0;
    // One of the five display updates on "dual_display", with its {"DATA": …} map.
    virtual QCoro::Task<void> sendUpdate(const QString& method, const Json& data) = 0;
    // One of the display's two events on "primary_channel".
    virtual QCoro::Task<void> sendEvent(const QString& method, const Json& data) = 0;
    virtual void setSecondaryEventHandler(SecondaryEventHandler handler) = 0;
    virtual void setPrimaryActionHandler(PrimaryActionHandler handler) = 0;

    // The instance of this process; a MethodChannelDualDisplay without messenger until the
    // entry point installs one.
    static DualDisplayPlatform& instance();
    static void setInstance(std::shared_ptr<DualDisplayPlatform> platform);
};

// The platform over the engine's application messenger: "dual_display" and "primary_channel",
// the standard method codec, every update and event wrapped in {"DATA": …}.
class MethodChannelDualDisplay : public DualDisplayPlatform {
public:
    static constexpr const char* kMethodChannel = "dual_display";
    static constexpr const char* kPrimaryChannel = "primary_channel";
    // The largest argument map the display accepts on "primary_channel", in bytes of JSON.
    static constexpr std::size_t kMaxPayloadBytes = 4u << 20;

    explicit MethodChannelDualDisplay(engine::BinaryMessenger* messenger);
    ~MethodChannelDualDisplay() override;

    QCoro::Task<std::vector<DisplayDto>> getDisplays() override;
    QCoro::Task<void> showSecondaryDisplay(const Json& config, std::int64_t displayId,
                                           const QString& routeName) override;
    QCoro::Task<void> stopSecondaryDisplay() override;
    QCoro::Task<void> sendUpdate(const QString& method, const Json& data) override;
    QCoro::Task<void> sendEvent(const QString& method, const Json& data) override;
    void setSecondaryEventHandler(SecondaryEventHandler handler) override;
    void setPrimaryActionHandler(PrimaryActionHandler handler) override;

    // The "DATA" value of an argument map as a map: a JSON text is decoded, a map used as it is,
    // anything else gives an empty map.
    static Json unwrapData(const Json& arguments);

private:
    QCoro::Task<Json> call(const char* channel, const QString& method, Json arguments);

    engine::BinaryMessenger* messenger_;
    std::shared_ptr<SecondaryEventHandler> secondaryEventHandler_;
    std::shared_ptr<PrimaryActionHandler> primaryActionHandler_;
};
