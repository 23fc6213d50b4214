#pragma once

#include <QList>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "scale_connector/scale_setting.h"

struct ScaleConnectorState {
    bool isInit = true;
    QList<ScaleUsbDevice> devices;
    std::optional<ScaleUsbDevice> selectedDevice;
    std::int64_t baudRate = ScaleSetting::kDefaultBaudRate;
    bool enableTestWeighing = false;

    bool operator==(const ScaleConnectorState&) const = default;
};

namespace ScaleConnectorEvents {
struct ScaleConnectorInitEvent {};
struct OnChangeDevice { ScaleUsbDevice device; };
struct OnChangeBaudRate { std::int64_t baudRate = 0; };
struct OnSaveScaleConfig {};
}  // namespace ScaleConnectorEvents

struct ScaleSettingsEnvironment {
    std::function<QString()> scaleSettingText;
    // The USB serial devices attached to this machine now.
    std::function<QList<ScaleUsbDevice>()> listDevices;
    // Posts the options, then downloads the shop settings again.
    std::function<QCoro::Task<void>(Json)> updateShopOptions;
    std::function<void(const QString&)> toastSuccess;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(std::exception_ptr)> reportError;

    static ScaleSettingsEnvironment standard();
};

// The scale settings page: the attached device to use and the serial speed, saved as the shop
// option "scale_setting". The stored device is shown as the attached unit with the same USB
// identity when there is one, so saving again keeps this machine's port name current.
class ScaleConnectorBloc : public Bloc<ScaleConnectorState> {
public:
    explicit ScaleConnectorBloc(ScaleSettingsEnvironment environment, QObject* parent = nullptr);

private:
    ScaleSettingsEnvironment env_;
};
