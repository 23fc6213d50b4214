#include "domain/setting_use_case.h"

#include "common/models/num_config.h"
#include "common/secret_store.h"
#include "data/app_database.h"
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
        useCase_ = std::make_unique<SettingUseCase>(
            std::make_shared<SettingRepositoryImpl>(remote, local),
            [this] { return std::optional<int64_t>(shopId_); });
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
