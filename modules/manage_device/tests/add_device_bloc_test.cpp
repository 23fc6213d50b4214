#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "device_test_support.h"
#include "manage_device/add_device_bloc.h"
#include "resources/s.h"

namespace {

namespace AE = AddDeviceEvents;

ShopDevice addDeviceStored(std::int64_t type = 1, const char* orderCode = R"({"auto_request_logout":45,"prefix_order_code":"QR","send_order_by":1})") {
    ShopDevice device;
    device.id = 12;
    device.shopId = 1001;
    device.name = QStringLiteral("Quầy 2");
    device.deviceType = type;
    device.deviceCode = QStringLiteral("dev12");
    device.kdsNotiType = 2;
    device.orderCodeSetting = QString::fromUtf8(orderCode);
    return device;
}

Area addDeviceArea(std::int64_t id) {
    Area area;
    area.id = id;
    area.areaId = id;
    area.name = QStringLiteral("Khu %1").arg(id);
    return area;
}

// The device endpoints as a server that honours the registration key: a registration repeated
// with the same key answers the device it already stored.
class AddDeviceBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    std::unique_ptr<AddDeviceBloc> bloc(std::optional<ShopDevice> device) {
        AddDeviceEnvironment env;
        env.getDeviceOptions = [this](Json map) -> QCoro::Task<Json> {
            optionRequests.push_back(map);
            if (failOptionsRead) throw std::runtime_error("offline");
            Json answer = options;
            co_return answer;
        };
        env.registerDevice = [this](Json map) -> QCoro::Task<ShopDevice> {
            posts.push_back(map);
            const std::string key = map.value("request_key", std::string());
            if (!byKey.count(key)) {
                ShopDevice created;
                created.id = 3100 + static_cast<std::int64_t>(byKey.size()) + 1;
                created.shopId = 1001;
                created.name = QString::fromStdString(map.value("name", std::string()));
                created.deviceType = map.value("device_type", std::int64_t(0));
                created.deviceCode = QStringLiteral("dev%1").arg(*created.id);
                created.orderCodeSetting = QString::fromStdString(map.value("order_code_setting", std::string("{}")));
                byKey[key] = created;
            }
            if (loseRegisterAnswer > 0) {
                --loseRegisterAnswer;
                throw std::runtime_error("connection reset");
            }
            co_return byKey[key];
        };
        env.updateDevice = [this](Json map, std::int64_t id) -> QCoro::Task<ShopDevice> {
            patches.push_back({map, id});
            ShopDevice updated = addDeviceStored();
            updated.id = id;
            updated.deviceCode = QString::fromStdString(map.value("device_code", std::string()));
            co_return updated;
        };
        env.updateDeviceOptions = [this](Json map) -> QCoro::Task<bool> {
            optionWrites.push_back(map);
            if (failOptionsWrite > 0) {
                --failOptionsWrite;
                throw std::runtime_error("server error");
            }
            co_return true;
        };
        env.loadAreas = [this] { return areas; };
        env.loadAssets = [] { return QList<Asset>(); };
        env.loginDevice = [this] { return login; };
        env.saveLoginDevice = [this](const Device& d) { savedLogin = d; };
        env.writePreferences = [this](bool sound, const QStringList& wallets) { prefs = {sound, wallets}; };
        env.newRequestKey = [this] { return QStringLiteral("key-%1").arg(++keys); };
        env.ui = log.ui();
        ShopBranch branch;
        branch.shopId = 1001;
        auto out = std::make_unique<AddDeviceBloc>(env, AddDeviceArgs{device, branch, false, {}});
        out->add(AE::OnInit{});
        EXPECT_TRUE(deviceSettle(*out));
        return out;
    }

    void save(AddDeviceBloc& b) {
        b.add(AE::OnSave{[this](const ShopDevice& d) { saved.append(d); }});
        ASSERT_TRUE(deviceSettle(b));
    }

    Json options = Json::object();
    bool failOptionsRead = false;
    int failOptionsWrite = 0;
    int loseRegisterAnswer = 0;
    int keys = 0;
    QList<Area> areas{addDeviceArea(1), addDeviceArea(2), addDeviceArea(3)};
    std::optional<Device> login;
    std::optional<Device> savedLogin;
    std::optional<std::pair<bool, QStringList>> prefs;
    std::vector<Json> optionRequests, posts, optionWrites;
    std::vector<std::pair<Json, std::int64_t>> patches;
    std::map<std::string, ShopDevice> byKey;
    QList<ShopDevice> saved;
    DeviceUiLog log;
};

TEST_F(AddDeviceBlocTest, ARetriedSaveRegistersTheDeviceOnce) {
    auto form = bloc(std::nullopt);
    form->setName(QStringLiteral("Bếp 1"));
    form->add(AE::OnChangeDeviceType{DeviceType::kds});

    // The device is registered, then its options fail: the page stays open.
    failOptionsWrite = 1;
    save(*form);
    EXPECT_EQ(log.reported, 1);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_FALSE(form->state().canPop);

    // Saving again updates the device registered a moment ago.
    save(*form);
    EXPECT_EQ(posts.size(), 1u);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].second, 3101);
    EXPECT_EQ(patches[0].first["device_code"], "dev3101");
    EXPECT_EQ(patches[0].first["device_type"], 4);
    EXPECT_EQ(optionWrites.back()["device_code"], "dev3101");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(form->state().canPop);
    EXPECT_EQ(log.loading, 0);
}

TEST_F(AddDeviceBlocTest, ARegistrationWhoseAnswerWasLostIsNotStoredTwice) {
    auto form = bloc(std::nullopt);
    form->setName(QStringLiteral("Thu ngân 2"));
    loseRegisterAnswer = 1;
    save(*form);
    EXPECT_EQ(log.reported, 1);
    save(*form);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0]["request_key"], posts[1]["request_key"]) << "the repeat carries the first key";
    EXPECT_EQ(byKey.size(), 1u) << "one device on the server";
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].id, 3101);

    // Another form is another registration.
    auto other = bloc(std::nullopt);
    other->setName(QStringLiteral("Thu ngân 3"));
    save(*other);
    EXPECT_EQ(byKey.size(), 2u);
}

TEST_F(AddDeviceBlocTest, AFormWhoseLoadFailedCannotOverwriteTheStoredSettings) {
    failOptionsRead = true;
    auto form = bloc(addDeviceStored());
    EXPECT_EQ(log.reported, 1);
    EXPECT_TRUE(form->state().loadFailed);
    EXPECT_TRUE(form->name().isEmpty());
    form->setName(QStringLiteral("Quầy 2"));
    save(*form);
    EXPECT_TRUE(patches.empty());
    EXPECT_TRUE(optionWrites.empty());
    EXPECT_EQ(log.errors, QStringList{S::current().connectionFailedRetry()});

    // Reopening once the server answers loads and saves as usual.
    failOptionsRead = false;
    form->add(AE::OnInit{});
    ASSERT_TRUE(deviceSettle(*form));
    save(*form);
    EXPECT_EQ(patches.size(), 1u);
}

TEST_F(AddDeviceBlocTest, AStoredDeviceReadsIntoTheFormAndSavesBackWhatItRead) {
    options = Json{{"setting_notification", R"({"newOrderAtStore":2,"orderFromQRTableListArea":[3,1]})"},
                   {"play_sound_when_payment_card", 1},
                   {"disabled_wallets", Json::array({5, "7"})}};
    auto form = bloc(addDeviceStored(3));
    const AddDeviceState& s = form->state();
    EXPECT_EQ(optionRequests[0]["name"], "setting_notification,play_sound_when_payment_card,disabled_wallets");
    EXPECT_EQ(form->name(), QStringLiteral("Quầy 2"));
    EXPECT_EQ(s.deviceType, DeviceType::posCashier) << "type 3 reads as a cashier";
    EXPECT_EQ(s.notificationType, DeviceNotificationType::fromKds);
    EXPECT_EQ(s.methodConnect, MethodConnect::internet);
    EXPECT_EQ(s.timeToLogout, TimeLogout::none);
    EXPECT_EQ(s.timeFromServer, 45);
    EXPECT_FALSE(s.newOrderAtStore) << "any value but 1 is off";
    EXPECT_TRUE(s.cancelOrderOrCancelItemAtStore) << "missing keys are on";
    EXPECT_EQ(s.listAreaSelected, (QList<Area>{addDeviceArea(1), addDeviceArea(3)})) << "in the store's order";
    EXPECT_TRUE(s.playSoundWhenPaymentCard);
    EXPECT_EQ(s.disabledWallets, (QList<std::int64_t>{5, 7}));

    form->add(AE::OnChangeDeviceType{DeviceType::kds});
    form->add(AE::OnChangeTimeToLogout{TimeLogout::none});  // already shown: nothing changes
    form->add(AE::OnChangeDisabledWallet{5});
    form->add(AE::OnChangeDisabledWallet{5});
    ASSERT_TRUE(deviceSettle(*form));
    EXPECT_EQ(form->state().timeFromServer, 45);
    EXPECT_EQ(form->state().deviceType, DeviceType::posCashier);
    save(*form);
    ASSERT_EQ(patches.size(), 1u);
    const Json& map = patches[0].first;
    EXPECT_EQ(map["device_type"], 3) << "a stored device keeps its own type";
    EXPECT_EQ(map["port"], 6688);
    const Json code = Json::parse(map["order_code_setting"].get<std::string>());
    EXPECT_EQ(code["auto_request_logout"], 45);
    EXPECT_EQ(code["prefix_order_code"], "QR") << "keys the form does not edit are kept";
    EXPECT_EQ(code["device_generate_code_flg"], 1);
    const Json notification = Json::parse(optionWrites[0]["setting_notification"].get<std::string>());
    EXPECT_EQ(notification["newOrderAtStore"], 0);
    EXPECT_EQ(notification["orderFromQRTableListArea"], Json::array({1, 3}));
    EXPECT_EQ(optionWrites[0]["disabled_wallets"].size(), 2u);
    EXPECT_FALSE(savedLogin) << "not this installation's device: nothing local is written";
    EXPECT_FALSE(prefs);
}

TEST_F(AddDeviceBlocTest, SavingThisInstallationsDeviceRefreshesItsLocalRecord) {
    login = Device{};
    login->deviceCode = QStringLiteral("dev12");
    auto form = bloc(addDeviceStored(1, R"({"auto_request_logout":60})"));
    EXPECT_EQ(form->state().timeToLogout, TimeLogout::m1);
    EXPECT_TRUE(form->state().newOrderAtStore) << "no notification object: all on";
    EXPECT_EQ(form->state().listAreaSelected.size(), 3);
    form->add(AE::OnChangePlaySoundWhenPaymentCard{});
    form->add(AE::OnChangeDisabledWallet{9});
    save(*form);
    ASSERT_TRUE(savedLogin);
    EXPECT_TRUE(savedLogin->isLoginDevice);
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->first);
    EXPECT_EQ(prefs->second, QStringList{QStringLiteral("9")});

    // An empty name is refused before anything is sent; blanks are a name.
    auto unnamed = bloc(std::nullopt);
    const size_t before = posts.size();
    save(*unnamed);
    EXPECT_EQ(posts.size(), before);
    EXPECT_EQ(log.errors.last(), S::current().nameDeviceIsNotEmpty());
    unnamed->setName(QStringLiteral("  "));
    save(*unnamed);
    EXPECT_EQ(posts.size(), before + 1);
}

}  // namespace

#include <QComboBox>
#include <QLineEdit>

#include "manage_device/add_device_page.h"
#include "manage_device/list_device_page.h"

namespace {

TEST_F(AddDeviceBlocTest, ThePageShowsTheSectionsOfTheChosenRole) {
    // The page over the same recorded endpoints as the state machine tests.
    AddDeviceEnvironment env;
    env.getDeviceOptions = [](Json) -> QCoro::Task<Json> {
        Json none = Json::object();
        co_return none;
    };
    env.loadAreas = [this] { return areas; };
    env.loadAssets = [] { return QList<Asset>(); };
    env.ui = log.ui();
    ShopBranch branch;
    branch.shopId = 1001;
    branch.shopName = QStringLiteral("Cà phê Sáng");

    AddDevicePage fresh(AddDeviceArgs{std::nullopt, branch, false, {}}, env);
    fresh.resize(480, 900);
    ASSERT_TRUE(deviceSettle(*fresh.bloc()));
    EXPECT_EQ(fresh.title(), S::current().registerDevice());
    EXPECT_FALSE(fresh.section(QStringLiteral("deviceCustom"))->isVisibleTo(&fresh));
    EXPECT_TRUE(fresh.section(QStringLiteral("setupAsset"))->isVisibleTo(&fresh));
    fresh.bloc()->add(AE::OnChangeDeviceType{DeviceType::kds});
    ASSERT_TRUE(deviceSettle(*fresh.bloc()));
    EXPECT_TRUE(fresh.section(QStringLiteral("deviceCustom"))->isVisibleTo(&fresh));
    EXPECT_FALSE(fresh.section(QStringLiteral("setupAsset"))->isVisibleTo(&fresh));
    widget_test::screenshot(&fresh, "add_device_page");

    ShopDevice stored = addDeviceStored(1, R"({"auto_request_logout":45,"turn_on_auto_request_logout":1})");
    AddDevicePage edit(AddDeviceArgs{stored, branch, true, {}}, env);
    ASSERT_TRUE(deviceSettle(*edit.bloc()));
    EXPECT_EQ(edit.title(), S::current().deviceInfor());
    EXPECT_FALSE(edit.combo(QStringLiteral("deviceType"))->isEnabled());
    EXPECT_EQ(edit.nameField()->text(), QStringLiteral("Quầy 2"));
    QComboBox* period = edit.combo(QStringLiteral("timeToLogout"));
    EXPECT_EQ(period->currentText(), QStringLiteral("45 giây"));
    EXPECT_EQ(period->itemText(4), QStringLiteral("45 giây")) << "every entry reads the stored seconds";
    edit.bloc()->add(AE::OnChangeTimeToLogout{TimeLogout::m5});
    ASSERT_TRUE(deviceSettle(*edit.bloc()));
    EXPECT_EQ(period->currentText(), QStringLiteral("5 Phút"));

    ShopDevice kds = addDeviceStored(4);
    kds.ipAddress = QStringLiteral("192.168.1.20");
    kds.port = 6688;
    ShopDevice order = kds;
    order.deviceType = 1;
    EXPECT_EQ(shopDeviceAddressLine(kds), QStringLiteral("192.168.1.20:6688"));
    EXPECT_TRUE(shopDeviceAddressLine(order).isEmpty()) << "an order-taking terminal never shows one";
}

}  // namespace
