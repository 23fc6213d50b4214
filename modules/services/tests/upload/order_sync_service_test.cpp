#include "upload_cloud_fixture.h"

#include "data/entities/order/order_bill_info.h"
#include "services/clock/server_clock_service.h"
#include "network/error_handler.h"
#include "sync_wait.h"

#include <QHostAddress>
#include <QTcpServer>

#include <algorithm>

namespace {

local_cloud::CloudFault uploadLostReply() {
    local_cloud::CloudFault fault;
    fault.dropConnection = true;
    fault.afterCommit = true;
    return fault;
}

std::int64_t peerVersion(local_cloud::LocalCloud& cloud, const char* localId) {
    const Json orders = local_cloud::storedOrders(cloud);
    return orders.contains(localId) ? orders[localId].value("version_code", std::int64_t(-1)) : -1;
}

}  // namespace

class OrderSyncServiceTest : public UploadCloudFixture {};

TEST_F(OrderSyncServiceTest, AReplyLostAfterTheServerCommittedEndsWithOneOrderThereAndFlagTwoHere) {
    saveOrder(QStringLiteral("A"));
    cloud_.failNext(QStringLiteral("/api/syncOrder"), uploadLostReply());
    OrderSyncService& driver = service();
    driver.scheduleSync(QStringLiteral("A"));
    driver.initialize();
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("A")) == 2 && driver.scheduleCount() == 0; }));

    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/syncOrder")).size(), 2u);
    EXPECT_EQ(cloud_.requests().size(), 2u);
    EXPECT_EQ(local_cloud::storedOrders(cloud_).size(), 1u);
    EXPECT_EQ(local_cloud::acceptedOrderCount(cloud_), 1);
    EXPECT_EQ(local_cloud::storedOrders(cloud_)["A"]["order_product"].size(), 2u);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("A"))->localCountFail, 0);
}

TEST_F(OrderSyncServiceTest, ADirectSaveWhoseReplyIsLostFailsAsATransportErrorAndTheDriverFinishesIt) {
    const Order order = saveOrder(QStringLiteral("D"));
    cloud_.failNext(QStringLiteral("/api/syncOrder"), uploadLostReply());
    try {
        syncWait(orders_->syncOrderDirectly(order));
        FAIL() << "a lost reply is no answer";
    } catch (const ErrorHandler& error) {
        // Not a refusal by the server: the caller keeps the order's code.
        EXPECT_LT(error.failure.errorCode, 0);
    }
    OrderSyncService& driver = service();
    driver.scheduleSync(QStringLiteral("D"));
    driver.initialize();
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("D")) == 2; }));
    EXPECT_EQ(local_cloud::storedOrders(cloud_).size(), 1u);
    EXPECT_EQ(local_cloud::storedOrders(cloud_)["D"]["code"], "HD-D");
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("D"))->code, QStringLiteral("HD-D"));
}

TEST_F(OrderSyncServiceTest, AnEditMadeWhileTheUploadIsInFlightSurvivesAndGoesUpNext) {
    saveOrder(QStringLiteral("E"));
    local_cloud::CloudFault slow;
    slow.delayMs = 300;  // the server commits at once and answers late
    cloud_.failNext(QStringLiteral("/api/syncOrder"), slow);
    OrderSyncService& driver = service();
    driver.scheduleSync(QStringLiteral("E"));
    driver.initialize();
    ASSERT_TRUE(drive([&] { return cloud_.requestsTo(QStringLiteral("/api/syncOrder")).size() == 1; }));
    Order edited = *orders_->loadOrder(QStringLiteral("E"));
    edited.versionCode = 2;
    edited.note = QStringLiteral("ít đá");
    orders_->saveOrder(edited);
    driver.scheduleSync(QStringLiteral("E"));

    ASSERT_TRUE(drive([&] { return peerVersion(cloud_, "E") == 2 && flagOf(QStringLiteral("E")) == 2; }));
    const Order stored = *orders_->loadOrder(QStringLiteral("E"));
    EXPECT_EQ(stored.versionCode, 2);
    EXPECT_EQ(stored.note, QStringLiteral("ít đá"));
    EXPECT_EQ(local_cloud::acceptedOrderCount(cloud_), 2);
    EXPECT_EQ(local_cloud::storedOrders(cloud_)["E"]["note"], "ít đá");
}

TEST_F(OrderSyncServiceTest, ServerErrorsPauseAllUploadsByTheStepTableAndMoveTheOrderBehind) {
    saveOrder(QStringLiteral("A"));
    saveOrder(QStringLiteral("B"));
    local_cloud::CloudFault busy;
    busy.status = 503;
    busy.skipHandler = true;
    cloud_.failNext(QStringLiteral("/api/syncOrder"), busy, 5);
    OrderSyncService::Options options;
    options.maxErrorCount = [] { return std::int64_t(10); };
    OrderSyncService& driver = service(std::move(options));
    driver.scheduleSync(QStringLiteral("A"));
    driver.scheduleSync(QStringLiteral("B"));
    driver.initialize();

    std::vector<std::int64_t> pauses;
    std::int64_t seen = 0;
    bool behind = false;
    ASSERT_TRUE(drive([&] {
        if (driver.serverErrorsCount() > seen) {
            seen = driver.serverErrorsCount();
            pauses.push_back(driver.cooldownRemaining().count() / 1000);
            if (seen == 1) {
                behind = driver.scheduleTimeOf(QStringLiteral("A")) ==
                         *driver.scheduleTimeOf(QStringLiteral("B")) + 1000;
            }
        }
        return flagOf(QStringLiteral("A")) == 2 && flagOf(QStringLiteral("B")) == 2;
    }));
    EXPECT_EQ(pauses, (std::vector<std::int64_t>{30, 60, 300, 600, 900}));
    EXPECT_TRUE(behind);
    EXPECT_EQ(driver.serverErrorsCount(), 0);
    EXPECT_EQ(driver.totalSyncErrorCount(), 3);  // five errors, two successes
    EXPECT_EQ(local_cloud::acceptedOrderCount(cloud_), 2);
}

TEST_F(OrderSyncServiceTest, FiveRefusalsOfAnotherKindMarkTheOrderFailedAndEndItsSchedule) {
    saveOrder(QStringLiteral("R"));
    local_cloud::CloudFault refused;
    refused.status = 422;
    refused.skipHandler = true;
    cloud_.failNext(QStringLiteral("/api/syncOrder"), refused, 5);
    OrderSyncService& driver = service();
    driver.scheduleSync(QStringLiteral("R"));
    driver.initialize();
    ASSERT_TRUE(drive([&] { return driver.scheduleCount() == 0; }));
    const Order stored = *orders_->loadOrder(QStringLiteral("R"));
    EXPECT_EQ(stored.synFlag, 3);
    EXPECT_EQ(stored.localCountFail, 5);
    EXPECT_EQ(driver.totalSyncErrorCount(), 1);
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/syncOrder")).size(), 5u);
    EXPECT_TRUE(local_cloud::storedOrders(cloud_).empty());

    driver.syncPendingOrders();  // the only way back for a failed order
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("R")) == 2; }));
    EXPECT_EQ(driver.totalSyncErrorCount(), 0);
}

TEST_F(OrderSyncServiceTest, ACompletionTheServerDoesNotKnowBecomesAFullUpload) {
    Order order = saveOrder(QStringLiteral("C"));
    BillInfoValues values;
    values.isCompleted = Wrapped<bool>::of(true);
    OrderBillInfoExt::setBillInfoValue(order, values);
    order.multipayMethod = QStringLiteral(R"([{"asset_id":5001,"amount":40000}])");
    orders_->saveOrder(order);
    OrderSyncService& driver = service();
    driver.scheduleSync(QStringLiteral("C"));
    driver.initialize();
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("C")) == 2; }));
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/syncOrderComplete")).size(), 1u);
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/syncOrder")).size(), 1u);
    EXPECT_EQ(local_cloud::storedOrders(cloud_)["C"]["multipay_method"],
              R"([{"asset_id":5001,"amount":40000}])");
}

TEST_F(OrderSyncServiceTest, SchedulesSurviveARestartAndTheAuditFindsAWaitingOrderWithoutOne) {
    saveOrder(QStringLiteral("S"));
    saveOrder(QStringLiteral("M"));
    {
        OrderSyncService::Options cashierLater;
        cashierLater.isCashier = [] { return false; };  // keeps its schedules untouched
        OrderSyncService& first = service(std::move(cashierLater));
        first.scheduleSync(QStringLiteral("S"));
        EXPECT_TRUE(first.containsOrderId(QStringLiteral("S")));
    }
    OrderSyncService& driver = service();
    driver.initialize();
    EXPECT_TRUE(driver.containsOrderId(QStringLiteral("S")));
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("S")) == 2; }));
    EXPECT_EQ(flagOf(QStringLiteral("M")), 1);
    // Half-minute steps up to the audit, which schedules M; then a second at a time, so that
    // on a loaded machine the upload's time-out does not run out before the peer could answer.
    ASSERT_TRUE(drive([&] { return driver.containsOrderId(QStringLiteral("M")); },
                      std::chrono::seconds(30)));
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("M")) == 2; }));
    EXPECT_EQ(local_cloud::storedOrders(cloud_).size(), 2u);
}

class OrderSyncStallTest : public UploadCloudFixture {
protected:
    OrderSyncStallTest() : UploadCloudFixture(std::chrono::seconds(10)) {}
};

TEST_F(OrderSyncStallTest, AServerStallingPastTheTimeOutCoolsDownAndTheRetryIsADuplicate) {
    saveOrder(QStringLiteral("T"));
    local_cloud::CloudFault stall;
    stall.delayMs = 5'000;  // commits, then answers long after the client gave up
    cloud_.failNext(QStringLiteral("/api/syncOrder"), stall);
    OrderSyncService::Options options;
    options.passPause = std::chrono::milliseconds(0);
    OrderSyncService& driver = service(std::move(options));
    driver.scheduleSync(QStringLiteral("T"));
    driver.initialize();
    // Millisecond steps: the virtual clock stays far behind the client's 10 s while it sends.
    ASSERT_TRUE(drive([&] { return cloud_.requestsTo(QStringLiteral("/api/syncOrder")).size() == 1; },
                      std::chrono::milliseconds(1)));
    // The client may arm its time-out only after the peer already saw the request: keep moving
    // the clock a second at a time until it fires (the peer answers 5 s later in real time).
    clock_.advance(std::chrono::seconds(11));
    ASSERT_TRUE(drive([&] { return driver.serverErrorsCount() == 1; }, std::chrono::seconds(1)));
    // The time-out fired within the last virtual second.
    EXPECT_GE(driver.cooldownRemaining().count(), 29'000);
    EXPECT_LE(driver.cooldownRemaining().count(), 30'000);
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("T")) == 2; }));
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/syncOrder")).size(), 2u);
    EXPECT_EQ(local_cloud::acceptedOrderCount(cloud_), 1);
    EXPECT_EQ(driver.serverErrorsCount(), 0);
}

TEST_F(OrderSyncServiceTest, WithoutANetworkTheOrderIsTriedEverySecondAndNoCounterMoves) {
    saveOrder(QStringLiteral("N"));
    // Port 1 refuses at once. A port freed a moment ago would not do: another test running
    // beside this one may listen there by now and leave the request hanging.
    pointClientAt(QStringLiteral("http://127.0.0.1:1"));
    std::vector<std::int64_t> codes;
    OrderSyncService& driver = service();
    driver.scheduleSync(QStringLiteral("N"), {}, [&](const SyncOrderResult&) { codes.push_back(0); });
    driver.initialize();
    int seconds = 0;
    // At least five seconds, and until the refusal arrived (late on a loaded machine).
    ASSERT_TRUE(drive([&] { return ++seconds > 5 && !codes.empty(); }));
    EXPECT_EQ(codes.size(), 1u);  // the first try's callback; the order was tried again since
    EXPECT_EQ(driver.serverErrorsCount(), 0);
    EXPECT_EQ(driver.totalSyncErrorCount(), 0);
    EXPECT_EQ(driver.cooldownRemaining().count(), 0);
    EXPECT_TRUE(driver.containsOrderId(QStringLiteral("N")));
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("N"))->localCountFail, 0);
    EXPECT_TRUE(reports_.empty());

    pointClientAt(cloud_.baseUrl());  // the network is back
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("N")) == 2; }));
}

TEST_F(OrderSyncServiceTest, AWallClockSetBackDuringACoolDownDoesNotLengthenIt) {
    saveOrder(QStringLiteral("W"));
    local_cloud::CloudFault busy;
    busy.status = 503;
    busy.skipHandler = true;
    cloud_.failNext(QStringLiteral("/api/syncOrder"), busy);
    OrderSyncService& driver = service();
    driver.scheduleSync(QStringLiteral("W"));
    driver.initialize();
    ASSERT_TRUE(drive([&] { return driver.serverErrorsCount() == 1; }));
    const qint64 start = clock_.monotonicMs();
    clock_.setNow(clock_.now().addSecs(-3 * 3600));  // the time service corrects the clock
    EXPECT_GT(driver.cooldownRemaining().count(), 25'000);
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("W")) == 2; }));
    EXPECT_LE(clock_.monotonicMs() - start, 35'000);
}

TEST_F(OrderSyncServiceTest, AnOrderAtVersionTwoHundredIsDroppedOnlyWhenTheServerHoldsItFinishedAndWhole) {
    Order order = saveOrder(QStringLiteral("L"), 2, 200);
    BillInfoValues values;
    values.isCompleted = Wrapped<bool>::of(true);
    OrderBillInfoExt::setBillInfoValue(order, values);
    orders_->saveOrder(order);
    OrderSyncService& driver = service();
    driver.initialize();

    // The server never got it: it goes up instead of being deleted.
    driver.scheduleSync(QStringLiteral("L"));
    ASSERT_TRUE(drive([&] { return flagOf(QStringLiteral("L")) == 2 && driver.scheduleCount() == 0; }));
    ASSERT_EQ(local_cloud::storedOrders(cloud_).size(), 1u);

    // A line the server does not hold yet: still uploaded.
    Order grown = *orders_->loadOrder(QStringLiteral("L"));
    std::vector<OrderItem> lines = grown.orderItems.items();
    OrderItem extra(QStringLiteral("L-9"), QStringLiteral("L"), 1001, 99, 70, QStringLiteral("Món 9"));
    extra.number = 1;
    extra.price = 20000;
    lines.push_back(extra);
    grown.orderItems.set(std::move(lines));
    grown.versionCode = 201;
    grown.synFlag = 1;
    orders_->saveOrder(grown);
    driver.scheduleSync(QStringLiteral("L"));
    ASSERT_TRUE(drive([&] { return peerVersion(cloud_, "L") == 201 && driver.scheduleCount() == 0; }));
    EXPECT_TRUE(orders_->loadOrder(QStringLiteral("L")));
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), QStringLiteral("Sync Loop Detected")), 0);

    // Saved again with nothing new while the server holds it finished and whole: a loop.
    Order again = *orders_->loadOrder(QStringLiteral("L"));
    again.versionCode = 202;
    again.synFlag = 1;
    orders_->saveOrder(again);
    driver.scheduleSync(QStringLiteral("L"));
    ASSERT_TRUE(drive([&] { return !orders_->loadOrder(QStringLiteral("L")); }));
    EXPECT_EQ(driver.scheduleCount(), 0);
    EXPECT_EQ(peerVersion(cloud_, "L"), 201);
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), QStringLiteral("Sync Loop Detected")), 1);
}

TEST_F(OrderSyncServiceTest, TheCashierHearsWhenAnOrderGivesUpAndWhenUploadsStopAndStartAgain) {
    saveOrder(QStringLiteral("G"));
    local_cloud::CloudFault refused;
    refused.status = 422;
    refused.skipHandler = true;
    cloud_.failNext(QStringLiteral("/api/syncOrder"), refused, 5);
    OrderSyncService::Options options;
    options.maxErrorCount = [] { return std::int64_t(1); };
    OrderSyncService& driver = service(std::move(options));
    std::vector<std::pair<bool, QString>> heard;
    QObject::connect(&driver, &OrderSyncService::uploadStateChanged,
                     [&](bool stopped, const QString& id) { heard.push_back({stopped, id}); });
    driver.scheduleSync(QStringLiteral("G"));
    driver.initialize();
    ASSERT_TRUE(drive([&] { return driver.scheduleCount() == 0; }));
    EXPECT_TRUE(driver.isStopped());
    EXPECT_EQ(heard, (std::vector<std::pair<bool, QString>>{{true, QString()}, {true, QStringLiteral("G")}}));

    driver.syncPendingOrders();
    EXPECT_FALSE(driver.isStopped());
    EXPECT_EQ(heard.back(), (std::pair<bool, QString>{false, QString()}));
    driver.dispose();  // signing out is no stop to show
    EXPECT_FALSE(driver.isStopped());
}

TEST_F(OrderSyncServiceTest, TheServerClockComesFromTheTimeZoneEndpoint) {
    cloud_.state("systemClock") = Json{{"offsetMs", 4 * 60'000}};
    client_->setBaseUrl(ApiType::systemV2, cloud_.baseUrl());  // as the splash sets it
    const std::optional<qint64> server =
        syncWait(serverClockFetchEpochMs(*client_, QStringLiteral("GMT+07:00")));
    ASSERT_TRUE(server);
    // Real time on both sides: a wide margin around the four minutes the server is ahead.
    EXPECT_NEAR(double(*server - QDateTime::currentMSecsSinceEpoch()), 240'000.0, 30'000.0);
    EXPECT_THROW(syncWait(serverClockFetchEpochMs(*client_, QStringLiteral("Asia/Saigon"))),
                 ErrorHandler);
}
