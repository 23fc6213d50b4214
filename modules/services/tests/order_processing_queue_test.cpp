#include "order_services_fakes.h"

#include "common/completer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include "data/entities/order/order_bill_info.h"

namespace {

using QueueTest = OrderServicesTest;

const OrderItem* queueLine(const Order& order, const QString& id) {
    for (const OrderItem& line : order.orderItems) {
        if (line.orderProductLocalId == id) return &line;
    }
    return nullptr;
}

}  // namespace

TEST_F(QueueTest, JobsQueuedWhileTheWorkerIsBusyRunByPriorityAndTheTableMergeRunsLast) {
    // The first job waits on the kitchen displays until the gate opens.
    Completer<bool> gate;
    std::vector<QString> ran;
    auto env = queueEnvironment();
    env.sendOrderToKds = [&](Order o) -> QCoro::Task<bool> {
        ran.push_back(o.localId);
        if (o.localId == QStringLiteral("busy")) co_return co_await gate.future();
        co_return true;
    };
    queue_ = std::make_unique<OrderProcessingService>(std::move(env));
    const auto withPlaces = [](Order o) {
        std::vector<OrderItem> lines = o.orderItems.items();
        for (OrderItem& l : lines) l.printPlaces = QStringLiteral("[1]");
        o.orderItems.set(std::move(lines));
        return o;
    };
    orders_->saveOrder(order(QStringLiteral("into"), {line(QStringLiteral("into"), QStringLiteral("i1"), 1)}));
    orders_->saveOrder(order(QStringLiteral("from"), {line(QStringLiteral("from"), QStringLiteral("f1"), 1)}));

    auto busy = queue_->addOrder(withPlaces(order(QStringLiteral("busy"), {line(QStringLiteral("busy"), QStringLiteral("b1"), 1)})),
                                 OrderProcessingPriority::ui, OrderSource::ui);
    auto merge = queue_->mergeOrders(withPlaces(*orders_->loadOrder(QStringLiteral("from"))),
                                     withPlaces(*orders_->loadOrder(QStringLiteral("into"))),
                                     OrderSource::ui);
    auto pda = queue_->addOrder(withPlaces(order(QStringLiteral("pda"), {line(QStringLiteral("pda"), QStringLiteral("p1"), 1)})),
                                OrderProcessingPriority::pda, OrderSource::pda);
    auto screen = queue_->addOrder(withPlaces(order(QStringLiteral("screen"), {line(QStringLiteral("screen"), QStringLiteral("s1"), 1)})),
                                   OrderProcessingPriority::ui, OrderSource::ui);
    EXPECT_EQ(queue_->pendingCount(), 3u);
    // The two single orders waiting; the busy one's record went with its save, and merges are
    // not kept.
    EXPECT_EQ(storedJobs(), 2u);

    gate.complete(true);
    EXPECT_TRUE(syncWait(std::move(busy)).isSuccess);
    EXPECT_TRUE(syncWait(std::move(screen)).isSuccess);
    EXPECT_TRUE(syncWait(std::move(pda)).isSuccess);
    EXPECT_TRUE(syncWait(std::move(merge)).isSuccess);
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("busy"), QStringLiteral("screen"),
                                         QStringLiteral("pda"), QStringLiteral("from"),
                                         QStringLiteral("into")}));
    EXPECT_EQ(storedJobs(), 0u);
    EXPECT_FALSE(queue_->isProcessing());
}

TEST_F(QueueTest, ARefusedMergeStoresNothingAnswersTheMessageAndStillDropsTheStoredJob) {
    Order cancelled = order(QStringLiteral("O1"), {line(QStringLiteral("O1"), QStringLiteral("a"), 2)}, 3);
    cancelled.status = 5;
    orders_->saveOrder(cancelled);
    Order edit = order(QStringLiteral("O1"), {line(QStringLiteral("O1"), QStringLiteral("a"), 9, 2)}, 4);

    const ProcessResult result =
        syncWait(queue_->addOrder(edit, OrderProcessingPriority::pda, OrderSource::pda));
    ASSERT_FALSE(result.isSuccess);
    ASSERT_TRUE(result.mergeResult);
    EXPECT_EQ(result.mergeResult->message,
              QStringLiteral("Đơn hàng đã bị hủy, không thể thực hiện thao tác"));
    const Order stored = *orders_->loadOrder(QStringLiteral("O1"));
    EXPECT_EQ(stored.versionCode, 3);
    EXPECT_EQ(queueLine(stored, QStringLiteral("a"))->number, 2);
    EXPECT_EQ(storedJobs(), 0u);
    EXPECT_TRUE(scheduled_.empty());
}

TEST_F(QueueTest, OnAHandheldAQueuedOrderIsStoredAsUploadedAndNotScheduled) {
    cashier_ = false;
    const ProcessResult result = syncWait(queue_->addOrder(
        order(QStringLiteral("H1"), {line(QStringLiteral("H1"), QStringLiteral("a"), 1)}),
        OrderProcessingPriority::server, OrderSource::server, false, 0));
    ASSERT_TRUE(result.isSuccess);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("H1"))->synFlag, 2);
    EXPECT_TRUE(scheduled_.empty());
}

TEST_F(QueueTest, AJobKeptBeforeAQuitRunsAfterTheNextStart) {
    // What a quit between queueing and running leaves behind: the stored job only.
    OrderProcessing record;
    record.processingId = QStringLiteral("job-1");
    record.orderJson =
        order(QStringLiteral("R1"), {line(QStringLiteral("R1"), QStringLiteral("a"), 3)}).toJson();
    record.orderSource = enumId(OrderSource::ui);
    record.priority = OrderProcessingService::priorityValue(OrderProcessingPriority::ui);
    database_->box<OrderProcessing>().put(record);

    OrderProcessingService restarted(queueEnvironment());
    restarted.initialize();
    const auto stored = orders_->loadOrder(QStringLiteral("R1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(queueLine(*stored, QStringLiteral("a"))->number, 3);
    EXPECT_EQ(stored->code, QStringLiteral("CH00001"));
    EXPECT_EQ(storedJobs(), 0u);
    EXPECT_EQ(scheduled_, (std::vector<std::pair<QString, int>>{{QStringLiteral("R1"), 0}}));
}

TEST_F(QueueTest, MergingATableMovesEveryLineUnderNewIdsAndStoresBothOrdersTogether) {
    OrderItem parent = line(QStringLiteral("A"), QStringLiteral("a1"), 2);
    OrderItem topping = line(QStringLiteral("A"), QStringLiteral("a2"), 2);
    topping.orderProductParentId = QStringLiteral("a1");
    Order a = order(QStringLiteral("A"), {parent, topping}, 2);
    a.status = 4;
    Order b = order(QStringLiteral("B"), {line(QStringLiteral("B"), QStringLiteral("b1"), 1)}, 5);
    b.tableId = 6;
    b.tableName = QStringLiteral("Bàn 6");
    orders_->saveOrder(a);
    orders_->saveOrder(b);
    scheduled_.clear();

    const ProcessResult result = syncWait(queue_->mergeOrders(a, b, OrderSource::ui));
    ASSERT_TRUE(result.isSuccess);
    EXPECT_EQ(result.mergeResult->order.localId, QStringLiteral("A"));

    const Order storedA = *orders_->loadOrder(QStringLiteral("A"));
    const Order storedB = *orders_->loadOrder(QStringLiteral("B"));
    EXPECT_EQ(storedA.status, 8);
    EXPECT_EQ(storedA.synFlag, 2);
    for (const OrderItem& l : storedA.orderItems) EXPECT_EQ(l.status, 8);
    EXPECT_EQ(storedB.status, 16);  // A was prepared (4): B keeps its own status
    EXPECT_EQ(storedB.synFlag, 1);
    EXPECT_EQ(storedB.versionCode, 6);
    ASSERT_EQ(storedB.orderItems.size(), 3u);
    const OrderItem* movedParent = queueLine(storedB, QStringLiteral("NEW1"));
    const OrderItem* movedTopping = queueLine(storedB, QStringLiteral("NEW2"));
    ASSERT_TRUE(movedParent && movedTopping);
    EXPECT_EQ(movedTopping->orderProductParentId, QStringLiteral("NEW1"));
    EXPECT_EQ(movedParent->tableId, 6);
    EXPECT_EQ(OrderBillInfoExt::mapBillInfo(storedB)["merge_order_ids"], Json::array({"A"}));
    EXPECT_EQ(scheduled_, (std::vector<std::pair<QString, int>>{{QStringLiteral("B"), 0}}));
}

TEST_F(QueueTest, OrdersStoredTogetherAreAllStoredOrNoneWhenTheStoreFailsMidway) {
    Order first = order(QStringLiteral("T1"), {line(QStringLiteral("T1"), QStringLiteral("a"), 1)});
    first.code = QStringLiteral("CH00042");
    Order second = order(QStringLiteral("T2"), {line(QStringLiteral("T2"), QStringLiteral("b"), 1)});
    codes_->failOnNext = true;  // only the second asks for a code
    EXPECT_THROW(syncWait(queue_->saveOrdersTogether({first, second}, OrderProcessingPriority::ui,
                                                     OrderSource::ui)),
                 std::runtime_error);
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("T1")));
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("T2")));
    EXPECT_TRUE(scheduled_.empty());

    const ProcessResult result = syncWait(
        queue_->saveOrdersTogether({first, second}, OrderProcessingPriority::ui, OrderSource::ui));
    ASSERT_TRUE(result.isSuccess);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("T2"))->code, QStringLiteral("CH00001"));
    EXPECT_EQ(scheduled_.size(), 2u);
}

TEST_F(QueueTest, AStoppedWorkerLeavesQueuedJobsKeptAndClearingAnswersTheirCallers) {
    Completer<bool> gate;
    auto env = queueEnvironment();
    env.sendOrderToKds = [&](Order) -> QCoro::Task<bool> { co_return co_await gate.future(); };
    queue_ = std::make_unique<OrderProcessingService>(std::move(env));
    Order busy = order(QStringLiteral("busy"), {line(QStringLiteral("busy"), QStringLiteral("b1"), 1)});
    std::vector<OrderItem> lines = busy.orderItems.items();
    lines[0].printPlaces = QStringLiteral("[1]");
    busy.orderItems.set(std::move(lines));

    auto first = queue_->addOrder(busy, OrderProcessingPriority::ui, OrderSource::ui);
    auto second = queue_->addOrder(
        order(QStringLiteral("next"), {line(QStringLiteral("next"), QStringLiteral("n1"), 1)}),
        OrderProcessingPriority::ui, OrderSource::ui);
    queue_->stop();  // signing out
    gate.complete(true);
    EXPECT_TRUE(syncWait(std::move(first)).isSuccess);
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("next")));
    EXPECT_EQ(storedJobs(), 1u);  // kept for the next start

    queue_->clear();  // signing in to another branch
    EXPECT_FALSE(syncWait(std::move(second)).isSuccess);
    EXPECT_EQ(storedJobs(), 0u);
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("next")));
}

namespace {

// Follows a queued job without blocking the event loop, so the test can move the clock.
struct WatchedJob {
    bool done = false;
    std::optional<ProcessResult> result;
    std::exception_ptr error;
};

QCoro::Task<void> queueWatch(QCoro::Task<ProcessResult> task, std::shared_ptr<WatchedJob> into) {
    try {
        into->result = co_await std::move(task);
    } catch (...) {
        into->error = std::current_exception();
    }
    into->done = true;
}

std::shared_ptr<WatchedJob> queueWatched(QCoro::Task<ProcessResult> task) {
    auto watched = std::make_shared<WatchedJob>();
    queueWatch(std::move(task), watched);
    return watched;
}

Order queueWithPlaces(Order o) {
    std::vector<OrderItem> lines = o.orderItems.items();
    for (OrderItem& l : lines) l.printPlaces = QStringLiteral("[1]");
    o.orderItems.set(std::move(lines));
    return o;
}

constexpr const char* kQueueChildDir = "ZENTIL_QUEUE_CHILD_DIR";

}  // namespace

TEST_F(QueueTest, JobsOfEqualPriorityRunInTheOrderTheyWereQueued) {
    Completer<bool> gate;
    std::vector<QString> ran;
    auto env = queueEnvironment();
    env.sendOrderToKds = [&](Order o) -> QCoro::Task<bool> {
        ran.push_back(o.localId);
        if (o.localId == QStringLiteral("busy")) co_return co_await gate.future();
        co_return true;
    };
    queue_ = std::make_unique<OrderProcessingService>(std::move(env));
    std::vector<std::shared_ptr<WatchedJob>> jobs;
    const QStringList ids{QStringLiteral("busy"), QStringLiteral("e1"), QStringLiteral("e2"),
                          QStringLiteral("e3"), QStringLiteral("e4"), QStringLiteral("e5")};
    for (const QString& id : ids) {
        jobs.push_back(queueWatched(queue_->addOrder(
            queueWithPlaces(order(id, {line(id, id + QStringLiteral("-1"), 1)})),
            OrderProcessingPriority::server, OrderSource::server)));
    }
    gate.complete(true);
    ASSERT_TRUE(driveClock([&] { return jobs.back()->done; }));
    std::vector<QString> expected(ids.begin(), ids.end());
    EXPECT_EQ(ran, expected);
}

TEST_F(QueueTest, AJobThatFailsBeforeItsSaveIsTriedAgainAndDroppedOnlyAfterTheLastTry) {
    struct Case {
        const char* name;
        const char* orderId;
        int failures;
        bool stored;
    };
    const Case cases[] = {
        {"a store busy once recovers on the next try", "busy-once", 1, true},
        {"a store busy for every try drops the change", "busy-always", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.orderId);
        codes_->failTimes = c.failures;
        auto job = queueWatched(queue_->addOrder(order(id, {line(id, QStringLiteral("a"), 1)}),
                                                 OrderProcessingPriority::pda, OrderSource::pda));
        EXPECT_FALSE(job->done);  // waiting for its next try, still stored
        EXPECT_EQ(storedJobs(), 1u);
        ASSERT_TRUE(driveClock([&] { return job->done; }));
        EXPECT_EQ(bool(orders_->loadOrder(id)), c.stored);
        EXPECT_EQ(bool(job->result), c.stored);
        EXPECT_EQ(bool(job->error), !c.stored);
        EXPECT_EQ(storedJobs(), 0u);
    }
}

TEST_F(QueueTest, AKitchenDisplayThatStopsReadingHoldsTheQueueNoLongerThanTheSendTimeOut) {
    Completer<bool> never;  // the display took the connection and reads nothing more
    auto env = queueEnvironment();
    env.kdsSendTimeout = std::chrono::seconds(5);
    env.sendOrderToKds = [&](Order o) -> QCoro::Task<bool> {
        if (o.localId == QStringLiteral("K1")) co_return co_await never.future();
        co_return true;
    };
    queue_ = std::make_unique<OrderProcessingService>(std::move(env));
    const qint64 start = clock_.monotonicMs();
    auto stuck = queueWatched(queue_->addOrder(
        queueWithPlaces(order(QStringLiteral("K1"), {line(QStringLiteral("K1"), QStringLiteral("a"), 1)})),
        OrderProcessingPriority::ui, OrderSource::ui));
    auto next = queueWatched(queue_->addOrder(
        order(QStringLiteral("K2"), {line(QStringLiteral("K2"), QStringLiteral("b"), 1)}),
        OrderProcessingPriority::ui, OrderSource::ui));
    EXPECT_TRUE(orders_->loadOrder(QStringLiteral("K1")));  // stored before the send
    ASSERT_TRUE(driveClock([&] { return next->done; }));
    EXPECT_LE(clock_.monotonicMs() - start, 5'000);
    EXPECT_TRUE(stuck->result && stuck->result->isSuccess);
    EXPECT_TRUE(next->result && next->result->isSuccess);
    EXPECT_EQ(storedJobs(), 0u);
}

// The cashier's side of the kill test below, run as a second process of this program (the
// suite's name keeps it out of the test list): one job has stored its order and waits on a
// kitchen display, a second job is queued behind it; then the process is killed.
TEST(OrderQueueChildProcessBody, StoresOneJobAndQueuesAnother) {
    const QString folder = qEnvironmentVariable(kQueueChildDir);
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as the second process";
    ManualClock frozen;  // the send time-out never fires: the kill comes first
    ScopedClockOverride frozenClock(frozen);
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OrderUseCase> orders;
    OrderServicesTest::openOrders(folder, std::make_shared<ServicesCodeSource>(), database, orders);
    Completer<bool> never;
    OrderProcessingService::Environment env;
    env.database = database;
    env.orders = orders;
    env.isCashier = [] { return true; };
    env.sendOrderToKds = [&](Order) -> QCoro::Task<bool> { co_return co_await never.future(); };
    OrderProcessingService queue(std::move(env));
    auto first = queueWatched(queue.addOrder(
        queueWithPlaces(OrderServicesTest::order(
            QStringLiteral("A"), {OrderServicesTest::line(QStringLiteral("A"), QStringLiteral("a1"), 1)})),
        OrderProcessingPriority::ui, OrderSource::ui));
    auto second = queueWatched(queue.addOrder(
        queueWithPlaces(OrderServicesTest::order(
            QStringLiteral("B"), {OrderServicesTest::line(QStringLiteral("B"), QStringLiteral("b1"), 2)})),
        OrderProcessingPriority::ui, OrderSource::ui));
    ASSERT_FALSE(first->done);
    ASSERT_FALSE(second->done);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    QEventLoop().exec();  // until the kill
}

TEST_F(QueueTest, AfterAKillTheQueuedJobRunsOnceAndTheSavedOneNeverAgain) {
    const QString folder = dir_.path() + QStringLiteral("/killed");
    QProcess child;
    QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
    childEnv.insert(QString::fromLatin1(kQueueChildDir), folder);
    child.setProcessEnvironment(childEnv);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OrderQueueChildProcessBody.*")});
    ASSERT_TRUE(child.waitForStarted(60000));
    QByteArray out;
    QElapsedTimer wall;
    wall.start();
    while (!out.contains("ready\n") && wall.elapsed() < 60000 &&
           child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready\n")) << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OrderUseCase> orders;
    openOrders(folder, std::make_shared<ServicesCodeSource>(), database, orders);
    EXPECT_TRUE(orders->loadOrder(QStringLiteral("A")));
    EXPECT_FALSE(orders->loadOrder(QStringLiteral("B")));
    EXPECT_EQ(database->box<OrderProcessing>().count(), 1);

    std::vector<QString> notices;
    OrderProcessingService::Environment env;
    env.database = database;
    env.orders = orders;
    env.isCashier = [] { return true; };
    env.sendOrderToKds = [&](Order o) -> QCoro::Task<bool> {
        notices.push_back(o.localId);
        co_return true;
    };
    OrderProcessingService restarted(std::move(env));
    restarted.initialize();
    ASSERT_TRUE(driveClock([&] { return !restarted.isProcessing(); }));
    EXPECT_EQ(notices, std::vector<QString>{QStringLiteral("B")});
    ASSERT_TRUE(orders->loadOrder(QStringLiteral("B")));
    EXPECT_EQ(queueLine(*orders->loadOrder(QStringLiteral("B")), QStringLiteral("b1"))->number, 2);
    EXPECT_EQ(database->box<OrderProcessing>().count(), 0);
}

namespace {

// An order as the server lists it: the stored form with the server's key for the local id.
Json serverOrderJson(const Order& order) {
    Json json = order.toMap(true);
    json["id"] = order.localId.toStdString();
    return json;
}

ApiResponse serverOrderPage(std::vector<Json> orders, std::int64_t page, std::int64_t pages) {
    ApiResponse answer;
    answer.data = Json{{"orders", Json(std::move(orders))}, {"current_page", page}, {"total_page", pages}};
    return answer;
}

}  // namespace

TEST_F(QueueTest, AServerOrderListAsksOnlyForTheOpenOrdersItLacksAndStoresThemAll) {
    Order lacking = order(QStringLiteral("L2"), {line(QStringLiteral("L2"), QStringLiteral("a"), 1)});
    lacking.synFlag = 2;
    Order finished = order(QStringLiteral("L3"), {line(QStringLiteral("L3"), QStringLiteral("a"), 1)});
    finished.status = 14;  // the shop's completed status: not asked for
    finished.synFlag = 2;
    Order listed = order(QStringLiteral("L1"), {line(QStringLiteral("L1"), QStringLiteral("a"), 1)});
    listed.synFlag = 2;
    for (Order o : {lacking, finished, listed}) {
        o.type = 1;  // at the table
        orders_->saveOrder(o);
    }

    Order lackingOnServer = lacking;
    lackingOnServer.versionCode = 2;
    remote_->listOrders = [&](const Json& request) {
        // Two pages announced; the second comes back empty and ends the paging.
        return request.value("page", 0) == 1 ? serverOrderPage({serverOrderJson(lackingOnServer)}, 1, 3)
                                             : serverOrderPage({}, 2, 3);
    };
    Order cancelled = order(QStringLiteral("S5"), {line(QStringLiteral("S5"), QStringLiteral("a"), 1)});
    cancelled.status = 5;
    Order served = order(QStringLiteral("S14"), {line(QStringLiteral("S14"), QStringLiteral("a"), 1)});
    served.status = 14;
    Order updated = listed;
    updated.versionCode = 3;
    std::vector<QString> removedNotices;
    std::vector<QString> processedNotices;
    auto env = queueEnvironment();
    env.removeExternalOrderNotification = [&](const QString& id) { removedNotices.push_back(id); };
    env.processExternalOrderNotification = [&](const Order& o) { processedNotices.push_back(o.localId); };
    queue_ = std::make_unique<OrderProcessingService>(std::move(env));

    const ProcessResult result = syncWait(queue_->addOrderList({updated, cancelled, served}));
    ASSERT_TRUE(result.isSuccess);
    ASSERT_EQ(remote_->listRequests.size(), 2u);
    EXPECT_EQ(remote_->listRequests[0].value("list_ids", std::string()), "L2");
    EXPECT_EQ(remote_->listRequests[0].value("item_per_page", 0), 20);
    EXPECT_EQ(remote_->listRequests[1].value("page", 0), 2);
    EXPECT_EQ(result.storedOrders.size(), 4u);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("L1"))->versionCode, 3);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("L2"))->versionCode, 2);
    EXPECT_TRUE(orders_->loadOrder(QStringLiteral("S5")));
    EXPECT_EQ(removedNotices, (std::vector<QString>{QStringLiteral("S5")}));
    // A finished order's notice is worked out again; a cancelled one's is only removed.
    EXPECT_EQ(std::count(processedNotices.begin(), processedNotices.end(), QStringLiteral("S14")), 1);
    EXPECT_EQ(std::count(processedNotices.begin(), processedNotices.end(), QStringLiteral("S5")), 0);
}

TEST_F(QueueTest, AServerOrderListWhoseFetchFailsOrThatReachesAHandheldIsStillStored) {
    Order open = order(QStringLiteral("L9"), {line(QStringLiteral("L9"), QStringLiteral("a"), 1)});
    open.type = 1;
    orders_->saveOrder(open);
    remote_->listOrders = [](const Json&) -> ApiResponse { throw std::runtime_error("offline"); };
    Order fromServer = order(QStringLiteral("S1"), {line(QStringLiteral("S1"), QStringLiteral("a"), 1)});
    fromServer.synFlag = 2;
    EXPECT_TRUE(syncWait(queue_->addOrderList({fromServer})).isSuccess);
    EXPECT_EQ(remote_->listRequests.size(), 1u);
    EXPECT_TRUE(orders_->loadOrder(QStringLiteral("S1")));

    cashier_ = false;
    Order other = order(QStringLiteral("S2"), {line(QStringLiteral("S2"), QStringLiteral("a"), 1)});
    other.synFlag = 2;
    const ProcessResult onHandheld = syncWait(queue_->addOrderList({other}));
    EXPECT_TRUE(onHandheld.isSuccess);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("S2"))->versionCode, 1);
    EXPECT_TRUE(scheduled_.empty());
}
