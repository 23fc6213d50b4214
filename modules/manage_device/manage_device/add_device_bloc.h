#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/table/area.h"
#include "manage_device/device_enums.h"
#include "manage_device/device_ui.h"

struct AddDeviceArgs {
    std::optional<ShopDevice> shopDevice;
    ShopBranch shopBranch;
    bool isCurrentDevice = false;
    std::function<void(const ShopDevice&)> onSaved;
};

struct AddDeviceState {
    ShopBranch shopBranch;
    std::optional<ShopDevice> shopDevice;
    QList<Area> listArea;
    QList<Area> listAreaSelected;
    DeviceNotificationType notificationType = DeviceNotificationType::none;
    DeviceType deviceType = DeviceType::posCashier;
    MethodConnect methodConnect = MethodConnect::internal;
    PrintType printBill = PrintType::no;
    PrintType printKitchenCounter = PrintType::no;
    PrintType printKitchenTable = PrintType::no;
    bool whenSave = false;
    bool whenTime = false;
    TimeLogout timeToLogout = TimeLogout::none;
    std::int64_t timeFromServer = 0;
    bool newOrderAtStore = true;
    bool cancelOrderOrCancelItemAtStore = true;
    bool warningInventoryAtStore = true;
    bool newOrderFromQRTable = true;
    bool newOrderFromWebOrder = true;
    bool canPop = false;
    bool isCurrentDevice = false;
    bool playSoundWhenPaymentCard = false;
    QList<Asset> assets;
    QList<std::int64_t> disabledWallets;
    // The form holds the server's values (or is a new device's). A form whose load failed shows
    // defaults, and saving those would overwrite the device's real settings.
    bool loaded = false;
    bool loadFailed = false;

    bool isEditing() const { return shopDevice.has_value(); }
    bool operator==(const AddDeviceState&) const;
};

namespace AddDeviceEvents {
struct OnInit {};
struct OnChangeDeviceType { DeviceType value; };
struct OnChangeNotificationType { DeviceNotificationType value; };
struct OnChangeMethodConnect { MethodConnect value; };
struct OnChangePrintBill { PrintType value; };
struct OnChangePrintKitchenCounter { PrintType value; };
struct OnChangePrintKitchenTable { PrintType value; };
struct OnChangeOnSave { bool value; };
struct OnChangeOnTime { bool value; };
struct OnChangeTimeToLogout { TimeLogout value; };
struct NewOrderAtStore { bool value; };
struct CancelOrderOrCancelItemAtStore { bool value; };
struct NewOrderFromQRTable { bool value; };
struct NewOrderFromWebOrder { bool value; };
struct OnChangeArea { QList<Area> value; };
struct OnChangePlaySoundWhenPaymentCard {};
struct OnChangeDisabledWallet { std::int64_t assetId; };
struct OnSave { std::function<void(const ShopDevice&)> onSaved; };
}  // namespace AddDeviceEvents

struct AddDeviceEnvironment {
    std::function<QCoro::Task<Json>(Json)> getDeviceOptions;
    std::function<QCoro::Task<ShopDevice>(Json)> registerDevice;
    std::function<QCoro::Task<ShopDevice>(Json, std::int64_t)> updateDevice;
    std::function<QCoro::Task<bool>(Json)> updateDeviceOptions;
    std::function<QList<Area>()> loadAreas;
    std::function<QList<Asset>()> loadAssets;
    std::function<std::optional<Device>()> loginDevice;
    // Stores the device as this installation's login device.
    std::function<void(const Device&)> saveLoginDevice;
    std::function<void(bool playSound, const QStringList& disabledWallets)> writePreferences;
    // A fresh key for one registration; the same key marks its repeats.
    std::function<QString()> newRequestKey;
    DeviceUi ui;

    static AddDeviceEnvironment standard();
};

// Registers a new shop device or edits a stored one, with its options. A save that registered
// the device and then failed keeps the registered device, so saving again updates it instead of
// registering a second one; each registration carries a key ("request_key") that stays the same
// across its repeats, so a registration whose answer was lost is not stored twice either.
class AddDeviceBloc : public Bloc<AddDeviceState> {
public:
    AddDeviceBloc(AddDeviceEnvironment environment, AddDeviceArgs args, QObject* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // The device record's map and the options' body of the current form.
    Json deviceMap() const;
    Json optionsBody(const QString& deviceCode) const;

private:
    QCoro::Task<void> load(Emitter<AddDeviceState>& emitter);
    QCoro::Task<void> save(AddDeviceEvents::OnSave event, Emitter<AddDeviceState>& emitter);
    template <class E, class F>
    void onChange(F apply);

    AddDeviceEnvironment env_;
    QString name_;
    QString requestKey_;
};
