#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "common/controls/buttons/c_button.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/product_stock_feed.h"
#include "ordering/screens/ordering_order_detail_page.h"
#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering/screens/ordering_routes.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "ordering/widgets/ordering_order_items.h"
#include "ordering/widgets/ordering_customer_row.h"
#include "ordering/widgets/ordering_pickup_date_row.h"
#include "ordering/widgets/select_promotion_button.h"
#include "ordering/product/ordering_product_bloc.h"
#include "sales_core/cart/order/customer_number.h"
#include "sync_wait.h"
#include "tests/order/ordering_order_fixture.h"
#include "tests/order/ordering_roads_fakes.h"
#include "tests/product/ordering_product_fakes.h"

namespace {

class DetailPageTestAccount : public UserAccount {
public:
    std::optional<QStringList> permissionKeys() const override {
        return QStringList{QStringLiteral("add_edit_order"), QStringLiteral("pay_invoice")};
    }
    std::optional<std::int64_t> businessAreas() const override { return 1; }
    bool sameAs(const UserAccount& other) const override {
        return other.permissionKeys() == permissionKeys();
    }
};

class OrderingOrderDetailPageTest : public OrderingOrderTest {
protected:
    void SetUp() override {
        OrderingOrderTest::SetUp();
        UserManager::instance().setUser(std::make_shared<DetailPageTestAccount>());
        grid.catalogue->products = {gridProduct(1, 10, 20000), gridProduct(2, 10, 35000)};
        grid.categories = {gridCategory(10)};
        navigator.resize(480, 800);
        navigator.setRouteFactory([this](const RouteSettings& settings) -> QWidget* {
            opened.push_back(settings.name);
            if (settings.arguments.canConvert<OrderingSelectProductArgs>())
                picking = settings.arguments.value<OrderingSelectProductArgs>();
            return new QWidget;
        });
        navigator.openPage(new QWidget);  // the screen the page was opened from
        navigator.show();
    }
    void TearDown() override { UserManager::instance().clear(); }

    void open(OrderingOrderDetailArgs args, OrderingAppBarEnvironment rows = {}) {
        args.onCompleted = [this] { ++completed; };
        SharedBlocFuncs::MachineSources sources;
        sources.order = world.environment(&box);
        roads.install(*sources.order);
        sources.order->unlockCodesOnDiscard =
            [this](std::vector<Promotion>, Order, std::optional<OrderCustomer>, QSet<QString>,
                   std::vector<Promotion>, std::optional<Order>) -> QCoro::Task<QSet<QString>> {
            ++discardReleases;
            co_return QSet<QString>{};
        };
        sources.products = grid.environment();
        sources.stock = StockWatchHub::create(
            [](const std::vector<std::int64_t>&) { return ProductStockFeed::Records{}; });
        page = new OrderingOrderDetailPage(std::move(args), std::move(sources), std::move(rows));
        navigator.openPage(page);
        settle();
    }
    void settle() {
        orderingDrain();
        drainGridEvents();
        orderingDrain();
    }
    void addProduct(std::int64_t id) {
        page->orderBloc()->add(OnAddOrderItem{{PickedProduct{orderingProduct(id), std::nullopt}}, {}});
        settle();
    }
    // The leave question's button with this text.
    CButton* answer(const QString& text) {
        Route* top = navigator.currentRoute();
        if (!top || !top->content()) return nullptr;
        for (CButton* button : top->content()->findChildren<CButton*>()) {
            if (button->label() == text) return button;
        }
        return nullptr;
    }

    GridWorld grid;
    OrderingRoads roads{&world};
    Navigator navigator;
    std::vector<QString> opened;
    QPointer<OrderingOrderDetailPage> page;
    int completed = 0;
    int discardReleases = 0;
    std::optional<OrderingSelectProductArgs> picking;
};

TEST_F(OrderingOrderDetailPageTest, ATableOrderShowsItsLinesAndTheMoreButtonAndPaysOnce) {
    Order atTable = orderingSavedOrder(QStringLiteral("S1"), {orderingSavedLine(QStringLiteral("S1"), QStringLiteral("A"), 1, 2)});
    atTable.status = 2;  // taken in: no longer waiting for approval
    atTable.tableId = 4;
    atTable.tableName = QStringLiteral("B4");
    world.store(atTable);
    OrderingOrderDetailArgs args;
    args.order = atTable;
    open(args);
    ASSERT_TRUE(page->orderBloc()->state().isInited);
    EXPECT_FALSE(page->isCounterOrder());
    EXPECT_EQ(page->items()->rowCount(), 1);
    EXPECT_EQ(page->appBar()->titleText(), QStringLiteral("B4 - HD0001"));
    EXPECT_FALSE(page->actions()->moreButton()->isHidden());
    EXPECT_FALSE(page->appBar()->actionNames().isEmpty());

    // A double tap on "Thanh toán" opens one checkout; back from it, a tap opens it again.
    page->actions()->rightButton()->click();
    page->actions()->rightButton()->click();
    settle();
    EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(OrderingPaymentHandOver::kRoute)});
    ASSERT_TRUE(page->paymentOpen());
    navigator.pop();
    settle();
    EXPECT_FALSE(page->paymentOpen());
    page->actions()->rightButton()->click();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(OrderingOrderDetailPageTest, ACounterOrderHasNoMoreButtonAndNoBarActions) {
    open({});
    ASSERT_TRUE(page->orderBloc()->state().isInited);
    EXPECT_TRUE(page->isCounterOrder());
    EXPECT_TRUE(page->actions()->moreButton() == nullptr || page->actions()->moreButton()->isHidden());
    EXPECT_TRUE(page->appBar()->actionNames().isEmpty());
}

TEST_F(OrderingOrderDetailPageTest, LeavingWithChangesKeepsThemUntilTheSaveOrDiscardsThem) {
    open({});
    // Nothing changed: the page goes without a question.
    EXPECT_TRUE(QCoro::waitFor(page->mayLeave()));

    addProduct(1);
    ASSERT_TRUE(page->orderBloc()->checkOrderHasChanges());
    roads.holdSaves = true;
    auto kept = page->mayLeave();
    settle();
    ASSERT_NE(answer(QStringLiteral("Giữ lại")), nullptr);
    ASSERT_NE(answer(QStringLiteral("Không")), nullptr);
    answer(QStringLiteral("Giữ lại"))->tap();
    settle();
    ASSERT_TRUE(kept.isReady());
    EXPECT_FALSE(QCoro::waitFor(std::move(kept)));
    // The save runs; the page stays until it succeeds, then closes and tells its caller.
    ASSERT_EQ(roads.saves.size(), 1u);
    EXPECT_FALSE(roads.saves.front().order.orderItems.empty());
    orderingDrainAndDelete();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(completed, 0);
    roads.heldSaves.front().complete(true);
    settle();
    orderingDrainAndDelete();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(completed, 1);
}

TEST_F(OrderingOrderDetailPageTest, ABackWithChangesDiscardedClosesThePageWithoutSaving) {
    open({});
    addProduct(2);
    auto left = page->leave();
    settle();
    ASSERT_NE(answer(QStringLiteral("Không")), nullptr);
    answer(QStringLiteral("Không"))->tap();
    settle();
    orderingDrainAndDelete();
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(roads.saves.empty());
    EXPECT_EQ(completed, 0);
}

TEST_F(OrderingOrderDetailPageTest, TheGuestsAndPickupRowsFollowTheShopAndTheBusiness) {
    struct Case {
        const char* name;
        bool guestsRequired;
        std::int64_t businessArea;
        bool guestsShown;
        bool pickupRow;
    } cases[] = {
        {"a restaurant that counts guests", true, 1, true, false},
        {"a restaurant that does not", false, 1, false, false},
        {"a laundry", false, 8, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.shop.requireSelectNumCustomerFirst = c.guestsRequired;
        OrderingAppBarEnvironment rows;
        rows.businessAreas = [area = c.businessArea]() -> std::optional<std::int64_t> { return area; };
        open({}, std::move(rows));
        EXPECT_EQ(!page->guestsRow()->isHidden(), c.guestsShown);
        EXPECT_EQ(page->pickupRow() != nullptr, c.pickupRow);
        navigator.removeRoute(Route::of(page));
        orderingDrainAndDelete();
    }
}

TEST_F(OrderingOrderDetailPageTest, ACustomerChangeNeedsTheEditRightAtTheMomentItIsMade) {
    Order waiting = orderingSavedOrder(QStringLiteral("S1"), {orderingSavedLine(QStringLiteral("S1"), QStringLiteral("A"), 1, 1)});
    waiting.status = 9;  // the provisional bill was printed
    world.store(waiting);
    std::vector<Permission> asked;
    bool granted = false;
    OrderingAppBarEnvironment rows;
    rows.checkAndNoti = [&](Permission p) {
        asked.push_back(p);
        return granted;
    };
    OrderingOrderDetailArgs args;
    args.order = waiting;
    open(args, std::move(rows));
    CartCustomerView chosen;
    chosen.id = 31;
    chosen.name = QStringLiteral("Chị Lan");
    page->customerRow()->change(chosen);
    settle();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Permission::editCancelOrderAfterPrintPayment);
    EXPECT_FALSE(page->orderBloc()->state().customer.has_value());

    granted = true;
    page->customerRow()->change(chosen);
    settle();
    ASSERT_TRUE(page->orderBloc()->state().customer.has_value());
    EXPECT_EQ(page->orderBloc()->state().customer->id, 31);
    // Removing goes the same way.
    page->customerRow()->change(std::nullopt);
    settle();
    EXPECT_FALSE(page->orderBloc()->state().customer.has_value());
}

TEST_F(OrderingOrderDetailPageTest, TheAddDishButtonOpensThePickingPageOnceAndOnlyForWhoMayAdd) {
    struct Case {
        const char* name;
        bool mayAdd;
        std::int64_t status;
        bool enabled;
    } cases[] = {
        {"a confirmed order", true, 2, true},
        {"without the right to add", false, 2, false},
        {"an order waiting for confirmation", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        Order atTable = orderingSavedOrder(QStringLiteral("S1"), {orderingSavedLine(QStringLiteral("S1"), QStringLiteral("A"), 1, 1)});
        atTable.status = c.status;
        atTable.tableName = QStringLiteral("B4");
        world.store(atTable);
        OrderingAppBarEnvironment rows;
        rows.isGranted = [mayAdd = c.mayAdd](Permission p) {
            return p != Permission::addEditOrder || mayAdd;
        };
        OrderingOrderDetailArgs args;
        args.order = atTable;
        open(args, std::move(rows));
        EXPECT_EQ(page->addDishButton()->isEnabled(), c.enabled);
        page->addDishButton()->click();
        page->openSelectProduct();
        settle();
        const auto pushes = std::count(opened.begin(), opened.end(),
                                       QString::fromLatin1(OrderingRoutes::kSelectProduct));
        EXPECT_EQ(pushes, c.enabled ? 1 : 0);
        navigator.popUntil([](Route* route) { return route->isFirst(); });
        orderingDrainAndDelete();
    }
}

TEST_F(OrderingOrderDetailPageTest, LeavingThePickingPageByBackPutsTheOrderAndBadgesBack) {
    Order atTable = orderingSavedOrder(QStringLiteral("S1"), {orderingSavedLine(QStringLiteral("S1"), QStringLiteral("A"), 1, 1)});
    atTable.status = 2;
    atTable.tableName = QStringLiteral("B4");
    world.store(atTable);
    OrderingOrderDetailArgs args;
    args.order = atTable;
    open(args);
    page->orderBloc()->add(OnChangeOrderNote{QStringLiteral("ít cay")});
    settle();
    ASSERT_TRUE(page->orderBloc()->checkOrderHasChanges());
    page->openSelectProduct();
    settle();
    ASSERT_TRUE(picking.has_value());
    EXPECT_FALSE(page->orderBloc()->reflex().isWatching());
    EXPECT_EQ(picking->orderBloc, page->orderBloc());
    EXPECT_FALSE(picking->atCounter);

    // What the picking page does meanwhile: a new line with its badge.
    SharedBlocFuncs::addItems(page->orderBloc(), page->productBloc(),
                              {PickedProduct{orderingProduct(2), std::nullopt}});
    settle();
    ASSERT_EQ(page->orderBloc()->state().order().orderItems.items().size(), 2u);
    ASSERT_FALSE(page->productBloc()->state().mapQuantity.empty());

    picking->onBack();
    settle();
    EXPECT_EQ(page->orderBloc()->state().order().orderItems.items().size(), 1u);
    EXPECT_TRUE(page->productBloc()->state().mapQuantity.empty());
    EXPECT_TRUE(page->orderBloc()->reflex().isWatching());
    // The note typed before the picking page opened is still an unsaved change.
    EXPECT_TRUE(page->orderBloc()->checkOrderHasChanges());
}

TEST_F(OrderingOrderDetailPageTest, LeavingReleasesTheCodesTheEditLockedWhetherOrNotItAsks) {
    open({});
    EXPECT_TRUE(syncWait(page->mayLeave()));
    EXPECT_EQ(discardReleases, 1);

    addProduct(1);
    auto left = page->mayLeave();
    settle();
    ASSERT_NE(answer(QStringLiteral("Giữ lại")), nullptr);
    answer(QStringLiteral("Không"))->tap();
    settle();
    ASSERT_TRUE(left.isReady());
    EXPECT_TRUE(syncWait(std::move(left)));
    EXPECT_EQ(discardReleases, 2);
}

}  // namespace
