#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/device/shop_device.h"
#include "data/entities/shop/shop_branch.h"
#include "manage_device/device_ui.h"

// The start-up shell's pick: the device this installation signs in as.
struct ListDeviceArgs {
    std::function<void(const ShopDevice&)> onSelect;
};

struct ListDeviceState {
    QList<ShopDevice> devices;
    bool loading = true;
    std::optional<ShopDevice> shopDevice;  // selected in the two-pane layout
    ShopBranch shopBranch;
    bool selectMode = false;

    bool operator==(const ListDeviceState&) const = default;
};

namespace ListDeviceEvents {
struct OnInit {};
struct OnRefresh {};
struct OnSearchDevice { QString keyword; };
struct OnAddDevice { ShopDevice device; };
struct OnChangeDevice { ShopDevice device; };
struct OnDeleteDevice {
    ShopDevice device;
    std::function<void()> onDone;
};
}  // namespace ListDeviceEvents

struct ListDeviceEnvironment {
    std::function<QCoro::Task<QList<ShopDevice>>(Json)> getAllShopDevice;
    // The devices this kind of installation may sign in as (the stored ones when offline).
    std::function<QCoro::Task<QList<ShopDevice>>()> getSelectableDevices;
    std::function<QCoro::Task<bool>(Json, std::int64_t)> removeDevice;
    DeviceUi ui;

    static ListDeviceEnvironment standard();
};

// The shop's devices with search, selection, and deletion; in pick mode the devices to sign in as.
// Searches restart: the list shown is always the latest keyword's.
class ListDeviceBloc : public Bloc<ListDeviceState> {
public:
    ListDeviceBloc(ListDeviceEnvironment environment, ShopBranch branch, bool selectMode, QObject* parent = nullptr);

private:
    QCoro::Task<void> load(Emitter<ListDeviceState>& emitter);
    ListDeviceEnvironment env_;
    QString keyword_;
};
