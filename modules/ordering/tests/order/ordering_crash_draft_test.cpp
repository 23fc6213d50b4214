#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include "../../../../tools/test_support/sync_wait.h"
#include "draftor/draftor.h"
#include "ordering/order/draft_order_utils.h"
#include "ordering_order_fixture.h"

namespace {

constexpr char kOrderingCrashDir[] = "ZENTIL_ORDERING_CRASH_DIR";
constexpr int kOrderingChildAnswerMs = 60000;

void orderingWaitReal(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The screen that crashes: run by the test below as a child process of this program (the
// suite's name keeps it out of the test list). It edits an order, lets the debounced drafts
// reach the disk, says so and waits to be killed.
TEST(OrderingCrashDraftChildProcessBody, EditsAnOrderAndWaitsForTheKill) {
    const QString dir = qEnvironmentVariable(kOrderingCrashDir);
    if (dir.isEmpty()) GTEST_SKIP() << "runs only as the child of the crash test";
    Draftor::instance().init(dir);
    OrderingWorld world;
    world.customers[30] = OrderCustomer{30, 2, QStringLiteral("Chị Lan")};
    OrderProductCounter counter;
    auto* bloc = new OrderingOrderBloc(world.environment(&Draftor::instance().box()), &counter);
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 1)});
    bloc->add(init);
    orderingDrain();
    bloc->add(OnAddOrderItem{{{orderingProduct(1)}, {orderingProduct(2)}}, {}});
    bloc->add(OnChangeCustomer{world.customers[30]});
    OrderItem edited = bloc->state().order().orderItems.items().front();
    edited.number = 3;
    bloc->add(OnUpdateOrderItem{edited, std::nullopt, orderingProduct(1), {}});
    orderingDrain();
    orderingWaitReal(1500);  // past the one-second debounce of the order draft
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    QThread::sleep(kOrderingChildAnswerMs / 1000);
}

TEST(OrderingCrashDraftTest, AKilledScreenIsOfferedBackWholeToItsOwnShopOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOrderingCrashDir), dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OrderingCrashDraftChildProcessBody.*")});
    ASSERT_TRUE(child.waitForStarted(kOrderingChildAnswerMs));
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains("ready\n") && waited.elapsed() < kOrderingChildAnswerMs &&
           child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready\n")) << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL: no close, no clean-up
    child.waitForFinished(kOrderingChildAnswerMs);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    Draftor::instance().init(dir.path());
    EXPECT_TRUE(DraftOrderUtils::hasRestorableDraft(kOrderingShopId, kOrderingAccountId));
    EXPECT_FALSE(DraftOrderUtils::hasRestorableDraft(kOrderingShopId + 1, kOrderingAccountId));
    EXPECT_FALSE(DraftOrderUtils::hasRestorableDraft(kOrderingShopId, kOrderingAccountId + 1));

    // "Tiếp tục": the screen comes back with its lines, customer and changed lines.
    bool opened = false;
    DraftOrderUtils::Offer offer;
    offer.signedIn = [] { return true; };
    offer.shopId = kOrderingShopId;
    offer.accountId = kOrderingAccountId;
    offer.confirm = []() -> QCoro::Task<bool> { co_return true; };
    offer.openOrderScreen = [&] { opened = true; };
    EXPECT_TRUE(syncWait(DraftOrderUtils::checkAndShowDialog(offer)));
    EXPECT_TRUE(opened);

    OrderingWorld world;
    OrderProductCounter counter;
    {
        OrderingOrderBloc bloc(world.environment(&Draftor::instance().box()), &counter);
        OnInitOrderingOrder restore;
        restore.draftFlg = true;
        bloc.add(restore);
        orderingDrain();
        const std::vector<OrderItem> lines = bloc.state().order().orderItems.items();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].number, 3);
        EXPECT_EQ(lines[1].productId, 1);
        EXPECT_EQ(lines[2].productId, 2);
        ASSERT_TRUE(bloc.state().customer);
        EXPECT_EQ(bloc.state().customer->name, QStringLiteral("Chị Lan"));
        EXPECT_EQ(bloc.changedItemIds(), std::set<QString>{"A"});
        EXPECT_TRUE(bloc.checkOrderHasChanges());
        EXPECT_EQ(counter.values(), (OrderProductCounter::Quantities{{1, 3}, {2, 1}}));
    }

    // Another shop signing in on this till is not offered the draft, and it is gone after.
    offer.shopId = kOrderingShopId + 1;
    opened = false;
    EXPECT_FALSE(syncWait(DraftOrderUtils::checkAndShowDialog(offer)));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(Draftor::instance().checkDraftExists(QStringLiteral("OrderingOrderBloc")));
    Draftor::instance().close();
}

TEST_F(OrderingOrderTest, DecliningTheOfferDeletesTheOrderAndProductDrafts) {
    Draftor::instance().init(dir.path() + QStringLiteral("/offer"));
    DraftBox& drafts = Draftor::instance().box();
    OrderingOrderBloc screen(world.environment(&drafts), &counter);
    screen.add(OnInitOrderingOrder{});
    orderingDrain();
    screen.add(OnAddOrderItem{{{orderingProduct(1)}}, {}});
    orderingDrain();
    clock.advance(std::chrono::seconds(1));
    drafts.put(QStringLiteral("OrderingProductBloc.productDiff"), "{}");
    DraftOrderUtils::Offer offer;
    offer.signedIn = [] { return true; };
    offer.shopId = kOrderingShopId;
    offer.accountId = kOrderingAccountId;
    offer.confirm = []() -> QCoro::Task<bool> { co_return false; };
    EXPECT_FALSE(syncWait(DraftOrderUtils::checkAndShowDialog(offer)));
    EXPECT_TRUE(drafts.keys().isEmpty());
    Draftor::instance().close();
}

}  // namespace
