#include "manage_device/add_device_bloc.h"

#include <QUuid>

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "data/app_preferences.h"
#include "data/device/shop_device_repository.h"
#include "domain/area_use_case.h"
#include "domain/asset_use_case.h"
#include "domain/login_use_case.h"
#include "domain/shop_device_use_case.h"
#include "resources/s.h"

namespace {

Json addDeviceObjectOf(const Json& value) {
    if (value.is_object()) return value;
    if (value.is_string()) {
        const Json decoded = Json::parse(value.get<std::string>(), nullptr, false);
        if (decoded.is_object()) return decoded;
    }
    return Json::object();
}

std::int64_t addDeviceIntOf(const Json& map, const char* key, std::int64_t missing) {
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return missing;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) return static_cast<std::int64_t>(it->get<double>());
    if (it->is_string()) {
        bool ok = false;
        const qlonglong value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        return ok ? value : missing;
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    return missing;
}

QList<std::int64_t> addDeviceIntsOf(const Json& value) {
    QList<std::int64_t> out;
    const Json list = value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : value;
    if (!list.is_array()) return out;
    for (const Json& item : list) {
        if (item.is_number_integer()) {
            out.append(item.get<std::int64_t>());
        } else if (item.is_string()) {
            bool ok = false;
            const qlonglong id = QString::fromStdString(item.get<std::string>()).toLongLong(&ok);
            if (ok) out.append(id);
        }
    }
    return out;
}

const char* const kAddDeviceNotificationKeys[] = {"newOrderAtStore", "cancelOrderOrCancelItemAtStore",
                                                   "warningInventoryAtStore", "newOrderFromQRTable",
                                                   "newOrderFromWebOrder"};

bool* addDeviceFlag(AddDeviceState& state, int index) {
    bool* flags[] = {&state.newOrderAtStore, &state.cancelOrderOrCancelItemAtStore, &state.warningInventoryAtStore,
                     &state.newOrderFromQRTable, &state.newOrderFromWebOrder};
    return flags[index];
}

std::int64_t addDeviceAreaId(const Area& area) { return area.areaId.value_or(area.id.value_or(-1)); }

}  // namespace

bool AddDeviceState::operator==(const AddDeviceState& o) const {
    auto assetIds = [](const QList<Asset>& list) {
        QList<std::int64_t> ids;
        for (const Asset& a : list) ids.append(a.assetId);
        return ids;
    };
    return shopBranch == o.shopBranch && shopDevice == o.shopDevice && listArea == o.listArea &&
           listAreaSelected == o.listAreaSelected && notificationType == o.notificationType &&
           deviceType == o.deviceType && methodConnect == o.methodConnect && printBill == o.printBill &&
           printKitchenCounter == o.printKitchenCounter && printKitchenTable == o.printKitchenTable &&
           whenSave == o.whenSave && whenTime == o.whenTime && timeToLogout == o.timeToLogout &&
           timeFromServer == o.timeFromServer && newOrderAtStore == o.newOrderAtStore &&
           cancelOrderOrCancelItemAtStore == o.cancelOrderOrCancelItemAtStore &&
           warningInventoryAtStore == o.warningInventoryAtStore && newOrderFromQRTable == o.newOrderFromQRTable &&
           newOrderFromWebOrder == o.newOrderFromWebOrder && canPop == o.canPop &&
           isCurrentDevice == o.isCurrentDevice && playSoundWhenPaymentCard == o.playSoundWhenPaymentCard &&
           assetIds(assets) == assetIds(o.assets) && disabledWallets == o.disabledWallets && loaded == o.loaded &&
           loadFailed == o.loadFailed;
}

AddDeviceEnvironment AddDeviceEnvironment::standard() {
    auto& locator = ServiceLocator::instance();
    auto devices = locator.get<ShopDeviceUseCase>();
    auto areas = locator.get<AreaUseCase>();
    auto assets = locator.get<AssetUseCase>();
    AddDeviceEnvironment env;
    env.getDeviceOptions = [devices](Json map) { return devices->getDeviceOptions(std::move(map)); };
    env.registerDevice = [devices](Json map) { return devices->registerDevice(std::move(map)); };
    env.updateDevice = [devices](Json map, std::int64_t id) { return devices->updateDevice(std::move(map), id); };
    env.updateDeviceOptions = [devices](Json map) { return devices->updateDeviceOptions(std::move(map)); };
    env.loadAreas = [areas] { return areas->loadAreas(); };
    env.loadAssets = [assets] { return assets->getAllAssetsDB(); };
    env.loginDevice = [devices] { return devices->getLoginDevice(); };
    env.saveLoginDevice = [](const Device& device) {
        if (auto login = ServiceLocator::instance().getOrNull<LoginUseCase>()) login->saveDevice(device);
    };
    env.writePreferences = [](bool playSound, const QStringList& wallets) {
        auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
        if (!prefs) return;
        prefs->setInt(QStringLiteral("playSoundWhenPaymentCard"), playSound ? 1 : 0);
        prefs->setStringList(QStringLiteral("disabledWallets"), wallets);
    };
    env.newRequestKey = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    env.ui = DeviceUi::standard();
    return env;
}

template <class E, class F>
void AddDeviceBloc::onChange(F apply) {
    on<E>([this, apply](const E& event, Emitter<AddDeviceState>& emitter) {
        AddDeviceState next = state();
        apply(next, event);
        emitter(std::move(next));  // an unchanged state is not emitted
    });
}

AddDeviceBloc::AddDeviceBloc(AddDeviceEnvironment environment, AddDeviceArgs args, QObject* parent)
    : Bloc<AddDeviceState>(
          [&] {
              AddDeviceState initial;
              initial.shopBranch = args.shopBranch;
              initial.shopDevice = args.shopDevice;
              initial.isCurrentDevice = args.isCurrentDevice;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    namespace E = AddDeviceEvents;
    on<E::OnInit>([this](const E::OnInit&, Emitter<AddDeviceState>& emitter) { return load(emitter); });
    onChange<E::OnChangeDeviceType>([](AddDeviceState& s, const E::OnChangeDeviceType& e) {
        if (!s.isEditing()) s.deviceType = e.value;
    });
    onChange<E::OnChangeNotificationType>([](AddDeviceState& s, const auto& e) { s.notificationType = e.value; });
    onChange<E::OnChangeMethodConnect>([](AddDeviceState& s, const auto& e) { s.methodConnect = e.value; });
    onChange<E::OnChangePrintBill>([](AddDeviceState& s, const auto& e) { s.printBill = e.value; });
    onChange<E::OnChangePrintKitchenCounter>([](AddDeviceState& s, const auto& e) { s.printKitchenCounter = e.value; });
    onChange<E::OnChangePrintKitchenTable>([](AddDeviceState& s, const auto& e) { s.printKitchenTable = e.value; });
    onChange<E::OnChangeOnSave>([](AddDeviceState& s, const auto& e) { s.whenSave = e.value; });
    onChange<E::OnChangeOnTime>([](AddDeviceState& s, const auto& e) { s.whenTime = e.value; });
    onChange<E::OnChangeTimeToLogout>([](AddDeviceState& s, const E::OnChangeTimeToLogout& e) {
        if (s.timeToLogout == e.value) return;
        s.timeToLogout = e.value;
        s.timeFromServer = 0;
    });
    onChange<E::NewOrderAtStore>([](AddDeviceState& s, const auto& e) { s.newOrderAtStore = e.value; });
    onChange<E::CancelOrderOrCancelItemAtStore>(
        [](AddDeviceState& s, const auto& e) { s.cancelOrderOrCancelItemAtStore = e.value; });
    onChange<E::NewOrderFromQRTable>([](AddDeviceState& s, const auto& e) { s.newOrderFromQRTable = e.value; });
    onChange<E::NewOrderFromWebOrder>([](AddDeviceState& s, const auto& e) { s.newOrderFromWebOrder = e.value; });
    onChange<E::OnChangeArea>([](AddDeviceState& s, const auto& e) { s.listAreaSelected = e.value; });
    onChange<E::OnChangePlaySoundWhenPaymentCard>(
        [](AddDeviceState& s, const auto&) { s.playSoundWhenPaymentCard = !s.playSoundWhenPaymentCard; });
    onChange<E::OnChangeDisabledWallet>([](AddDeviceState& s, const E::OnChangeDisabledWallet& e) {
        if (s.disabledWallets.contains(e.assetId)) {
            s.disabledWallets.removeAll(e.assetId);
        } else {
            s.disabledWallets.append(e.assetId);
        }
    });
    on<E::OnSave>(
        [this](const E::OnSave& event, Emitter<AddDeviceState>& emitter) { return save(event, emitter); },
        BlocConcurrency::droppable());
}

QCoro::Task<void> AddDeviceBloc::load(Emitter<AddDeviceState>& emitter) {
    env_.ui.showLoading();
    try {
        AddDeviceState next = state();
        Json options = Json::object();
        if (next.isEditing()) {
            Json request = Json::object();
            request["device_code"] = next.shopDevice->deviceCode.toStdString();
            request["shop_id"] = next.shopBranch.shopId;
            request["name"] = "setting_notification,play_sound_when_payment_card,disabled_wallets";
            options = co_await env_.getDeviceOptions(std::move(request));
        }
        const QList<Area> areas = env_.loadAreas ? env_.loadAreas() : QList<Area>();
        const QList<Asset> assets = env_.loadAssets ? env_.loadAssets() : QList<Asset>();
        next.listArea = areas;
        next.assets = assets;
        next.listAreaSelected = areas;
        if (next.isEditing()) {
            const ShopDevice& device = *next.shopDevice;
            name_ = device.name;
            const Json notification =
                addDeviceObjectOf(options.is_object() ? options.value("setting_notification", Json()) : Json());
            next.playSoundWhenPaymentCard = addDeviceIntOf(options, "play_sound_when_payment_card", 0) == 1;
            if (!notification.empty()) {
                for (int i = 0; i < 5; ++i) {
                    *addDeviceFlag(next, i) = addDeviceIntOf(notification, kAddDeviceNotificationKeys[i], 1) == 1;
                }
                const QList<std::int64_t> ids = addDeviceIntsOf(notification.value("orderFromQRTableListArea", Json()));
                next.listAreaSelected.clear();
                for (const Area& area : areas) {
                    if (ids.contains(addDeviceAreaId(area))) next.listAreaSelected.append(area);
                }
            }
            const Json code = addDeviceObjectOf(Json(device.orderCodeSetting.value_or(QStringLiteral("{}")).toStdString()));
            next.methodConnect = addDeviceIntOf(code, "send_order_by", 0) == 1 ? MethodConnect::internet : MethodConnect::internal;
            next.printBill = addDeviceIntOf(code, "print_receipt_when_payment", 0) == 1 ? PrintType::yes : PrintType::no;
            next.printKitchenCounter =
                addDeviceIntOf(code, "print_kitchen_payment_counter", 0) == 1 ? PrintType::yes : PrintType::no;
            next.printKitchenTable =
                addDeviceIntOf(code, "print_kitchen_payment_table", 0) == 1 ? PrintType::yes : PrintType::no;
            next.whenSave = addDeviceIntOf(code, "auto_logout_when_save", 0) == 1;
            next.whenTime = addDeviceIntOf(code, "turn_on_auto_request_logout", 0) == 1;
            next.timeFromServer = addDeviceIntOf(code, "auto_request_logout", 0);
            next.timeToLogout = DeviceEnums::timeLogoutOf(next.timeFromServer);
            next.notificationType = DeviceEnums::notificationTypeOf(device.kdsNotiType.value_or(0));
            next.deviceType = DeviceEnums::deviceTypeOf(device.deviceType);
            next.disabledWallets =
                options.is_object() ? addDeviceIntsOf(options.value("disabled_wallets", Json())) : QList<std::int64_t>();
        }
        next.loaded = true;
        next.loadFailed = false;
        emitter(std::move(next));
    } catch (...) {
        AddDeviceState failed = state();
        failed.loadFailed = true;
        emitter(std::move(failed));
        env_.ui.reportError(std::current_exception());
    }
    env_.ui.closeLoading();
}

Json AddDeviceBloc::deviceMap() const {
    const AddDeviceState& s = state();
    const bool editing = s.isEditing();
    Json code = editing ? addDeviceObjectOf(Json(s.shopDevice->orderCodeSetting.value_or(QStringLiteral("{}")).toStdString()))
                        : Json{{"prefix_order_code", "CH"},
                               {"total_order", 0},
                               {"expire_date", ""},
                               {"expire_order_code", 1},
                               {"use_random_code", 0}};
    code["send_order_by"] = static_cast<int>(s.methodConnect);
    code["print_receipt_when_payment"] = static_cast<int>(s.printBill);
    code["print_kitchen_payment_counter"] = static_cast<int>(s.printKitchenCounter);
    code["print_kitchen_payment_table"] = static_cast<int>(s.printKitchenTable);
    code["auto_logout_when_save"] = s.whenSave ? 1 : 0;
    code["turn_on_auto_request_logout"] = s.whenTime ? 1 : 0;
    code["auto_request_logout"] = s.timeFromServer >= 1 ? s.timeFromServer : static_cast<std::int64_t>(s.timeToLogout);
    code["device_generate_code_flg"] = 1;

    ShopDeviceParams params(s.shopBranch.shopId);
    params.name = name_;
    params.deviceType = editing ? s.shopDevice->deviceType : static_cast<std::int64_t>(s.deviceType);
    params.deviceCode = editing ? s.shopDevice->deviceCode : QString();
    params.kdsNotiType = static_cast<std::int64_t>(s.notificationType);
    params.serialNumber = editing ? s.shopDevice->serialNumber.value_or(QString()) : QString();
    params.orderCodeSetting = QString::fromStdString(code.dump());
    params.port = ShopDeviceParams::kDefaultLinkPort;
    return params.toMap();
}

Json AddDeviceBloc::optionsBody(const QString& deviceCode) const {
    const AddDeviceState& s = state();
    Json notification = Json::object();
    for (int i = 0; i < 5; ++i) {
        notification[kAddDeviceNotificationKeys[i]] = *addDeviceFlag(const_cast<AddDeviceState&>(s), i) ? 1 : 0;
    }
    Json areas = Json::array();
    for (const Area& area : s.listAreaSelected) areas.push_back(addDeviceAreaId(area));
    notification["orderFromQRTableListArea"] = std::move(areas);
    Json body = Json::object();
    body["setting_notification"] = notification.dump();
    body["play_sound_when_payment_card"] = s.playSoundWhenPaymentCard ? 1 : 0;
    body["device_code"] = deviceCode.toStdString();
    body["shop_id"] = s.shopBranch.shopId;
    Json wallets = Json::array();
    for (std::int64_t id : s.disabledWallets) wallets.push_back(id);
    body["disabled_wallets"] = std::move(wallets);
    return body;
}

QCoro::Task<void> AddDeviceBloc::save(AddDeviceEvents::OnSave event, Emitter<AddDeviceState>& emitter) {
    if (name_.isEmpty()) {
        env_.ui.toastError(S::current().nameDeviceIsNotEmpty());
        co_return;
    }
    if (!state().loaded) {
        // Saving now would send the form's defaults over the device's stored settings.
        env_.ui.toastError(S::current().connectionFailedRetry());
        co_return;
    }
    env_.ui.showLoading();
    try {
        ShopDevice saved;
        if (state().isEditing()) {
            const std::int64_t id = state().shopDevice->id.value_or(-1);
            saved = co_await env_.updateDevice(deviceMap(), id);
        } else {
            if (requestKey_.isEmpty()) requestKey_ = env_.newRequestKey ? env_.newRequestKey() : QString();
            Json map = deviceMap();
            if (!requestKey_.isEmpty()) map["request_key"] = requestKey_.toStdString();
            saved = co_await env_.registerDevice(std::move(map));
            // From here on the device exists: a failure below must not lead to a second one.
            AddDeviceState registered = state();
            registered.shopDevice = saved;
            emitter(std::move(registered));
        }
        co_await env_.updateDeviceOptions(optionsBody(saved.deviceCode));
        const std::optional<Device> login = env_.loginDevice ? env_.loginDevice() : std::nullopt;
        if (login && login->deviceCode == saved.deviceCode) {
            Device device = Device::fromShopDevice(saved);
            device.isLoginDevice = true;
            if (env_.saveLoginDevice) env_.saveLoginDevice(device);
            QStringList wallets;
            for (std::int64_t id : state().disabledWallets) wallets.append(QString::number(id));
            if (env_.writePreferences) env_.writePreferences(state().playSoundWhenPaymentCard, wallets);
        }
        if (event.onSaved) event.onSaved(saved);
        AddDeviceState done = state();
        done.shopDevice = saved;
        done.canPop = true;
        emitter(std::move(done));
    } catch (...) {
        env_.ui.reportError(std::current_exception());
    }
    env_.ui.closeLoading();
}
