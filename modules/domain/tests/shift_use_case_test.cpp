#include "domain/shift_use_case.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "common/session/session_preferences.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/order/order.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shift/shift_info_dto.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shift/shift_working_hours.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/entities/user/user.h"
#include "data/request_payload_extensions.h"
#include "data/service_module.h"
#include "data/shift/shift_params.h"
#include "data/shift/shift_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "sync_wait.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sleeping moves the monotonic clock: waits cost no real time.
class ShiftTestEnvironment : public NetworkEnvironment {
public:
    qint64 monotonicMs() const override { return virtualMs_; }
    QCoro::Task<void> sleep(std::chrono::milliseconds delay) override {
        virtualMs_ += delay.count();
        co_return;
    }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }

private:
    qint64 virtualMs_ = 1'000'000;
};

std::vector<std::string> shiftKeysOf(const Json& map) {
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The use case over a real store, preferences file, client and local_cloud, with the demo
// shop as the current shop and ShiftManager writing to the preferences.
class ShiftUseCaseTest : public ::testing::Test {
protected:
    ShiftUseCaseTest() : cloud_(local_cloud::LocalCloud::Options{}) {}

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        shopId_ = cloud_.demoShopId();
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) {
                overrides[it.key()] = cloud_.baseUrl().toStdString();
            }
        }
        client_ = std::make_unique<RestApiClient>(environment_, defaults.with(overrides));
        const DataPaths paths{dir_.path() + "/Documents", dir_.path() + "/support"};
        QDir().mkpath(paths.appSupportDir);
        auto secrets = std::make_shared<SecretStore>(paths.secretKeyFile());
        preferences_ = std::make_shared<AppPreferences>(
            QCoro::waitFor(ServiceModule(paths).getPrefs()), secrets, [] { return false; });
        ServiceLocator::instance().unregister<SessionPreferences>();
        ServiceLocator::instance().registerSingleton<SessionPreferences>(preferences_);
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto client = [this]() -> RestApiClient& { return *client_; };
        useCase_ = std::make_unique<ShiftUseCase>(std::make_shared<ShiftRepositoryImpl>(
            std::make_shared<ShiftRemoteImpl>(client),
            std::make_shared<ShiftLocalImpl>(std::make_shared<AppDatabase>(store_))));
        const int64_t shop = shopId_;
        RequestPayloadExtensions::setSources(
            [shop] { return std::optional<int64_t>(shop); },
            [] { return std::optional<QString>(QStringLiteral("vi")); });
        ShiftManager::instance().resetForTests();
        signIn();
    }

    void TearDown() override {
        RequestPayloadExtensions::setSources({}, {});
        ServiceLocator::instance().unregister<SessionPreferences>();
        UserManager::instance().clear();
        ShiftManager::instance().resetForTests();
    }

    static void signIn() {
        User user = User::empty();
        user.accountId = 2002;
        user.fullName = QStringLiteral("Thu ngân");
        UserManager::instance().setUser(std::make_shared<const SignedInUser>(user));
    }

    static OpenShiftParam openParam() {
        OpenShiftParam param;
        param.openLocalRegdate = QStringLiteral("2026-12-17T08:00:00.000");
        param.preAmount = 500000;
        param.shiftLocalId = 1765958400000;
        param.assetId = 1;
        param.shiftId = 71;
        param.shiftNameLocal = QStringLiteral("Ca sáng");
        param.openDeviceCode = QStringLiteral("quay01");
        param.otherWallets = QStringLiteral(R"([{"walletId":1,"begining_balance":500000}])");
        param.inventoryDetails = QStringLiteral("[]");
        return param;
    }

    static CloseShiftParam closeParam() {
        CloseShiftParam param;
        param.shiftId = 71;
        param.shiftLocalId = 1765958400000;
        param.shiftName = QStringLiteral("Ca sáng");
        param.tranferAmount = 585000;
        param.afterAmount = 585000;
        param.saleAmount = 85000;
        param.saleOrderNum = 3;
        param.closeLocalRegdate = QStringLiteral("2026-12-17T14:00:00.000");
        param.extraInfoOrders = QStringLiteral(R"({"note_cash_box":"Đủ"})");
        return param;
    }

    std::int64_t storedShifts() { return store_->box<RecentlyShift>().count(); }
    std::optional<QString> storedShiftInfo() { return preferences_->getString("shiftInfo"); }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    int64_t shopId_ = 0;
    std::shared_ptr<ShiftTestEnvironment> environment_ = std::make_shared<ShiftTestEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<AppPreferences> preferences_;
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<ShiftUseCase> useCase_;
};

TEST_F(ShiftUseCaseTest, OpenSyncCloseAndSyncRoundTripThroughTheCloud) {
    ASSERT_TRUE(syncWait(useCase_->openShift(openParam())));
    const Json opened = cloud_.requestsTo("/api/openCloseShiftLocal").back().json();
    EXPECT_EQ(shiftKeysOf(opened), (std::vector<std::string>{"shop_id",
                                                             "locale",
                                                             "open_local_regdate",
                                                             "open_account_name",
                                                             "open_account_id",
                                                             "pre_amount",
                                                             "pre_inorder_num",
                                                             "pre_paycard_num",
                                                             "pre_voucher_num",
                                                             "shift_local_id",
                                                             "actionflg",
                                                             "pre_transfer_account_name",
                                                             "pre_transfer_account_id",
                                                             "asset_id",
                                                             "shift_id",
                                                             "inventory_details",
                                                             "shift_name_local",
                                                             "open_device_code",
                                                             "other_wallets",
                                                             "order_product_count",
                                                             "note"}));
    EXPECT_EQ(opened["actionflg"], 1);
    EXPECT_EQ(opened["shop_id"], shopId_);
    EXPECT_EQ(opened["open_account_id"], 2002);
    EXPECT_EQ(opened["pre_paycard_num"], 0);
    EXPECT_TRUE(opened["pre_transfer_account_name"].is_null());

    ShiftManager& manager = ShiftManager::instance();
    EXPECT_EQ(manager.shiftLocalId(), 1765958400000);
    EXPECT_EQ(manager.shiftId(), 71);
    EXPECT_EQ(manager.shiftName(), QStringLiteral("Ca sáng"));
    EXPECT_EQ(manager.openLocalRegdate(), QStringLiteral("2026-12-17T08:00:00.000"));
    ASSERT_TRUE(storedShiftInfo().has_value());
    EXPECT_EQ(Json::parse(storedShiftInfo()->toStdString())["shiftLocalId"], 1765958400000);

    syncWait(useCase_->syncRecentlyShifts());
    EXPECT_EQ(cloud_.requestsTo("/api/getRecentlyShiftLocal").back().json().dump(),
              R"({"shop_id":)" + std::to_string(shopId_) +
                  R"(,"locale":"vi","close_local_regdate":null})");
    QList<RecentlyShift> open = useCase_->loadAllRecentlyShift();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0].isOpen());
    EXPECT_EQ(open[0].shiftLocalId, 1765958400000);
    EXPECT_EQ(open[0].getShiftName(), QStringLiteral("Ca sáng"));
    EXPECT_EQ(open[0].listAssetInfo.size(), 1);
    EXPECT_EQ(open[0].openAccountName, QStringLiteral("Thu ngân"));

    ASSERT_TRUE(syncWait(useCase_->closeShift(closeParam())));
    const Json closed = cloud_.requestsTo("/api/openCloseShiftLocal").back().json();
    EXPECT_EQ(closed.size(), 41u);  // the 39 keys of the close, after the shop and language
    EXPECT_EQ(closed["actionflg"], 3);
    EXPECT_EQ(closed["close_account_id"], 2002);
    EXPECT_TRUE(closed.contains("sale_return_num") && closed["sale_return_num"].is_null());
    EXPECT_FALSE(manager.shiftLocalId().has_value());
    EXPECT_FALSE(manager.isOpen());
    EXPECT_FALSE(storedShiftInfo().has_value());

    syncWait(useCase_->syncRecentlyShifts());
    EXPECT_EQ(storedShifts(), 0);
    // The closed shift is still the shop's: the history finds it with its closing extras.
    const std::optional<RecentlyShift> past =
        syncWait(useCase_->getRecentlyShift(Json("1765958400000"), shopId_));
    ASSERT_TRUE(past.has_value());
    EXPECT_FALSE(past->isOpen());
    EXPECT_EQ(past->shiftInfoOrderDto.noteCashbox, QStringLiteral("Đủ"));
    const RecentlyShiftDto page = syncWait(useCase_->getAllRecentlyShift(
        Json{{"limit", 20}, {"page", 1}, {"custom_pagination", 1}, {"is_closed", true}}));
    EXPECT_EQ(page.total, 1);
    EXPECT_EQ(page.currentPage, 1);
    ASSERT_EQ(page.listItems.size(), 1);
}

TEST_F(ShiftUseCaseTest, AFailedOrUnsignedOpenOrCloseChangesNothing) {
    ASSERT_TRUE(syncWait(useCase_->openShift(openParam())));
    const std::optional<QString> before = storedShiftInfo();
    struct Case {
        const char* name;
        int status;
        std::optional<std::int64_t> errorCode;
    };
    const Case cases[] = {{"HTTP 500", 500, std::nullopt}, {"error code 7", 200, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        local_cloud::CloudFault fault;
        fault.status = c.status;
        fault.errorCode = c.errorCode;
        OpenShiftParam other = openParam();
        other.shiftLocalId = 42;
        cloud_.failNext("/api/openCloseShiftLocal", fault);
        EXPECT_THROW(syncWait(useCase_->openShift(other)), ErrorHandler);
        cloud_.failNext("/api/openCloseShiftLocal", fault);
        EXPECT_THROW(syncWait(useCase_->closeShift(closeParam())), ErrorHandler);
        EXPECT_EQ(ShiftManager::instance().shiftLocalId(), 1765958400000);
        EXPECT_EQ(storedShiftInfo(), before);
    }

    UserManager::instance().clear();
    cloud_.clearRequests();
    EXPECT_THROW(syncWait(useCase_->openShift(openParam())), ShiftNotSignedInError);
    EXPECT_THROW(syncWait(useCase_->closeShift(closeParam())), ShiftNotSignedInError);
    EXPECT_TRUE(cloud_.requests().empty());
    EXPECT_EQ(ShiftManager::instance().shiftLocalId(), 1765958400000);
}

TEST_F(ShiftUseCaseTest, ClosingAnotherShiftLeavesThisDevicesShiftOpen) {
    OpenShiftParam older = openParam();
    older.shiftLocalId = 1765900000000;
    ASSERT_TRUE(syncWait(useCase_->openShift(older)));
    ASSERT_TRUE(syncWait(useCase_->openShift(openParam())));
    const std::optional<QString> stored = storedShiftInfo();

    CloseShiftParam closeOlder = closeParam();
    closeOlder.shiftLocalId = 1765900000000;
    ASSERT_TRUE(syncWait(useCase_->closeShift(closeOlder)));
    EXPECT_EQ(ShiftManager::instance().shiftLocalId(), 1765958400000);
    EXPECT_EQ(storedShiftInfo(), stored);

    ASSERT_TRUE(syncWait(useCase_->closeShift(closeParam())));
    EXPECT_FALSE(ShiftManager::instance().isOpen());
}

TEST_F(ShiftUseCaseTest, SyncsClearOnAnEmptyListAndKeepOnAnUnreadableOne) {
    struct Case {
        const char* name;
        const char* path;
        Json data;
        bool throws;
        std::int64_t shifts;
        qsizetype workShifts;
    };
    const Case cases[] = {
        {"shifts: readable empty list", "/api/getRecentlyShiftLocal", Json::array(), false, 0, 3},
        {"shifts: no list", "/api/getRecentlyShiftLocal", Json{{"id", 1}}, true, 1, 3},
        {"work shifts: readable empty list", "/api/shiftWorkingHours",
         Json{{"list_items", Json::array()}}, false, 1, 0},
        {"work shifts: list_items no list", "/api/shiftWorkingHours", Json{{"list_items", 5}}, true,
         1, 3},
        {"work shifts: no data object", "/api/shiftWorkingHours", Json("garbage"), true, 1, 3},
    };
    ASSERT_TRUE(syncWait(useCase_->openShift(openParam())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncWait(useCase_->syncRecentlyShifts());
        syncWait(useCase_->syncShiftWorkingHours());
        ASSERT_EQ(storedShifts(), 1);
        ASSERT_EQ(useCase_->loadAllShiftWorkingHours().size(), 3);
        local_cloud::CloudFault fault;
        fault.data = c.data;
        cloud_.failNext(QString::fromLatin1(c.path), fault);
        const bool shifts = QString::fromLatin1(c.path).contains("Recently");
        if (c.throws) {
            EXPECT_ANY_THROW(syncWait(shifts ? useCase_->syncRecentlyShifts()
                                             : useCase_->syncShiftWorkingHours()));
        } else {
            syncWait(shifts ? useCase_->syncRecentlyShifts() : useCase_->syncShiftWorkingHours());
        }
        EXPECT_EQ(storedShifts(), c.shifts);
        EXPECT_EQ(useCase_->loadAllShiftWorkingHours().size(), c.workShifts);
    }
    // The fixture's rows in the answer's order, days in each of the server's forms.
    syncWait(useCase_->syncShiftWorkingHours());
    const auto query = cloud_.requestsTo("/api/shiftWorkingHours").back().query;
    EXPECT_EQ(query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    const QList<ShiftWorkingHours> rows = useCase_->loadAllShiftWorkingHours();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].shiftName, QStringLiteral("Ca sáng"));
    EXPECT_EQ(rows[1].dateOfWeek, (QList<qint64>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rows[2].dateOfWeek, (QList<qint64>{0, 6}));
}

TEST_F(ShiftUseCaseTest, ReportsSendTheCallersShopAndReadEveryGoodRow) {
    ASSERT_TRUE(syncWait(useCase_->openShift(openParam())));
    // The summary of the opened shift, with its hand-over record.
    const ShiftInfoDto info =
        syncWait(useCase_->getInfoCloseShiftLocal(Json{{"shift_local_id", 1765958400000}}));
    EXPECT_EQ(info.shiftLocalId, 1765958400000);
    EXPECT_EQ(info.shiftNameLocal, QStringLiteral("Ca sáng"));
    EXPECT_EQ(info.preAmount, 500000.0);
    EXPECT_EQ(info.saleOrderGrandTotal, 250000.0);
    EXPECT_EQ(info.otherIncome, 50000.0);
    ASSERT_EQ(info.listAssetInfo.size(), 1);
    EXPECT_TRUE(info.listAssetInfo[0].isVerify);

    // A past shift of another branch: the caller's shop goes out in place of the current one.
    const Json otherBranch{
        {"shift_local_id", "1"}, {"target_metric", "units"}, {"shop_id", 1002}, {"with_debt", 1}};
    EXPECT_TRUE(syncWait(useCase_->getReportOrderProductShiftLocal(otherBranch)).isEmpty());
    EXPECT_EQ(cloud_.requests().back().json().dump(),
              R"({"shop_id":1002,"locale":"vi","shift_local_id":"1","target_metric":"units",)"
              R"("with_debt":1})");
    const QList<ShiftOrderProductDto> units = syncWait(useCase_->getReportOrderProductShiftLocal(
        Json{{"shift_local_id", "1"}, {"target_metric", "units"}, {"with_debt", 1}}));
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].unitName, QStringLiteral("Ly"));

    // One order without its id is skipped; the shift's other orders still show.
    Json orders = Json::array();
    orders.push_back(
        Json{{"order_id", "A"}, {"shop_id", 1001}, {"order_code", "HD1"}, {"grand_total", 10000}});
    orders.push_back(Json{{"shop_id", 1001}, {"order_code", "broken"}});
    orders.push_back("not an order");
    orders.push_back(
        Json{{"order_id", "B"}, {"shop_id", "1001"}, {"order_time", "2026-12-17 09:00:00"}});
    local_cloud::CloudFault withBadRow;
    withBadRow.data = orders;
    cloud_.failNext("/api/getReportOrderShiftLocal", withBadRow);
    const QList<Order> read =
        syncWait(useCase_->getReportOrderShiftLocal(Json{{"shift_local_id", "1"}, {"type", 0}}));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].localId, QStringLiteral("A"));
    EXPECT_EQ(read[0].code, QStringLiteral("HD1"));
    EXPECT_EQ(read[1].regdateLocal, QStringLiteral("2026-12-17 09:00:00"));
    EXPECT_EQ(
        syncWait(useCase_->getReportOrderShiftLocal(Json{{"shift_local_id", "1"}, {"type", 1}}))
            .size(),
        1);

    // The stock-check setup's product ids, joined, in the query; every page is read.
    QList<ShiftInventoryDto> setup;
    for (int id = 1; id <= 1200; ++id) {
        ShiftInventoryDto line;
        line.productId = id;
        setup.push_back(line);
    }
    const QString joined = ShiftUseCase::joinProductIds(setup);
    EXPECT_TRUE(joined.startsWith(QStringLiteral("1,2,3,")));
    const QList<ShiftInventoryDto> moves = syncWait(
        useCase_->getInventoryTransactionsByShift(Json{{"shift_local_id", "1"},
                                                       {"search", ""},
                                                       {"date_from", "2026-12-17"},
                                                       {"date_to", "2026-12-17"},
                                                       {"facility_id", 0},
                                                       {"page", 1},
                                                       {"limit", 1000},
                                                       {"product_ids", joined.toStdString()}}));
    ASSERT_EQ(moves.size(), 1200);
    EXPECT_EQ(moves[1199].productId, 1200);
    EXPECT_EQ(moves[0].sales, 2.0);
    const auto pages = cloud_.requestsTo("/api/v2/inventory/inventory-transactions-by-shift");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].query.queryItemValue("page"), QStringLiteral("2"));
    EXPECT_EQ(pages[0].query.queryItemValue("product_ids", QUrl::FullyDecoded), joined);

    const QList<ShiftInventoryDto> opening = syncWait(useCase_->getInventoryByProductIdsShiftLocal(
        Json{{"shift_local_id", nullptr}, {"type", 0}, {"with_debt", 1}, {"product_ids", "7,9"}}));
    ASSERT_EQ(opening.size(), 2);
    EXPECT_EQ(opening[0].prestock, 12.5);
    EXPECT_EQ(opening[1].productId, 9);

    // A summary whose data is a list fails; a breakdown whose data is null or "[]" is empty.
    local_cloud::CloudFault list;
    list.data = Json::array();
    cloud_.failNext("/api/getInfoCloseShiftLocal", list);
    EXPECT_THROW(
        syncWait(useCase_->getInfoCloseShiftLocal(Json{{"shift_local_id", 1765958400000}})),
        ShiftAnswerFormatError);
    for (const Json& data : {Json(), Json("[]")}) {
        local_cloud::CloudFault odd;
        odd.data = data;
        cloud_.failNext("/api/getReportOrderProductShiftLocal", odd);
        EXPECT_TRUE(syncWait(useCase_->getReportOrderProductShiftLocal(
                                 Json{{"shift_local_id", "1"}, {"target_metric", "product"}}))
                        .isEmpty());
    }
}

}  // namespace
