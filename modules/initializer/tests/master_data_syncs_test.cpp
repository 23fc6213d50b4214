#include "initializer/master_data_syncs.h"
#include "initializer/pair_syncs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/data_config.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/staff/staff.h"
#include "data/entities/table/table.h"
#include "domain/domain_config.h"
#include "domain/login_use_case.h"
#include "network/models/login_response.h"
#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "resources/s.h"
#include "sync_wait.h"

namespace {

class MasterDataNetwork : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
};

const local_cloud::ServerCertificate& masterDataCertificate() {
    static const auto certificate = local_cloud::ServerCertificate::generate();
    return certificate;
}

}  // namespace

// The application's own wiring (data and domain registrations, the shared client) signed in to
// the demo shop on local_cloud, then the sync dialog's list run place by place: one place that
// cannot download keeps the dialog open after every sign-in, so each must succeed here.
TEST(MasterDataSyncs, EveryBoundPlaceDownloadsTheDemoShopAfterASignIn) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    local_cloud::LocalCloud::Options options;
    options.certificate = &masterDataCertificate();
    local_cloud::LocalCloud cloud(options);
    ASSERT_TRUE(cloud.start());

    Json overrides = Json::object();
    const NetworkSettings defaults = NetworkSettings::defaults();
    for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
        if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud.baseUrl().toStdString();
    }
    overrides["api_backup_system"] = "https://127.0.0.1:1";
    overrides["api_backup_shop"] = "https://127.0.0.1:1";
    NetworkSettings settings = defaults.with(overrides);
    settings.extraCaCertificates << masterDataCertificate().caCertificatePem;
    RestApiClient::installInstance(
        std::make_unique<RestApiClient>(std::make_shared<MasterDataNetwork>(), settings));

    const DataPaths paths{dir.path() + "/Documents", dir.path() + "/support"};
    QDir().mkpath(paths.appSupportDir);
    syncWait(DataConfig::init(false, paths));
    DomainConfig::init();
    PairSyncRegistry::reset();
    registerMasterDataSyncs();

    const auto login = ServiceLocator::instance().get<LoginUseCase>();
    const UserLoginResult signedIn = syncWait(login->userLogin(
        Json{{"user", "owner@demo.zentil.local"}, {"pass", "DemoOwner#2026"}, {"device_code", nullptr},
             {"device_info", Json{{"os", "linux"}}}}));
    ASSERT_TRUE(signedIn.shop.has_value());
    syncWait(login->login(Json{{"shop_id", cloud.demoShopId()}, {"account_id", 2001}}));

    QStringList names;
    for (int i = 0; i < kPairSyncSlotCount; ++i) {
        if (PairSyncRegistry::isRegistered(PairSyncSlot(i))) {
            names << PairSyncRegistry::operationName(PairSyncSlot(i));
        }
    }
    const PairSyncs list = initPairSyncs();
    ASSERT_EQ(int(list->size()), names.size());
    QStringList failures;
    for (std::size_t i = 0; i < list->size(); ++i) {
        try {
            syncWait((*list)[i]());
        } catch (const std::exception& error) {
            failures << names[int(i)] + ": " + QString::fromUtf8(error.what());
        } catch (...) {
            failures << names[int(i)];
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    // What a cashier needs before the first order reached the device.
    AppDatabase& database = DataConfig::context()->appDatabase();
    EXPECT_FALSE(database.box<Product>().getAll().empty());
    EXPECT_FALSE(database.box<Category>().getAll().empty());
    EXPECT_FALSE(database.box<Table>().getAll().empty());
    EXPECT_FALSE(database.box<Staff>().getAll().empty());
}
