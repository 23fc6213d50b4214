#include "domain/shop_branch_use_case.h"

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/entities/shop/agency_setting.h"
#include "data/entities/shop/shop_branch.h"
#include "data/request_payload_extensions.h"
#include "data/shop_branch/shop_branch_local.h"
#include "data/shop_branch/shop_branch_remote.h"
#include "data/shop_branch/shop_branch_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"
#include "sync_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

class BranchTestEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
    void logNetwork(const NetworkRequestLogConsoleEntry&, const NetworkResponseLogConsoleEntry&) override {}
};

QStringList branchKeysOf(const local_cloud::Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
    return keys;
}

// The use case over a real store and repository, the real client and local_cloud over plain
// HTTP on loopback, with the demo shop current and account 15 signed in. Logo downloads go to
// `fetched` and answer `logoAnswer`.
class ShopBranchUseCaseTest : public ::testing::Test {
protected:
    ShopBranchUseCaseTest() : cloud_(local_cloud::LocalCloud::Options{}) {}

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        shopId_ = cloud_.demoShopId();
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud_.baseUrl().toStdString();
        }
        client_ = std::make_unique<RestApiClient>(environment_, defaults.with(overrides));
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        QDir(dir_.path()).mkdir(QStringLiteral("docs"));
        local_ = std::make_shared<ShopBranchLocalImpl>(
            std::make_shared<AppDatabase>(store_), std::make_shared<SecretStore>(dir_.path() + "/key"));
        auto remote = std::make_shared<ShopBranchRemoteImpl>([this]() -> RestApiClient& { return *client_; });
        ShopBranchEnvironment environment;
        environment.currentShopId = [this] { return std::optional<int64_t>(shopId_); };
        environment.accountId = [this] { return accountId_; };
        environment.userShopId = [this] { return std::optional<int64_t>(shopId_); };
        environment.documentsDir = [this] { return dir_.path() + "/docs"; };
        environment.fetch = [this](QUrl url) -> QCoro::Task<std::optional<QByteArray>> {
            fetched.push_back(url);
            co_return logoAnswer;
        };
        environment.reloadLogo = [this] { ++reloads; };
        useCase_ = std::make_unique<ShopBranchUseCase>(
            std::make_shared<ShopBranchRepositoryImpl>(remote, local_), std::move(environment));
        const int64_t shop = shopId_;
        RequestPayloadExtensions::setSources([shop] { return std::optional<int64_t>(shop); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }

    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }

    QString logoPath() const { return dir_.path() + "/docs/shop_logo.png"; }
    QByteArray logoBytes() const {
        QFile file(logoPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void setBranches(local_cloud::Json list) { cloud_.state("shopBranches") = std::move(list); }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    int64_t shopId_ = 0;
    int64_t accountId_ = 15;
    std::shared_ptr<BranchTestEnvironment> environment_ = std::make_shared<BranchTestEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<ShopBranchLocalImpl> local_;
    std::unique_ptr<ShopBranchUseCase> useCase_;
    std::vector<QUrl> fetched;
    std::optional<QByteArray> logoAnswer = QByteArray("new-logo");
    int reloads = 0;
};

TEST_F(ShopBranchUseCaseTest, ASyncStoresTheServersBranchesWithTheirTokensProtected) {
    const std::vector<int64_t> ids = syncWait(useCase_->syncShopBranches());
    EXPECT_EQ(ids, (std::vector<int64_t>{501, 502}));

    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& request = cloud_.requests().front();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, QStringLiteral("/api/getAllShopBranch"));
    EXPECT_TRUE(request.query.isEmpty());
    EXPECT_EQ(branchKeysOf(request.json()), (QStringList{"shop_id", "locale"}));
    EXPECT_EQ(request.json()["shop_id"], shopId_);

    const std::optional<ShopBranch> demo = useCase_->getShopBranchByShopId(1002);
    ASSERT_TRUE(demo.has_value());
    EXPECT_EQ(demo->token, QStringLiteral("demo-branch-token-1002"));
    EXPECT_EQ(demo->shopRegionId, QStringLiteral("79"));  // sent as text, kept as text
    EXPECT_FALSE(useCase_->getShopBranchByShopId(4242).has_value());

    // On disk the token is protected, never the clear text.
    for (const ShopBranch& raw : store_->box<ShopBranch>().getAll()) {
        EXPECT_TRUE(SecretStore::isProtected(raw.token));
        EXPECT_FALSE(raw.token.contains(QStringLiteral("demo-branch-token")));
    }
}

TEST_F(ShopBranchUseCaseTest, OnlyARealListReplacesTheStoredBranches) {
    syncWait(useCase_->syncShopBranches());
    ASSERT_EQ(store_->box<ShopBranch>().count(), 2);

    struct Case {
        const char* name;
        std::optional<local_cloud::CloudFault> fault;
        std::optional<local_cloud::Json> answer;
        bool fails;
        std::vector<int64_t> idsAfter;
        const char* shop3Name = nullptr;  // the stored name of shop 3, when one is expected
    };
    local_cloud::CloudFault serverError;
    serverError.errorCode = 7;
    local_cloud::CloudFault notAList;
    notAList.data = local_cloud::Json("maintenance");
    local_cloud::CloudFault anObject;
    anObject.data = local_cloud::Json::object();
    const local_cloud::Json duplicates = local_cloud::Json::parse(
        R"([{"id": 9, "shop_id": 3, "shop_name": "old"}, 5, {"id": 4, "shop_id": 4, "shop_name": "four"},
            {"id": 9, "shop_id": 3, "shop_name": "new"}, {"shop_id": 8, "shop_name": "no id"}])");
    const Case cases[] = {
        {"a server error keeps the rows", serverError, std::nullopt, true, {501, 502}},
        {"data that is no list keeps the rows", notAList, std::nullopt, true, {501, 502}},
        {"an object keeps the rows", anObject, std::nullopt, true, {501, 502}},
        {"duplicates collapse to the later entry", std::nullopt, duplicates, false, {4, 9}, "new"},
        {"a real empty list empties the store", std::nullopt, local_cloud::Json::array(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) cloud_.failNext(QStringLiteral("/api/getAllShopBranch"), *c.fault);
        if (c.answer) setBranches(*c.answer);
        if (c.fails) {
            EXPECT_ANY_THROW(syncWait(useCase_->syncShopBranches()));
        } else {
            syncWait(useCase_->syncShopBranches());
        }
        std::vector<int64_t> ids;
        for (const ShopBranch& row : store_->box<ShopBranch>().getAll()) ids.push_back(row.id);
        EXPECT_EQ(ids, c.idsAfter);
        if (c.shop3Name) {
            const std::optional<ShopBranch> shop3 = useCase_->getShopBranchByShopId(3);
            ASSERT_TRUE(shop3.has_value());
            EXPECT_EQ(shop3->shopName, QString::fromUtf8(c.shop3Name));
        }
    }
}

TEST_F(ShopBranchUseCaseTest, BranchesComeBackInTheNaturalOrderOfTheirNames) {
    setBranches(local_cloud::Json::parse(
        R"([{"id": 1, "shop_id": 1, "shop_name": "B"}, {"id": 2, "shop_id": 2, "shop_name": "a"},
            {"id": 3, "shop_id": 3, "shop_name": "Shop 10"}, {"id": 4, "shop_id": 4, "shop_name": "Shop 2"}])"));
    syncWait(useCase_->syncShopBranches());
    QStringList names;
    for (const ShopBranch& branch : useCase_->getAllShopBranchesLocal()) names << branch.shopName;
    EXPECT_EQ(names, (QStringList{"B", "Shop 2", "Shop 10", "a"}));
}

TEST_F(ShopBranchUseCaseTest, TheLogoAddressIsAnHttpAddressOrNothing) {
    struct Case {
        const char* logo;
        const char* domain;
        const char* expected;  // null: nothing is fetched
    };
    const Case cases[] = {
        {"https://cdn.zentil.test/a.png", nullptr, "https://cdn.zentil.test/a.png"},
        {"HTTP://cdn.zentil.test/a.png", nullptr, "HTTP://cdn.zentil.test/a.png"},
        {"logos/a.png", "https://img.zentil.test", "https://img.zentil.test/logos/a.png"},
        {"/logos/a.png", "https://img.zentil.test/", "https://img.zentil.test/logos/a.png"},
        {"logos/a.png", nullptr, nullptr},
        {"file:///etc/passwd", nullptr, nullptr},
        {"ftp://cdn.zentil.test/a.png", nullptr, nullptr},
        {"logos/http-a.png", "file:///tmp", nullptr},
        {"", "https://img.zentil.test", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo);
        ShopBranch branch;
        branch.shopLogoImage = QString::fromUtf8(c.logo);
        if (c.domain) branch.imageDomain = QString::fromUtf8(c.domain);
        const std::optional<QUrl> address = ShopBranchUseCase::logoAddress(branch);
        if (c.expected) {
            ASSERT_TRUE(address.has_value());
            EXPECT_EQ(*address, QUrl(QString::fromUtf8(c.expected)));
        } else {
            EXPECT_FALSE(address.has_value());
        }
    }
}

TEST_F(ShopBranchUseCaseTest, TheLogoIsReplacedOnlyByACompleteDownload) {
    {
        QFile old(logoPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old-logo");
    }
    logoAnswer.reset();
    syncWait(useCase_->syncShopBranches());
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched.front(), QUrl(QStringLiteral("https://images.zentil.test/logos/demo.png")));
    EXPECT_EQ(logoBytes(), QByteArray("old-logo"));
    EXPECT_EQ(reloads, 1);

    logoAnswer = QByteArray("new-logo");
    syncWait(useCase_->syncShopBranches());
    EXPECT_EQ(logoBytes(), QByteArray("new-logo"));

    // A refused address or a shop missing from the answer leaves the file alone.
    ShopBranch refused;
    refused.shopLogoImage = QStringLiteral("file:///etc/passwd");
    syncWait(useCase_->syncShopLogo(refused));
    EXPECT_EQ(fetched.size(), 2u);
    EXPECT_EQ(logoBytes(), QByteArray("new-logo"));
    shopId_ = 9999;
    syncWait(useCase_->syncShopBranches());
    EXPECT_EQ(fetched.size(), 2u);
}

TEST_F(ShopBranchUseCaseTest, TheAgencySyncAsksForTheUsersShopAndKeepsOneRow) {
    syncWait(useCase_->syncAgencySetting());
    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& request = cloud_.requests().front();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, QStringLiteral("/api/getAgencyById"));
    EXPECT_EQ(branchKeysOf(request.json()),
              (QStringList{"shop_id", "locale", "account_id", "shop_agency_id"}));
    EXPECT_EQ(request.json()["account_id"], 15);
    EXPECT_EQ(request.json()["shop_agency_id"], shopId_);

    syncWait(useCase_->syncAgencySetting());
    const std::vector<AgencySetting> rows = local_->getAllAgencySettings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().agencyId, 1001);
    EXPECT_EQ(rows.front().wardName, QStringLiteral("Bến Nghé"));

    // A failed fetch keeps the row; no signed-in account sends nothing.
    cloud_.failNext(QStringLiteral("/api/getAgencyById"), local_cloud::CloudFault{500});
    EXPECT_THROW(syncWait(useCase_->syncAgencySetting()), ErrorHandler);
    local_cloud::CloudFault notAnObject;
    notAnObject.data = local_cloud::Json::array();
    cloud_.failNext(QStringLiteral("/api/getAgencyById"), notAnObject);
    EXPECT_THROW(syncWait(useCase_->syncAgencySetting()), ShopBranchAnswerError);
    EXPECT_EQ(local_->getAllAgencySettings().size(), 1u);
    accountId_ = 0;
    const std::size_t before = cloud_.requests().size();
    syncWait(useCase_->syncAgencySetting());
    EXPECT_EQ(cloud_.requests().size(), before);
}

TEST_F(ShopBranchUseCaseTest, AnAgencyUpdateSendsTheRecordsBodyUnchanged) {
    AgencySetting record =
        syncWait(useCase_->getAgencyById(GetAgencyParam{15, std::nullopt, int64_t(1002)}));
    EXPECT_EQ(cloud_.requests().back().json()["shop_id"], 1002);  // the caller's shop wins
    AgencySettingChanges changes;
    changes.name = QStringLiteral("Zentil Café Q1");
    changes.wardId = Wrapped<std::int64_t>::null();
    const Json body = record.copyWith(changes).toJson(shopId_);
    const AgencySetting saved = syncWait(useCase_->updateAgency(body));
    const local_cloud::CloudRequest& request = cloud_.requests().back();
    EXPECT_EQ(request.path, QStringLiteral("/api/updateAgency"));
    EXPECT_EQ(branchKeysOf(request.json()).size(), 28);
    EXPECT_EQ(QString::fromStdString(request.json().dump()), QString::fromStdString(body.dump()));
    EXPECT_EQ(saved.name, QStringLiteral("Zentil Café Q1"));
    EXPECT_FALSE(saved.wardId.has_value());
    EXPECT_EQ(saved.wardName, QStringLiteral("Bến Nghé"));
    EXPECT_TRUE(local_->getAllAgencySettings().empty());  // updates are never stored
}

}  // namespace
