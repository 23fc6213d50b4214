#include "manage_device/list_device_bloc.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "domain/shop_device_use_case.h"
#include "resources/s.h"

ListDeviceEnvironment ListDeviceEnvironment::standard() {
    auto devices = ServiceLocator::instance().get<ShopDeviceUseCase>();
    ListDeviceEnvironment env;
    env.getAllShopDevice = [devices](Json filter) { return devices->getAllShopDevice(std::move(filter)); };
    env.getSelectableDevices = [devices] { return devices->getSelectableDevicesForCurrentApp(); };
    env.removeDevice = [devices](Json query, std::int64_t id) { return devices->removeDevice(std::move(query), id); };
    env.ui = DeviceUi::standard();
    return env;
}

ListDeviceBloc::ListDeviceBloc(ListDeviceEnvironment environment, ShopBranch branch, bool selectMode, QObject* parent)
    : Bloc<ListDeviceState>(
          [&] {
              ListDeviceState initial;
              initial.shopBranch = std::move(branch);
              initial.selectMode = selectMode;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    namespace E = ListDeviceEvents;
    on<E::OnInit>([this](const E::OnInit&, Emitter<ListDeviceState>& emitter) -> QCoro::Task<void> {
        ListDeviceState loadingState = state();
        loadingState.loading = true;
        emitter(std::move(loadingState));
        if (!state().selectMode) {
            co_await load(emitter);
            co_return;
        }
        try {
            QList<ShopDevice> devices = co_await env_.getSelectableDevices();
            ListDeviceState next = state();
            next.devices = std::move(devices);
            next.loading = false;
            emitter(std::move(next));
        } catch (...) {
            env_.ui.reportError(std::current_exception());
            ListDeviceState next = state();
            next.devices.clear();
            next.loading = false;
            emitter(std::move(next));
        }
    });
    on<E::OnRefresh>([this](const E::OnRefresh&, Emitter<ListDeviceState>& emitter) { return load(emitter); },
                     BlocConcurrency::restartable());
    on<E::OnSearchDevice>(
        [this](const E::OnSearchDevice& event, Emitter<ListDeviceState>& emitter) -> QCoro::Task<void> {
            keyword_ = event.keyword;
            ListDeviceState next = state();
            next.loading = true;
            emitter(std::move(next));
            co_await load(emitter);
        },
        BlocConcurrency::restartable());
    on<E::OnAddDevice>([this](const E::OnAddDevice& event, Emitter<ListDeviceState>& emitter) {
        ListDeviceState next = state();
        next.devices.removeIf([&](const ShopDevice& d) { return d.id == event.device.id; });
        next.devices.append(event.device);
        emitter(std::move(next));
    });
    on<E::OnChangeDevice>([this](const E::OnChangeDevice& event, Emitter<ListDeviceState>& emitter) {
        if (state().shopDevice && state().shopDevice->id == event.device.id) return;
        ListDeviceState next = state();
        next.shopDevice = event.device;
        emitter(std::move(next));
    });
    on<E::OnDeleteDevice>(
        [this](const E::OnDeleteDevice& event, Emitter<ListDeviceState>& emitter) -> QCoro::Task<void> {
            if (!env_.ui.checkPermission(Permission::deleteDevice)) co_return;
            const ShopDevice device = event.device;
            const auto onDone = event.onDone;
            env_.ui.showLoading();
            try {
                const std::int64_t id = device.id.value_or(-1);
                if (id != -1) {
                    Json query = Json::object();
                    query["shop_id"] = state().shopBranch.shopId;
                    co_await env_.removeDevice(std::move(query), id);
                }
                ListDeviceState next = state();
                next.devices.removeIf([&](const ShopDevice& d) { return d.id == device.id; });
                if (next.shopDevice && next.shopDevice->id == device.id) next.shopDevice.reset();
                emitter(std::move(next));
                env_.ui.toastSuccess(S::current().deleteSuccess());
                if (onDone) onDone();
            } catch (...) {
                env_.ui.reportError(std::current_exception());
            }
            env_.ui.closeLoading();
        });
}

QCoro::Task<void> ListDeviceBloc::load(Emitter<ListDeviceState>& emitter) {
    QList<ShopDevice> devices;
    try {
        Json filter = Json::object();
        filter["agency_id"] = state().shopBranch.shopId;
        filter["shop_id"] = state().shopBranch.shopId;
        filter["keyword"] = keyword_.toStdString();
        devices = co_await env_.getAllShopDevice(std::move(filter));
    } catch (...) {
        env_.ui.reportError(std::current_exception());
    }
    ListDeviceState next = state();
    next.devices = std::move(devices);
    next.loading = false;
    emitter(std::move(next));
}
