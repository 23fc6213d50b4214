#include "scale_connector/scale_connector_bloc.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "data/entities/shop/shop_options.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"
#include "scale_connector/scale_connector.h"

ScaleSettingsEnvironment ScaleSettingsEnvironment::standard() {
    ScaleSettingsEnvironment env;
    const ScaleConnectorEnvironment connector = ScaleConnectorEnvironment::standard();
    env.scaleSettingText = connector.scaleSettingText;
    env.listDevices = [layer = connector.layer] { return layer->listDevices(); };
    env.updateShopOptions = [](Json changes) -> QCoro::Task<void> {
        auto settings = ServiceLocator::instance().get<SettingUseCase>();
        co_await settings->updateShopOptions(std::move(changes));
    };
    env.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

ScaleConnectorBloc::ScaleConnectorBloc(ScaleSettingsEnvironment environment, QObject* parent)
    : Bloc<ScaleConnectorState>(ScaleConnectorState{}, parent), env_(std::move(environment)) {
    namespace E = ScaleConnectorEvents;
    using Em = Emitter<ScaleConnectorState>;
    on<E::ScaleConnectorInitEvent>([this](const E::ScaleConnectorInitEvent&, Em& emitter) {
        const ScaleSetting setting = ScaleSetting::parse(env_.scaleSettingText ? env_.scaleSettingText() : QString());
        QList<ScaleUsbDevice> devices;
        try {
            if (env_.listDevices) devices = env_.listDevices();
        } catch (...) {
            devices.clear();
        }
        ScaleConnectorState next = state();
        next.isInit = false;
        next.devices = devices;
        next.baudRate = setting.baudRate;
        next.selectedDevice = setting.device;
        if (setting.device) {
            if (const std::optional<qsizetype> index = matchStoredScale(*setting.device, devices)) {
                next.selectedDevice = devices[*index];
            }
        }
        next.enableTestWeighing = setting.device.has_value();
        emitter(std::move(next));
    });
    on<E::OnChangeDevice>([this](const E::OnChangeDevice& event, Em& emitter) {
        ScaleConnectorState next = state();
        next.selectedDevice = event.device;
        emitter(std::move(next));
    });
    on<E::OnChangeBaudRate>([this](const E::OnChangeBaudRate& event, Em& emitter) {
        ScaleConnectorState next = state();
        next.baudRate = event.baudRate;
        emitter(std::move(next));
    });
    on<E::OnSaveScaleConfig>(
        [this](const E::OnSaveScaleConfig&, Em& emitter) -> QCoro::Task<void> {
            env_.showLoading();
            try {
                Json changes = Json::object();
                changes["scale_setting"] = ScaleSetting::saveValue(state().baudRate, state().selectedDevice);
                co_await env_.updateShopOptions(std::move(changes));
                env_.toastSuccess(S::current().saveSettingsSuccess());
                ScaleConnectorState next = state();
                next.enableTestWeighing = true;
                emitter(std::move(next));
            } catch (...) {
                env_.reportError(std::current_exception());
            }
            env_.closeLoading();
        },
        BlocConcurrency::droppable());
}
