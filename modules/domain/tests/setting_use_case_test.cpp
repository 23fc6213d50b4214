#include "domain/setting_use_case.h"

#include "common/models/num_config.h"
#include "common/secret_store.h"
#include "common/models/paged_list.h"
#include "common/sync/sync_data_type.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/printer/printer_config.h"
#include "data/entities/shop/shop_working_hour.h"
#include "data/entities/shop/wallet_setting_dto.h"
#include "data/service_module.h"
#include "domain/e_invoice_manager.h"
#include "data/base_param.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/shop/shop_options.h"
#include "data/request_payload_extensions.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/network_log_entries.h"
#include "network/rest_api_client.h"
#include "sync_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

// The client's surroundings without waits or platform lookups; keeps the console's entries.
class SettingTestEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
    void logNetwork(const NetworkRequestLogConsoleEntry& request,
                    const NetworkResponseLogConsoleEntry& response) override {
        console.emplace_back(request, response);
    }
    // A console listens here, so the client builds its entries.
    bool networkLogListening() const override { return true; }
    std::vector<std::pair<NetworkRequestLogConsoleEntry, NetworkResponseLogConsoleEntry>> console;
};

const local_cloud::ServerCertificate& settingCertificate() {
    static const auto certificate = local_cloud::ServerCertificate::generate();
    return certificate;
}

constexpr const char* kSettingSecret = "KVKFKRCPNZQUYMLXOVYDSQKJKZDTSRLD";

// The use case over a real store, the real client and repository, and local_cloud over HTTPS
// with the demo shop as the current shop.
class SettingUseCaseTest : public ::testing::Test {
protected:
    SettingUseCaseTest() : cloud_(cloudOptions()) {}

    static local_cloud::LocalCloud::Options cloudOptions() {
        local_cloud::LocalCloud::Options options;
        options.certificate = &settingCertificate();
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        shopId_ = cloud_.demoShopId();
        Json options = cloud_.shopOptions(shopId_);
        options["timebase_otp_secret_key"] = kSettingSecret;
        cloud_.setShopOptions(shopId_, options);

        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud_.baseUrl().toStdString();
        }
        NetworkSettings settings = defaults.with(overrides);
        settings.extraCaCertificates << settingCertificate().caCertificatePem;
        client_ = std::make_unique<RestApiClient>(environment_, settings);

        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto database = std::make_shared<AppDatabase>(store_);
        auto local = std::make_shared<SettingLocalImpl>(
            database, std::make_shared<SecretStore>(dir_.path() + "/key"));
        auto remote = std::make_shared<SettingRemoteImpl>([this]() -> RestApiClient& { return *client_; });
        const DataPaths paths{dir_.path() + "/Documents", dir_.path() + "/support"};
        QDir().mkpath(paths.appSupportDir);
        preferences_ = std::make_shared<AppPreferences>(
            QCoro::waitFor(ServiceModule(paths).getPrefs()),
            std::make_shared<SecretStore>(paths.secretKeyFile()), [] { return false; });
        SettingEnvironment environment;
        environment.userShopId = [this] { return std::optional<int64_t>(shopId_); };
        environment.currentShopId = [this] { return std::optional<int64_t>(shopId_); };
        environment.accountId = [this] { return accountId_; };
        environment.preferences = [this] { return preferences_; };
        environment.pushSyncChanges = [this](SyncDataType type) { pushed_.push_back(type); };
        environment.eInvoiceManager = [this]() -> EInvoiceManager& { return eInvoice_; };
        useCase_ = std::make_unique<SettingUseCase>(
            std::make_shared<SettingRepositoryImpl>(remote, local), std::move(environment));
        const int64_t shop = shopId_;
        RequestPayloadExtensions::setSources([shop] { return std::optional<int64_t>(shop); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
        NumConfig::setCurrent(NumConfig{});
    }

    void TearDown() override {
        RequestPayloadExtensions::setSources({}, {});
        NumConfig::setCurrent(NumConfig{});
    }

    int64_t storedRows() { return store_->box<ShopOptions>().count(); }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    int64_t shopId_ = 0;
    std::shared_ptr<SettingTestEnvironment> environment_ = std::make_shared<SettingTestEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<SettingUseCase> useCase_;
    std::shared_ptr<AppPreferences> preferences_;
    int64_t accountId_ = 2001;
    std::vector<SyncDataType> pushed_;
    EInvoiceManager eInvoice_;
};

TEST_F(SettingUseCaseTest, ADownloadReplacesTheStoredRowAndInstallsItsNumberFormat) {
    EXPECT_EQ(useCase_->getShopOptionsLocal(), ShopOptions{});
    EXPECT_FALSE(useCase_->getShopOptionsLocalNullable().has_value());

    syncWait(useCase_->syncShopOptions());

    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& request = cloud_.requests().front();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, QStringLiteral("/api/getShopOption"));
    EXPECT_EQ(request.query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_TRUE(request.body.isEmpty());

    const ShopOptions stored = useCase_->getShopOptionsLocal();
    EXPECT_EQ(stored, ShopOptions::fromJson(cloud_.shopOptions(shopId_)));
    EXPECT_EQ(stored.timebaseOtpSecretKey, QString::fromUtf8(kSettingSecret));
    EXPECT_EQ(storedRows(), 1);
    const NumConfig& format = NumConfig::current();
    EXPECT_EQ(format.thousandsSeparator, QStringLiteral("."));
    EXPECT_EQ(format.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(format.currencyDecimal, QStringLiteral("never"));
    EXPECT_EQ(format.currencyNumberOfDecimalPlaces, 0);
    EXPECT_EQ(format.displayCurrencyUnit, 1);

    // The developer console shows the answer without the one-time-code secret.
    ASSERT_FALSE(environment_->console.empty());
    const auto& [logged, answer] = environment_->console.back();
    ASSERT_TRUE(answer.body.has_value());
    EXPECT_EQ(answer.body->dump().find(kSettingSecret), std::string::npos);
    EXPECT_NE(answer.body->dump().find("timebase_otp_secret_key"), std::string::npos);

    syncWait(useCase_->syncShopOptions());
    EXPECT_EQ(storedRows(), 1);
}

TEST_F(SettingUseCaseTest, WithoutAShopTheDownloadSendsNoShopAndChangesNothing) {
    SettingUseCase noShop(
        std::make_shared<SettingRepositoryImpl>(
            std::make_shared<SettingRemoteImpl>([this]() -> RestApiClient& { return *client_; }),
            std::make_shared<SettingLocalImpl>(std::make_shared<AppDatabase>(store_),
                                               std::make_shared<SecretStore>(dir_.path() + "/key"))),
        [] { return std::optional<int64_t>(); });
    EXPECT_THROW(syncWait(noShop.syncShopOptions()), ErrorHandler);
    ASSERT_EQ(cloud_.requests().size(), 1u);
    EXPECT_TRUE(cloud_.requests().front().query.isEmpty());
    EXPECT_EQ(storedRows(), 0);
    EXPECT_EQ(NumConfig::current(), NumConfig{});
}

TEST_F(SettingUseCaseTest, AnUpdateSendsTheGeneralKeysUnderTheCallersAndDownloadsOnce) {
    Json changes = Json::object();
    changes["locale"] = "en";
    changes["show_warehouse"] = 1;
    changes["timebase_otp_secret_key"] = "NEWSECRETNEWSECRET";
    syncWait(useCase_->updateShopOptions(changes));

    ASSERT_EQ(cloud_.requests().size(), 2u);
    const local_cloud::CloudRequest& update = cloud_.requests()[0];
    EXPECT_EQ(update.path, QStringLiteral("/api/updateShopOption"));
    EXPECT_TRUE(update.query.isEmpty());
    EXPECT_EQ(update.json().dump(),
              R"({"shop_id":)" + std::to_string(shopId_) +
                  R"(,"locale":"en","show_warehouse":1,"timebase_otp_secret_key":"NEWSECRETNEWSECRET"})");
    EXPECT_EQ(cloud_.requests()[1].path, QStringLiteral("/api/getShopOption"));
    EXPECT_EQ(useCase_->getShopOptionsLocal().showWarehouse, 1);
    EXPECT_EQ(useCase_->getShopOptionsLocal().timebaseOtpSecretKey, QStringLiteral("NEWSECRETNEWSECRET"));
    // The console showed neither the sent nor the received secret.
    for (const auto& [request, answer] : environment_->console) {
        EXPECT_EQ(request.body.dump().find("NEWSECRET"), std::string::npos);
        if (answer.body) EXPECT_EQ(answer.body->dump().find("NEWSECRET"), std::string::npos);
    }

    // The caller's shop wins; the server refuses that shop, so nothing is downloaded.
    cloud_.clearRequests();
    Json other = Json::object();
    other["shop_id"] = shopId_ + 1;
    other["show_warehouse"] = 0;
    EXPECT_THROW(syncWait(useCase_->updateShopOptions(other)), ErrorHandler);
    ASSERT_EQ(cloud_.requests().size(), 1u);
    const Json sent = cloud_.requests()[0].json();
    EXPECT_EQ(sent["shop_id"], shopId_ + 1);
    EXPECT_EQ(sent["locale"], "vi");
    EXPECT_EQ(useCase_->getShopOptionsLocal().showWarehouse, 1);
}

TEST_F(SettingUseCaseTest, AFailedDownloadLeavesTheRowAndTheNumberFormat) {
    syncWait(useCase_->syncShopOptions());
    const ShopOptions before = useCase_->getShopOptionsLocal();
    const NumConfig formatBefore = NumConfig::current();
    Json changed = cloud_.shopOptions(shopId_);
    changed["thousands_separator"] = " ";
    changed["show_warehouse"] = 1;
    cloud_.setShopOptions(shopId_, changed);

    struct Case {
        const char* name;
        local_cloud::CloudFault fault;
    };
    local_cloud::CloudFault serverError;
    serverError.status = 500;
    local_cloud::CloudFault refused;
    refused.errorCode = 3;
    local_cloud::CloudFault list;
    list.data = Json::array({1, 2});
    local_cloud::CloudFault text;
    text.data = "options";
    const Case cases[] = {{"status 500", serverError},
                          {"error_code 3", refused},
                          {"data a list", list},
                          {"data a text", text}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud_.failNext(QStringLiteral("/api/getShopOption"), c.fault);
        EXPECT_ANY_THROW(syncWait(useCase_->syncShopOptions()));
        EXPECT_EQ(useCase_->getShopOptionsLocal(), before);
        EXPECT_EQ(storedRows(), 1);
        EXPECT_EQ(NumConfig::current(), formatBefore);
    }
    syncWait(useCase_->syncShopOptions());
    EXPECT_EQ(NumConfig::current().thousandsSeparator, QStringLiteral(" "));
}

TEST_F(SettingUseCaseTest, AnOlderDownloadThatFinishesLastDoesNotPutOlderSettingsBack) {
    local_cloud::CloudFault slow;
    slow.delayMs = 400;
    cloud_.failNext(QStringLiteral("/api/getShopOption"), slow);
    QCoro::Task<void> first = useCase_->syncShopOptions();
    QElapsedTimer timer;
    timer.start();
    while (cloud_.requests().empty() && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_EQ(cloud_.requests().size(), 1u);
    // The server changes after answering the first download and before the second.
    Json newer = cloud_.shopOptions(shopId_);
    newer["item_per_row_dual"] = 6;
    cloud_.setShopOptions(shopId_, newer);
    syncWait(useCase_->syncShopOptions());
    EXPECT_EQ(useCase_->getShopOptionsLocal().itemPerRowDual, 6);
    syncWait(std::move(first));
    EXPECT_EQ(useCase_->getShopOptionsLocal().itemPerRowDual, 6);
    EXPECT_EQ(storedRows(), 1);
}

TEST_F(SettingUseCaseTest, ALocalSaveEditsTheStoredRowWithoutTheServerOrTheNumberFormat) {
    ShopOptions received;
    useCase_->saveShopOptions([&received](const ShopOptions& current) {
        received = current;
        return current.copyWith([](ShopOptions::Changes& c) { c.showWarehouse = 1; });
    });
    EXPECT_EQ(received, ShopOptions{});
    EXPECT_EQ(useCase_->getShopOptionsLocal().showWarehouse, 1);
    EXPECT_EQ(storedRows(), 1);
    EXPECT_TRUE(cloud_.requests().empty());
    EXPECT_EQ(NumConfig::current(), NumConfig{});
}

TEST_F(SettingUseCaseTest, ServerReadsAreNeitherStoredNorInstalled) {
    Json body = Json::object();
    body["selection"] = Json::array({"warning_number_einvoice"});
    body["shop_id"] = shopId_;
    const ShopOptions selected = syncWait(useCase_->getShopOptionSelection(body));
    EXPECT_EQ(selected.warningNumberEInvoice, QStringLiteral("[100,50,10]"));
    EXPECT_EQ(selected.itemPerRowDual, 3);
    EXPECT_EQ(cloud_.requests().back().json(), body);
    const ShopOptions copy = syncWait(useCase_->getShopOptions(BaseParam(shopId_)));
    EXPECT_EQ(copy.itemPerRowDual, 4);
    EXPECT_EQ(storedRows(), 0);
    EXPECT_EQ(NumConfig::current(), NumConfig{});
}

}  // namespace

namespace {

TEST_F(SettingUseCaseTest, SaleChannelsMirrorTheCurrentShopsListAndOnlyARealList) {
    // The second system family has no deployment setting of its own yet.
    client_->setBaseUrl(ApiType::systemV2, cloud_.baseUrl());
    syncWait(useCase_->syncSaleChannel());
    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& request = cloud_.requests().front();
    EXPECT_EQ(request.method, QStringLiteral("GET"));
    EXPECT_EQ(request.path, QStringLiteral("/api/sale-channels"));
    EXPECT_EQ(request.query.toString(), QStringLiteral("shop_id=%1&include_hidden=true").arg(shopId_));
    EXPECT_TRUE(request.body.isEmpty());
    const std::vector<SaleChannel> stored = useCase_->loadAllSaleChannels();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].channelId, 1);  // server order, hidden ones kept
    EXPECT_TRUE(stored[1].isHidden);
    EXPECT_EQ(useCase_->loadSaleChannelById(2)->name, QStringLiteral("Giao hàng"));
    EXPECT_FALSE(useCase_->loadSaleChannelById(99).has_value());

    // Another branch's channels never replace this shop's box, and send nothing.
    syncWait(useCase_->syncSaleChannel(shopId_ + 1));
    EXPECT_EQ(cloud_.requests().size(), 1u);
    syncWait(useCase_->syncSaleChannel(shopId_));
    EXPECT_EQ(cloud_.requests().back().query.queryItemValue("shop_id"), QString::number(shopId_));

    local_cloud::CloudFault notAList;
    notAList.data = local_cloud::Json("busy");
    cloud_.failNext(QStringLiteral("/api/sale-channels"), notAList);
    EXPECT_THROW(syncWait(useCase_->syncSaleChannel()), MirroredListAnswerError);
    cloud_.failNext(QStringLiteral("/api/sale-channels"), local_cloud::CloudFault{500});
    EXPECT_THROW(syncWait(useCase_->syncSaleChannel()), ErrorHandler);
    EXPECT_EQ(useCase_->loadAllSaleChannels().size(), 2u);

    cloud_.state("saleChannels") = local_cloud::Json::parse(
        R"([{"id": 5, "name": "old", "shop_id": 1001}, {"id": 6, "name": "six", "shop_id": 1001},
            {"id": 5, "name": "new", "shop_id": 1001}])");
    syncWait(useCase_->syncSaleChannel());
    EXPECT_EQ(useCase_->loadAllSaleChannels().size(), 2u);
    EXPECT_EQ(useCase_->loadSaleChannelById(5)->name, QStringLiteral("new"));

    cloud_.state("saleChannels") = local_cloud::Json::array();
    syncWait(useCase_->syncSaleChannel());
    EXPECT_TRUE(useCase_->loadAllSaleChannels().empty());
}

TEST_F(SettingUseCaseTest, MenusMirrorTheCurrentShopsListAndADamagedAnswerKeepsThem) {
    syncWait(useCase_->syncMenus());
    const local_cloud::CloudRequest& request = cloud_.requests().back();
    EXPECT_EQ(request.method, QStringLiteral("GET"));
    EXPECT_EQ(request.path, QStringLiteral("/api/menus"));
    EXPECT_EQ(request.query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    ASSERT_EQ(useCase_->loadAllMenus().size(), 1u);
    EXPECT_EQ(useCase_->loadAllMenus().front().menuId, 31);

    local_cloud::CloudFault notAList;
    notAList.data = local_cloud::Json::object();
    cloud_.failNext(QStringLiteral("/api/menus"), notAList);
    EXPECT_THROW(syncWait(useCase_->syncMenus()), MirroredListAnswerError);
    EXPECT_EQ(useCase_->loadAllMenus().size(), 1u);

    cloud_.state("menus") = local_cloud::Json::array();
    syncWait(useCase_->syncMenus());
    EXPECT_TRUE(useCase_->loadAllMenus().empty());
}

}  // namespace

namespace {

QStringList settingKeysOf(const local_cloud::Json& object) {
    QStringList keys;
    if (!object.is_object()) return keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
    return keys;
}

// The demo account's options hold printer 2 and the layout lists; the shop's options hold
// printers 0 and 1.
TEST_F(SettingUseCaseTest, AccountOptionsFillTheLayoutListsAndMergeThePrinterSlots) {
    syncWait(preferences_->setStringList(QStringLiteral("fnbNavbarItems"), {QStringLiteral("old")}));
    PrinterConfig deviceOnly;
    deviceOnly.idSetting = 5;
    deviceOnly.namePrinter = QStringLiteral("Only on this device");
    useCase_->insertPrinters({deviceOnly});

    syncWait(useCase_->syncAccountOptions());

    ASSERT_EQ(cloud_.requests().size(), 2u);
    const local_cloud::CloudRequest& options = cloud_.requests()[0];
    EXPECT_EQ(options.method, QStringLiteral("GET"));
    EXPECT_EQ(options.path, QStringLiteral("/api/account-options"));
    EXPECT_EQ(options.query.toString(), QStringLiteral("shop_id=%1&account_id=2001").arg(shopId_));
    EXPECT_TRUE(options.body.isEmpty());
    EXPECT_EQ(cloud_.requests()[1].path, QStringLiteral("/api/getShopOption"));
    EXPECT_EQ(cloud_.requests()[1].query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));

    EXPECT_EQ(preferences_->getStringList(QStringLiteral("fnbComponents")),
              QStringList({"overview", "orders", "tables", "reports"}));
    EXPECT_EQ(preferences_->getStringList(QStringLiteral("fnbNavbarItems")),
              QStringList({"home", "order", "table", "setting"}));
    // Not a JSON list: the comma-separated pieces.
    EXPECT_EQ(preferences_->getStringList(QStringLiteral("dailyItems")),
              QStringList({"cash_book", "shift", "order_history"}));

    const std::vector<PrinterConfig> printers = useCase_->loadAllPrinters();
    ASSERT_EQ(printers.size(), 3u);  // the device-only slot 5 is gone
    EXPECT_EQ(printers[0].idSetting, 0);
    EXPECT_EQ(printers[0].sourceValue, 1);
    EXPECT_EQ(printers[0].ipAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(printers[1].idSetting, 1);
    EXPECT_EQ(printers[1].namePrinter, QStringLiteral("Bếp"));
    EXPECT_EQ(printers[2].idSetting, 2);
    EXPECT_EQ(printers[2].sourceValue, 0);
    EXPECT_EQ(printers[2].namePrinter, QStringLiteral("Quầy bar"));
    EXPECT_FALSE(useCase_->getPrinterByIdSetting(5).has_value());
    EXPECT_EQ(useCase_->getPrinterByIdSetting(2)->port, 9100);

    // An empty list leaves the preference; a failed shop-options download keeps the printers
    // after the lists have been applied.
    cloud_.state("accountOptions")["1001"]["2001"]["fnbComponents"] = "[]";
    cloud_.state("accountOptions")["1001"]["2001"]["dailyItems"] = "[\"shift\"]";
    cloud_.state("accountOptions")["1001"]["2001"].erase("printer_2");
    cloud_.failNext(QStringLiteral("/api/getShopOption"), local_cloud::CloudFault{500});
    EXPECT_THROW(syncWait(useCase_->syncAccountOptions()), ErrorHandler);
    EXPECT_EQ(preferences_->getStringList(QStringLiteral("fnbComponents")),
              QStringList({"overview", "orders", "tables", "reports"}));
    EXPECT_EQ(preferences_->getStringList(QStringLiteral("dailyItems")), QStringList({"shift"}));
    EXPECT_EQ(useCase_->loadAllPrinters().size(), 3u);

    // A failed account-options download changes nothing at all.
    cloud_.failNext(QStringLiteral("/api/account-options"), local_cloud::CloudFault{500});
    EXPECT_THROW(syncWait(useCase_->syncAccountOptions()), ErrorHandler);
    EXPECT_EQ(preferences_->getStringList(QStringLiteral("dailyItems")), QStringList({"shift"}));
}

TEST_F(SettingUseCaseTest, WithoutAnAccountNothingIsSentAndOnlyTheShopsPrintersRemain) {
    accountId_ = 0;
    EXPECT_EQ(syncWait(useCase_->getAccountOptionsByKey()), Json::object());
    EXPECT_FALSE(syncWait(useCase_->updateAccountOptions(QStringLiteral("fnbComponents"), "[]")));
    EXPECT_FALSE(syncWait(useCase_->deleteAccountOption(QStringLiteral("fnbComponents"))));
    EXPECT_TRUE(cloud_.requests().empty());

    syncWait(useCase_->syncAccountOptions());
    ASSERT_EQ(cloud_.requests().size(), 1u);
    EXPECT_EQ(cloud_.requests()[0].path, QStringLiteral("/api/getShopOption"));
    const std::vector<PrinterConfig> printers = useCase_->loadAllPrinters();
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(printers[0].sourceValue, 1);
    EXPECT_EQ(printers[1].sourceValue, 1);
    EXPECT_FALSE(preferences_->getStringList(QStringLiteral("fnbComponents")).has_value());
}

TEST_F(SettingUseCaseTest, AnAccountOptionIsWrittenAndRemovedWithTheEmptyText) {
    EXPECT_TRUE(syncWait(useCase_->updateAccountOptions(QStringLiteral("printer_4"), "{\"idSetting\":4}")));
    EXPECT_TRUE(syncWait(useCase_->deleteAccountOption(QStringLiteral("fnbComponents"))));
    ASSERT_EQ(cloud_.requests().size(), 2u);
    const local_cloud::CloudRequest& removal = cloud_.requests()[1];
    EXPECT_EQ(removal.method, QStringLiteral("POST"));
    EXPECT_EQ(removal.path, QStringLiteral("/api/account-options"));
    EXPECT_TRUE(removal.query.isEmpty());
    // Exactly the four keys, no general ones.
    EXPECT_EQ(removal.json().dump(),
              R"({"shop_id":)" + std::to_string(shopId_) +
                  R"(,"account_id":2001,"name":"fnbComponents","value":""})");
    const local_cloud::Json& stored = cloud_.state("accountOptions")["1001"]["2001"];
    EXPECT_FALSE(stored.contains("fnbComponents"));
    EXPECT_EQ(stored["printer_4"], "{\"idSetting\":4}");

    cloud_.failNext(QStringLiteral("/api/account-options"), local_cloud::CloudFault{500});
    EXPECT_THROW(syncWait(useCase_->deleteAccountOption(QStringLiteral("dailyItems"))), ErrorHandler);
}

TEST_F(SettingUseCaseTest, InsertingAPrinterReplacesTheRowOfItsSlot) {
    PrinterConfig first;
    first.idSetting = 3;
    first.namePrinter = QStringLiteral("first");
    PrinterConfig second = first;
    second.namePrinter = QStringLiteral("second");
    useCase_->insertPrinters({first});
    useCase_->insertPrinters({second});
    ASSERT_EQ(useCase_->loadAllPrinters().size(), 1u);
    EXPECT_EQ(useCase_->getPrinterByIdSetting(3)->namePrinter, QStringLiteral("second"));
    EXPECT_FALSE(useCase_->getPrinterByIdSetting(0).has_value());
    useCase_->removeAllPrinters();
    EXPECT_TRUE(useCase_->loadAllPrinters().empty());
}

}  // namespace

namespace {

// One slot's entry, as the server keeps it: the JSON text of a configuration.
Json settingPrinterText(int64_t slot, const char* name, Json changes = Json::object()) {
    Json config = Json::object();
    config["idSetting"] = slot;
    config["namePrinter"] = name;
    config["ipAddress"] = "192.168.1.50";
    config["port"] = 9100;
    for (auto it = changes.begin(); it != changes.end(); ++it) config[it.key()] = it.value();
    return Json(config.dump());
}

TEST(SettingPrinterMerge, TheAccountsUsableEntryWinsElseTheShopsElseNone) {
    struct Case {
        const char* name;
        Json account;  // the slot's value among the account options; null: none
        Json shop;     // the slot's value among the shop options; null: none
        std::optional<int64_t> source;  // the merged row's source; none: no row
        const char* printer = nullptr;
    };
    const Json objectForm = Json::parse(settingPrinterText(2, "object").get<std::string>());
    const Case cases[] = {
        {"both sides: the account's", settingPrinterText(2, "mine"), settingPrinterText(2, "shop"), 0, "mine"},
        {"only the shop", Json(), settingPrinterText(2, "shop"), 1, "shop"},
        {"only the account", settingPrinterText(2, "mine"), Json(), 0, "mine"},
        {"an object instead of a text", objectForm, Json(), 0, "object"},
        {"neither", Json(), Json(), std::nullopt},
        {"the account's is malformed", Json("{not json"), settingPrinterText(2, "shop"), 1, "shop"},
        {"the account's is an empty object", Json("{}"), settingPrinterText(2, "shop"), 1, "shop"},
        {"the account's is the empty text", Json(""), settingPrinterText(2, "shop"), 1, "shop"},
        {"a host name is no address",
         settingPrinterText(2, "mine", {{"ipAddress", "printer.example.com"}}), Json(), std::nullopt},
        {"an address with a command tail",
         settingPrinterText(2, "mine", {{"ipAddress", "10.0.0.5;reboot"}}), settingPrinterText(2, "shop"), 1,
         "shop"},
        {"an octet past 255", settingPrinterText(2, "mine", {{"ipAddress", "10.0.0.256"}}), Json(), std::nullopt},
        {"a port past 65535", settingPrinterText(2, "mine", {{"port", 70000}}), Json(), std::nullopt},
        {"a device name with a line break",
         settingPrinterText(2, "mine", {{"usbName", "XP-80\n/dev/sda"}}), Json(), std::nullopt},
        {"a device identifier with a NUL", settingPrinterText(2, "mine", {{"blueId", std::string("AA\0BB", 5)}}),
         Json(), std::nullopt},
        {"an overlong printer name",
         settingPrinterText(2, "mine", {{"namePrinter", std::string(300, 'x')}}), Json(), std::nullopt},
        {"a USB id past 16 bits", settingPrinterText(2, "mine", {{"vendorId", 70000}}), Json(), std::nullopt},
        {"no address at all is fine (a USB printer)",
         settingPrinterText(2, "usb", {{"ipAddress", nullptr}, {"port", nullptr}, {"vendorId", 1155}}), Json(), 0,
         "usb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json account = Json::object();
        Json shop = Json::object();
        if (!c.account.is_null()) account["printer_2"] = c.account;
        if (!c.shop.is_null()) shop["printer_2"] = c.shop;
        const std::vector<PrinterConfig> merged = SettingUseCase::mergePrinters(account, shop);
        if (!c.source) {
            EXPECT_TRUE(merged.empty());
            continue;
        }
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(merged[0].idSetting, 2);
        EXPECT_EQ(merged[0].sourceValue, *c.source);
        EXPECT_EQ(merged[0].namePrinter, QString::fromLatin1(c.printer));
        EXPECT_FALSE(merged[0].id.has_value());
    }
}

TEST(SettingPrinterMerge, SlotsAreWalkedInOrderAndOtherKeysIgnored) {
    Json account = Json::object();
    account["printer_0"] = settingPrinterText(0, "bill");
    account["printer_7"] = settingPrinterText(7, "no such slot");
    account["fnbComponents"] = "[]";
    Json shop = Json::object();
    shop["printer_3"] = settingPrinterText(3, "kitchen");
    shop["printer_0"] = settingPrinterText(0, "shop bill");
    const std::vector<PrinterConfig> merged = SettingUseCase::mergePrinters(account, shop);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].namePrinter, QStringLiteral("bill"));
    EXPECT_EQ(merged[0].sourceValue, 0);
    EXPECT_EQ(merged[1].namePrinter, QStringLiteral("kitchen"));
    EXPECT_EQ(merged[1].sourceValue, 1);
}

}  // namespace

namespace {

TEST_F(SettingUseCaseTest, TheEInvoiceSyncReplacesTheManagersSettingAndThePreference) {
    syncWait(useCase_->syncEInvoiceSetting());
    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& request = cloud_.requests()[0];
    EXPECT_EQ(request.method, QStringLiteral("GET"));
    EXPECT_EQ(request.path, QStringLiteral("/api/e-invoice/setting"));
    EXPECT_EQ(request.query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_TRUE(request.body.isEmpty());
    EXPECT_EQ(eInvoice_.setting().externalAppIdentifyIdDefault, 7);
    EXPECT_EQ(eInvoice_.setting().canPreview, 1);
    // The preference is written without being awaited.
    QElapsedTimer timer;
    timer.start();
    while (!preferences_->getString(QStringLiteral("eInvoiceSetting")) && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const std::optional<QString> stored = preferences_->getString(QStringLiteral("eInvoiceSetting"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(Json::parse(stored->toStdString()), cloud_.state("eInvoice")["setting"]);
    // The manager restores itself from it at the next start.
    EInvoiceManager restarted;
    restarted.init(*preferences_);
    EXPECT_EQ(restarted.setting(), eInvoice_.setting());

    // A failure or an answer without an object keeps both.
    const SettingEInvoiceDto before = eInvoice_.setting();
    local_cloud::CloudFault list;
    list.data = local_cloud::Json::array();
    cloud_.failNext(QStringLiteral("/api/e-invoice/setting"), list);
    EXPECT_THROW(syncWait(useCase_->syncEInvoiceSetting()), SettingAnswerError);
    cloud_.failNext(QStringLiteral("/api/e-invoice/setting"), local_cloud::CloudFault{500});
    EXPECT_THROW(syncWait(useCase_->syncEInvoiceSetting()), ErrorHandler);
    EXPECT_EQ(eInvoice_.setting(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(preferences_->getString(QStringLiteral("eInvoiceSetting")), stored);

    // A screen's read of another shop gets an empty map, nothing changes.
    Json other = Json::object();
    other["shop_id"] = 77;
    EXPECT_EQ(syncWait(useCase_->getEInvoiceSetting(other)), Json::object());
    EXPECT_EQ(cloud_.requests().back().query.toString(), QStringLiteral("shop_id=77"));
    cloud_.failNext(QStringLiteral("/api/e-invoice/setting"), list);
    EXPECT_EQ(syncWait(useCase_->getEInvoiceSetting(Json::object())), Json::object());
    EXPECT_EQ(eInvoice_.setting(), before);
}

TEST_F(SettingUseCaseTest, TheEInvoiceBalanceAsksForProviderTypeTwo) {
    EXPECT_EQ(syncWait(useCase_->getEInvoiceBalance(7, shopId_)), 1250);
    EXPECT_EQ(cloud_.requests().back().query.toString(),
              QStringLiteral("provider_id=7&provider_type=2&shop_id=%1").arg(shopId_));
    EXPECT_EQ(syncWait(useCase_->getEInvoiceBalance(8, shopId_)), 0);  // no "balance"
    local_cloud::CloudFault text;
    text.data = "1250";
    cloud_.failNext(QStringLiteral("/api/sem/balance"), text);
    EXPECT_EQ(syncWait(useCase_->getEInvoiceBalance(7, shopId_)), 0);
}

TEST_F(SettingUseCaseTest, WalletSettingsAreReadAndWrittenWithTheCallersMapsOnly) {
    Json filter = Json::object();
    filter["shop_id"] = shopId_;
    const PagedList<WalletSettingDto> page = syncWait(useCase_->getListWalletSetting(filter));
    const local_cloud::CloudRequest list = cloud_.requests().back();
    EXPECT_EQ(list.method, QStringLiteral("GET"));
    EXPECT_EQ(list.path, QStringLiteral("/api/ewalletSettings"));
    EXPECT_TRUE(list.query.isEmpty());  // the map travels as the body of the GET
    EXPECT_EQ(list.json(), filter);
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items[0].id, 61);
    EXPECT_EQ(page.items[0].nameType, QStringLiteral("vietqr"));
    EXPECT_EQ(page.items[0].info["bank_bin"], "970436");

    WalletSettingDto terminal;
    terminal.shopId = shopId_;
    terminal.type = 4;
    terminal.name = QStringLiteral("Máy POS");
    Json body = terminal.toJson();
    body["is_register"] = true;
    const int64_t id = syncWait(useCase_->createWalletSetting(body));
    EXPECT_EQ(id, 62);
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("POST"));
    EXPECT_EQ(cloud_.requests().back().json(), body);  // neither "shop_id" nor "locale" added

    body["name"] = "Máy POS quầy";
    EXPECT_TRUE(syncWait(useCase_->updateWalletSetting(body, id)));
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("PUT"));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/ewalletSettings/62"));
    EXPECT_TRUE(syncWait(useCase_->deleteWalletSetting(filter, id)));
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("DELETE"));
    EXPECT_EQ(cloud_.requests().back().query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_TRUE(cloud_.requests().back().body.isEmpty());

    struct Case {
        const char* name;
        local_cloud::Json data;
        int64_t created;
        bool written;
    };
    const Case cases[] = {{"the number 15", 15, 15, true},
                          {"the text 15", "15", 15, true},
                          {"false", false, 0, true},
                          {"absent", nullptr, -1, false},
                          {"a text that is no number", "ok", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        local_cloud::CloudFault fault;
        fault.data = c.data;
        cloud_.failNext(QStringLiteral("/api/ewalletSettings"), fault);
        EXPECT_EQ(syncWait(useCase_->createWalletSetting(body)), c.created);
        cloud_.failNext(QStringLiteral("/api/ewalletSettings/61"), fault);
        EXPECT_EQ(syncWait(useCase_->updateWalletSetting(body, 61)), c.written);
    }
    local_cloud::CloudFault notAnObject;
    notAnObject.data = local_cloud::Json::array();
    cloud_.failNext(QStringLiteral("/api/ewalletSettings"), notAnObject);
    EXPECT_THROW(syncWait(useCase_->getListWalletSetting(filter)), SettingAnswerError);
}

TEST_F(SettingUseCaseTest, WorkingHoursFillTheWeekFromMondayAndLeaveUnknownDaysOut) {
    const std::vector<ShopWorkingHourDto> demo =
        syncWait(useCase_->getShopWorkingHours(GetShopWorkingHoursParam(std::nullopt, true)));
    const local_cloud::CloudRequest& request = cloud_.requests().back();
    EXPECT_EQ(request.method, QStringLiteral("GET"));
    EXPECT_EQ(request.path, QStringLiteral("/api/shopWorkingHours"));
    EXPECT_EQ(request.query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    ASSERT_EQ(demo.size(), 7u);
    EXPECT_EQ(demo[0], ShopWorkingHourDto(DayOfWeek::monday, TimeOfDay{7, 0}, TimeOfDay{22, 0}));
    EXPECT_EQ(demo[1], ShopWorkingHourDto::fullDay(DayOfWeek::tuesday));
    EXPECT_EQ(demo[2], ShopWorkingHourDto(DayOfWeek::wednesday, TimeOfDay{7, 0}, TimeOfDay{24, 0}, true,
                                          TimeOfDay{14, 0}, TimeOfDay{15, 30}));
    EXPECT_EQ(demo[6], ShopWorkingHourDto(DayOfWeek::sunday, TimeOfDay{8, 0}, TimeOfDay{21, 0}));

    // The day-number table: 7 is Sunday as 0 is, 9 and a missing day are left out instead of
    // taking Sunday's place, and the first entry of a day wins.
    cloud_.state("shopWorkingHours") = local_cloud::Json::parse(R"([
        {"shop_id": 12, "date_of_week": 9, "open_time": "01:00", "close_time": "02:00"},
        {"shop_id": 12, "open_time": "03:00", "close_time": "04:00"},
        {"shop_id": 12, "date_of_week": 2, "open_time": "09:00", "close_time": "17:00"},
        {"shop_id": 12, "date_of_week": 2, "open_time": "10:00", "close_time": "18:00"},
        {"shop_id": 12, "date_of_week": "4", "open_time": "06:00", "close_time": "12:00"},
        {"shop_id": 12, "date_of_week": 7, "open_time": "11:00", "close_time": "00:00"}])");
    const std::vector<ShopWorkingHourDto> week =
        syncWait(useCase_->getShopWorkingHours(GetShopWorkingHoursParam(12)));
    EXPECT_EQ(cloud_.requests().back().query.toString(), QStringLiteral("shop_id=12"));
    ASSERT_EQ(week.size(), 7u);
    const DayOfWeek order[] = {DayOfWeek::monday, DayOfWeek::tuesday, DayOfWeek::wednesday,
                               DayOfWeek::thursday, DayOfWeek::friday, DayOfWeek::saturday,
                               DayOfWeek::sunday};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(week[i].dayOfWeek, order[i]);
    EXPECT_EQ(week[1].openTime, (TimeOfDay{9, 0}));
    EXPECT_EQ(week[3].openTime, (TimeOfDay{6, 0}));
    EXPECT_EQ(week[6].openTime, (TimeOfDay{11, 0}));
    EXPECT_EQ(week[6].closeTime, (TimeOfDay{24, 0}));
    EXPECT_EQ(week[0], ShopWorkingHourDto::fullDay(DayOfWeek::monday));

    cloud_.state("shopWorkingHours") = local_cloud::Json::array();
    for (const ShopWorkingHourDto& day : syncWait(useCase_->getShopWorkingHours(GetShopWorkingHoursParam(12)))) {
        EXPECT_EQ(day, ShopWorkingHourDto::fullDay(day.dayOfWeek));
    }
    local_cloud::CloudFault text;
    text.data = "closed";
    cloud_.failNext(QStringLiteral("/api/shopWorkingHours"), text);
    EXPECT_EQ(syncWait(useCase_->getShopWorkingHours(GetShopWorkingHoursParam(12))).size(), 7u);
}

TEST_F(SettingUseCaseTest, LocalWorkingHoursAreTheStoredRowsInStoreOrder) {
    EXPECT_TRUE(useCase_->loadShopWorkingHoursLocal().empty());
    std::vector<ShopWorkingHour> rows(3);
    rows[0].shopWorkingHourId = 81;
    rows[0].dateOfWeek = 6;
    rows[0].openTime = QStringLiteral("8:00");
    rows[0].closeTime = QStringLiteral("0:00");
    rows[1].shopWorkingHourId = 82;
    rows[1].dateOfWeek = 11;  // no day: left out
    rows[2].shopWorkingHourId = 83;
    rows[2].dateOfWeek = 6;
    store_->box<ShopWorkingHour>().putMany(rows);
    const std::vector<ShopWorkingHourDto> hours = useCase_->loadShopWorkingHoursLocal();
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_EQ(hours[0].dayOfWeek, DayOfWeek::saturday);
    EXPECT_EQ(hours[0].closeTime, (TimeOfDay{24, 0}));
    EXPECT_FALSE(hours[1].openTime.has_value());
    EXPECT_TRUE(cloud_.requests().empty());
}

}  // namespace

namespace {

TEST_F(SettingUseCaseTest, SaleChannelWritesGoToTheSecondFamilyAndLeaveTheBoxAlone) {
    client_->setBaseUrl(ApiType::systemV2, cloud_.baseUrl());
    syncWait(useCase_->syncSaleChannel());
    const std::vector<SaleChannel> mirrored = useCase_->loadAllSaleChannels();
    cloud_.clearRequests();

    Json query = Json::object();
    query["include_hidden"] = true;
    const SaleChannel one = syncWait(useCase_->getSaleChannelById(2, query));
    EXPECT_EQ(one.name, QStringLiteral("Giao hàng"));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/sale-channels/2"));
    EXPECT_EQ(cloud_.requests().back().query.toString(),
              QStringLiteral("shop_id=%1&include_hidden=true").arg(shopId_));

    Json body = Json::object();
    body["name"] = "Mang về";
    body["settings"] = Json::parse(R"({"asset_id": 11, "discount": 5})");
    const SaleChannel created = syncWait(useCase_->createSaleChannel(body));
    const local_cloud::CloudRequest create = cloud_.requests().back();
    EXPECT_EQ(create.method, QStringLiteral("POST"));
    EXPECT_EQ(create.path, QStringLiteral("/api/sale-channels"));
    EXPECT_TRUE(create.query.isEmpty());
    EXPECT_EQ(settingKeysOf(create.json()), (QStringList{"shop_id", "locale", "name", "settings"}));
    EXPECT_EQ(created.channelId, 3);
    EXPECT_EQ(created.name, QStringLiteral("Mang về"));

    Json rename = Json::object();
    rename["name"] = "Mang đi";
    rename["shop_id"] = shopId_;
    const SaleChannel updated = syncWait(useCase_->updateSaleChannel(3, rename));
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("PATCH"));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/sale-channels/3"));
    EXPECT_EQ(settingKeysOf(cloud_.requests().back().json()), (QStringList{"shop_id", "locale", "name"}));
    EXPECT_EQ(updated.name, QStringLiteral("Mang đi"));

    Json hide = Json::object();
    hide["shop_id"] = shopId_;
    hide["is_hidden"] = true;
    EXPECT_TRUE(syncWait(useCase_->hideSaleChannel(3, hide)));
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("POST"));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/sale-channels/3/hide"));
    local_cloud::CloudFault answer;
    answer.data = false;
    cloud_.failNext(QStringLiteral("/api/sale-channels/3/hide"), answer);
    EXPECT_TRUE(syncWait(useCase_->hideSaleChannel(3, hide)));
    answer.data = nullptr;
    cloud_.failNext(QStringLiteral("/api/sale-channels/3/hide"), answer);
    EXPECT_FALSE(syncWait(useCase_->hideSaleChannel(3, hide)));

    answer.data = local_cloud::Json::array();
    cloud_.failNext(QStringLiteral("/api/sale-channels/3"), answer);
    EXPECT_THROW(syncWait(useCase_->updateSaleChannel(3, rename)), SettingAnswerError);
    EXPECT_THROW(syncWait(useCase_->getSaleChannelById(99, query)), ErrorHandler);

    // Writes never touch the mirrored box; the screen syncs afterwards.
    EXPECT_EQ(useCase_->loadAllSaleChannels(), mirrored);
    syncWait(useCase_->syncSaleChannel());
    EXPECT_EQ(useCase_->loadAllSaleChannels().size(), 3u);
    EXPECT_TRUE(useCase_->loadSaleChannelById(3)->isHidden);

    // The screens' list read: an unreadable answer is an empty list, not a failure.
    answer.data = "busy";
    cloud_.failNext(QStringLiteral("/api/sale-channels"), answer);
    EXPECT_TRUE(syncWait(useCase_->getAllSaleChannel(Json::object())).empty());
    EXPECT_EQ(useCase_->deleteAllSaleChannel(), 3);
    EXPECT_EQ(useCase_->saveAllSaleChannel(mirrored).size(), 2u);
}

TEST_F(SettingUseCaseTest, MenuWritesAnnounceTheChangeAndAMenuWithoutIdIsNeverSent) {
    const std::vector<MenuDto> menus = syncWait(useCase_->getMenus(BaseParam(shopId_)));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].id, 31);
    const std::vector<MenuGroupDto> groups = syncWait(useCase_->getMenuGroups(BaseParam()));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/menu-group"));
    EXPECT_EQ(cloud_.requests().back().query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_EQ(groups, (std::vector<MenuGroupDto>{{41, QStringLiteral("Đồ uống")}, {42, QStringLiteral("Món chính")}}));

    const std::optional<MenuDto> menu = syncWait(useCase_->getMenuById(31));
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->name, QStringLiteral("Thực đơn buổi sáng"));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/menus/31"));
    local_cloud::CloudFault empty;
    empty.data = local_cloud::Json::object();
    cloud_.failNext(QStringLiteral("/api/menus/31"), empty);
    EXPECT_FALSE(syncWait(useCase_->getMenuById(31, 12)).has_value());
    EXPECT_EQ(cloud_.requests().back().query.toString(), QStringLiteral("shop_id=12"));
    EXPECT_TRUE(pushed_.empty());

    MenuDto fresh;
    fresh.name = QStringLiteral("Thực đơn tối");
    fresh.shopId = shopId_;
    fresh.menuGroupId = 42;
    const MenuDto created = syncWait(useCase_->createMenu(fresh));
    const local_cloud::CloudRequest create = cloud_.requests().back();
    EXPECT_EQ(create.method, QStringLiteral("POST"));
    EXPECT_EQ(create.path, QStringLiteral("/api/menus"));
    EXPECT_EQ(create.json(), fresh.toJson());  // no general keys
    EXPECT_EQ(created.id, 32);
    EXPECT_EQ(pushed_, (std::vector<SyncDataType>{SyncDataType::menu}));

    MenuDto renamed = created;
    renamed.name = QStringLiteral("Thực đơn khuya");
    EXPECT_EQ(syncWait(useCase_->updateMenu(renamed)).name, QStringLiteral("Thực đơn khuya"));
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("PATCH"));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/menus/32"));
    EXPECT_EQ(pushed_.size(), 2u);

    // Without an id: no request to ".../menus/0", no announcement.
    const std::size_t sent = cloud_.requests().size();
    EXPECT_THROW(syncWait(useCase_->updateMenu(fresh)), std::invalid_argument);
    syncWait(useCase_->deleteMenu(fresh));
    EXPECT_EQ(cloud_.requests().size(), sent);
    EXPECT_EQ(pushed_.size(), 2u);

    // A refused write announces nothing.
    local_cloud::CloudFault list;
    list.data = local_cloud::Json::array();
    cloud_.failNext(QStringLiteral("/api/menus"), list);
    EXPECT_THROW(syncWait(useCase_->createMenu(fresh)), SettingAnswerError);
    EXPECT_EQ(pushed_.size(), 2u);

    syncWait(useCase_->deleteMenu(renamed));
    const local_cloud::CloudRequest removal = cloud_.requests().back();
    EXPECT_EQ(removal.method, QStringLiteral("DELETE"));
    EXPECT_EQ(removal.path, QStringLiteral("/api/menus/32"));
    EXPECT_EQ(removal.query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_EQ(pushed_.size(), 3u);
    // The local box changes only by syncing.
    EXPECT_TRUE(useCase_->loadAllMenus().empty());
}

TEST_F(SettingUseCaseTest, CurrencyUnitsCarryTheTokenOnTheirOwnCallOnly) {
    // Signed in: the token this run issued and the sign-in host of the answer.
    cloud_.issuedTokens() << QStringLiteral("token-currency-1");
    syncWait(preferences_->setString(QStringLiteral("accessToken"), QStringLiteral("token-currency-1")));
    syncWait(preferences_->setString(QStringLiteral("wsAuthDomain"),
                                     QStringLiteral("127.0.0.1:%1").arg(cloud_.port())));
    syncWait(useCase_->syncCurrencyUnits());
    const local_cloud::CloudRequest request = cloud_.requests().back();
    EXPECT_EQ(request.method, QStringLiteral("GET"));
    EXPECT_EQ(request.path, QStringLiteral("/api/get-currency-units"));
    EXPECT_EQ(request.query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer token-currency-1"));
    const std::vector<CurrencyUnit> units = useCase_->loadAllCurrencyUnits();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].iso, QStringLiteral("VND"));
    EXPECT_EQ(units[0].denominations().size(), 10);
    EXPECT_EQ(units[1].denominations(), (QList<double>{1, 2, 5, 10, 20, 50, 100}));
    EXPECT_TRUE(useCase_->loadCurrencyUnitByUnit(QStringLiteral("đ")).has_value());
    EXPECT_FALSE(useCase_->loadCurrencyUnitByUnit(QStringLiteral("Đ")).has_value());

    // The next call of the same family to another host carries no Authorization.
    local_cloud::LocalCloud other{local_cloud::LocalCloud::Options{}};
    ASSERT_TRUE(other.start());
    InvokeArgs args;
    args.apiType = ApiType::custom;
    args.queryParameters = Json::object({{"shop_id", shopId_}});
    syncWait(client_->invoke(other.baseUrl() + QStringLiteral("/api/menus"), RequestType::get, args));
    ASSERT_EQ(other.requests().size(), 1u);
    EXPECT_TRUE(other.requests()[0].header("Authorization").isEmpty());
    for (const local_cloud::CloudRequest& sent : cloud_.requests()) {
        if (sent.path != QStringLiteral("/api/get-currency-units")) {
            EXPECT_NE(sent.header("Authorization"), QByteArray("Bearer token-currency-1"));
        }
    }

    // Duplicates are kept; a failed or listless answer keeps the rows; an empty list empties.
    cloud_.state("currencyUnits").push_back(cloud_.state("currencyUnits")[0]);
    syncWait(useCase_->syncCurrencyUnits());
    EXPECT_EQ(useCase_->loadAllCurrencyUnits().size(), 3u);
    local_cloud::CloudFault object;
    object.data = local_cloud::Json::object();
    cloud_.failNext(QStringLiteral("/api/get-currency-units"), object);
    EXPECT_THROW(syncWait(useCase_->syncCurrencyUnits()), MirroredListAnswerError);
    cloud_.issuedTokens().clear();
    EXPECT_THROW(syncWait(useCase_->syncCurrencyUnits()), ErrorHandler);
    EXPECT_EQ(useCase_->loadAllCurrencyUnits().size(), 3u);

    // Without a sign-in host nothing is sent.
    const std::size_t sent = cloud_.requests().size();
    syncWait(preferences_->remove(QStringLiteral("wsAuthDomain")));
    EXPECT_THROW(syncWait(useCase_->syncCurrencyUnits()), std::runtime_error);
    EXPECT_EQ(cloud_.requests().size(), sent);
    EXPECT_EQ(useCase_->loadAllCurrencyUnits().size(), 3u);
}

}  // namespace
