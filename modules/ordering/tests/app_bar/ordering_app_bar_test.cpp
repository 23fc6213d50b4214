#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../order/ordering_order_fixture.h"
#include "../product/ordering_product_fakes.h"
#include "ordering/app_bar/ordering_app_bar_rules.h"
#include "ordering/app_bar/ordering_product_app_bar.h"
#include "ordering/app_bar/ordering_product_tools.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/picking/ordering_picking_actions.h"
#include "select_product/multi/select_product_page.h"
#include "select_product/scan/scan_product_page.h"

TEST(OrderingAppBarRulesTest, BadgesCountUpToNine) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, ""}, {1, "1"}, {9, "9"}, {10, "9+"}, {250, "9+"}};
    for (const auto& [count, text] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(OrderingAppBarRules::badgeText(count), QString::fromLatin1(text));
    }
}

TEST(OrderingAppBarRulesTest, TheMoreMenuFollowsThePlaceTheShopAndTheRights) {
    using In = OrderingAppBarRules::MoreMenuInputs;
    struct Case {
        const char* name;
        In in;
        std::vector<bool> shown;  // discount, surcharge, tax, saveOnly, history, shift, bill
    };
    const Case cases[] = {
        {"cashier at the counter with every right",
         In{.atCounter = true, .cashierDevice = true, .mayDiscountSurcharge = true,
            .typeTaxCalculation = 1},
         {true, true, true, false, true, true, true}},
        {"laundry at the counter",
         In{.atCounter = true, .laundry = true, .cashierDevice = true,
            .mayDiscountSurcharge = true},
         {true, true, false, false, false, false, true}},
        {"code instead of the discount right",
         In{.atCounter = true, .discountByOneTimeCode = true, .typeTaxCalculation = 1,
            .houseHoldTax = true},
         {true, false, false, false, true, false, true}},
        {"handheld table order", In{.typeTaxCalculation = 2},
         {false, false, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = OrderingAppBarRules::moreMenu(c.in);
        EXPECT_EQ((std::vector<bool>{e.discount, e.surcharge, e.tax, e.saveOnly, e.orderHistory,
                                     e.shift, e.provisionalBill}),
                  c.shown);
    }
}

namespace {

// The order machine of the order tests and a grid with two channels and two retail lists; the
// bar's outside world is a set of recorded calls.
class OrderingAppBarTest : public OrderingOrderTest {
protected:
    void SetUp() override {
        OrderingOrderTest::SetUp();
        grid.priceLists = {gridPriceList(31, 3), gridPriceList(32, 3)};
        SaleChannel shop;
        shop.channelId = 10;
        shop.name = QStringLiteral("Tại cửa hàng");
        SaleChannel away;
        away.channelId = 24;
        away.name = QStringLiteral("Mang đi");
        grid.channels = {shop, away};
        start();
    }

    OrderingAppBarEnvironment barEnvironment() {
        OrderingAppBarEnvironment env;
        env.isGranted = [this](Permission p) { return !deniedRights.count(p); };
        env.checkAndNoti = [this](Permission p) {
            if (!deniedRights.count(p)) return true;
            errors.push_back(S::current().doNotHavePermission());
            return false;
        };
        env.showError = [this](const QString& m) { errors.push_back(m); };
        env.isCashier = [] { return true; };
        env.businessAreas = [this] { return businessAreas; };
        env.watchUnsentOrders = [this](std::function<void(std::int64_t)> fn) {
            unsentListener = fn;
            fn(0);
            auto watch = std::make_unique<QObject>();
            unsentWatch = watch.get();
            return watch;
        };
        env.discountByOneTimeCode = [this] { return codeEnabled; };
        env.verifyDiscountCode = [this](QWidget*) -> QCoro::Task<bool> { co_return codeAccepted; };
        env.editDiscount = [this](QWidget*, double base, auto) { discountBases.push_back(base); };
        env.editNote = [](QWidget*, QString) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("Ít đá");
        };
        return env;
    }

    OrderingProductBloc& gridBloc() {
        if (!productBloc) {
            productBloc = std::make_unique<OrderingProductBloc>(grid.environment(), true);
            productBloc->add(OnInitOrderingProduct{});
            drainGridEvents();
        }
        return *productBloc;
    }

    OrderingToolsEnvironment toolsEnvironment() {
        OrderingToolsEnvironment env;
        env.isGranted = [this](Permission p) { return !deniedRights.count(p); };
        env.openQuickAdd = [this](QWidget*, std::function<void(const ExternalProduct&)>) {
            ++quickAddOpened;
        };
        env.openSelectProduct = [this](QWidget*, const SelectProductPageArgs& args) {
            searchArgs = args;
        };
        return env;
    }

    void waitForPayment() {
        Order waiting = order();
        waiting.status = 9;
        bloc->add(OnUpdateOrder{waiting});
        orderingDrain();
    }

    GridWorld grid;
    std::unique_ptr<OrderingProductBloc> productBloc;
    std::set<Permission> deniedRights;
    std::optional<std::int64_t> businessAreas;
    std::vector<QString> errors;
    std::function<void(std::int64_t)> unsentListener;
    QPointer<QObject> unsentWatch;
    bool codeEnabled = false;
    bool codeAccepted = false;
    std::vector<double> discountBases;
    int quickAddOpened = 0;
    std::optional<SelectProductPageArgs> searchArgs;
};

}  // namespace

TEST_F(OrderingAppBarTest, UnsentOrdersShowOnlyWhileThereAreAnyAndStopWithTheBar) {
    auto bar = std::make_unique<OrderingProductAppBar>(
        bloc.get(), OrderingProductAppBar::Options{.atCounter = true}, barEnvironment());
    EXPECT_FALSE(bar->actionNames().contains(QStringLiteral("unsent")));
    unsentListener(3);
    EXPECT_EQ(bar->badgeOf(QStringLiteral("unsent")), QStringLiteral("3"));
    unsentListener(12);
    EXPECT_EQ(bar->badgeOf(QStringLiteral("unsent")), QStringLiteral("9+"));
    unsentListener(0);
    EXPECT_FALSE(bar->actionNames().contains(QStringLiteral("unsent")));

    bar.reset();
    EXPECT_TRUE(unsentWatch.isNull());
}

TEST_F(OrderingAppBarTest, ALaundryShopSeesNoneOfTheRestaurantEntries) {
    businessAreas = 8;
    OrderingProductAppBar bar(bloc.get(),
                              {.atCounter = true, .showOmniChannelButton = true},
                              barEnvironment());
    EXPECT_EQ(bar.actionNames(), (QStringList{QStringLiteral("lock"), QStringLiteral("customer"),
                                              QStringLiteral("note"), QStringLiteral("more")}));
    EXPECT_FALSE(bar.moreEntries().contains(QStringLiteral("orderHistory")));
    EXPECT_FALSE(bar.moreEntries().contains(QStringLiteral("shift")));
}

TEST_F(OrderingAppBarTest, ADiscountWithoutTheRightNeedsAnAcceptedCode) {
    deniedRights = {Permission::allowOrderDiscountSurcharge};
    codeEnabled = true;
    OrderingProductAppBar bar(bloc.get(), {.atCounter = true}, barEnvironment());
    EXPECT_TRUE(bar.moreEntries().contains(QStringLiteral("discount")));
    EXPECT_FALSE(bar.moreEntries().contains(QStringLiteral("surcharge")));

    bar.tapDiscount();
    EXPECT_TRUE(discountBases.empty());
    EXPECT_EQ(errors, std::vector<QString>{S::current().doNotHavePermission()});

    codeAccepted = true;
    bar.tapDiscount();
    EXPECT_EQ(discountBases.size(), 1u);
}

TEST_F(OrderingAppBarTest, AnOrderWaitingForPaymentTakesTheRightToEditItAfterTheBill) {
    waitForPayment();
    deniedRights = {Permission::editCancelOrderAfterPrintPayment};
    OrderingProductAppBar bar(bloc.get(), {}, barEnvironment());
    OrderingProductTools tools(bloc.get(), &gridBloc(), {}, false, toolsEnvironment());
    bar.tapNote();
    orderingDrain();
    EXPECT_FALSE(order().note.has_value() && !order().note->isEmpty());
    EXPECT_FALSE(tools.channelBox()->isEnabled());
    EXPECT_FALSE(tools.policyBox()->isEnabled());
    EXPECT_FALSE(tools.quickAddButton()->isEnabled());
    tools.tapQuickAdd();
    EXPECT_EQ(quickAddOpened, 0);

    deniedRights = {Permission::addEditOrder};  // the other right does not matter here
    bar.tapNote();
    orderingDrain();
    EXPECT_EQ(order().note, QStringLiteral("Ít đá"));
    bloc->add(OnRecalculateOrder{});
    orderingDrain();
    EXPECT_TRUE(tools.channelBox()->isEnabled());
    tools.tapQuickAdd();
    EXPECT_EQ(quickAddOpened, 1);
}

TEST_F(OrderingAppBarTest, TheFirstPriceListEntryRemovesThePriceList) {
    OrderingProductTools tools(bloc.get(), &gridBloc(), {}, true, toolsEnvironment());
    ASSERT_EQ(tools.policyBox()->count(), 3);
    EXPECT_EQ(tools.policyBox()->itemText(0), S::current().policy());
    tools.choosePolicy(2);
    drainGridEvents();
    ASSERT_TRUE(productBloc->state().policy);
    EXPECT_EQ(productBloc->state().policy->commisisionMasterId, 32);
    tools.choosePolicy(0);
    drainGridEvents();
    EXPECT_FALSE(productBloc->state().policy);
}

TEST_F(OrderingAppBarTest, ThePhoneSearchAddsThePicksToTheOrderAndTheBadges) {
    OrderingProductTools tools(bloc.get(), &gridBloc(), {}, true, toolsEnvironment());
    ASSERT_NE(tools.searchButton(), nullptr);
    tools.tapSearch();
    ASSERT_TRUE(searchArgs);
    EXPECT_TRUE(searchArgs->searchFirst);
    OrderItemSpec two;
    two.quantity = 2;
    searchArgs->onResult({{orderingProduct(5), two}});
    orderingDrain();
    drainGridEvents();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_DOUBLE_EQ(lines()[0].number, 2);
    EXPECT_DOUBLE_EQ(productBloc->state().mapQuantity.at(5), 2);
}

TEST_F(OrderingAppBarTest, ScannedItemsCountTheirQuantityAndAnExcludedProductIsRefused) {
    CommissionDetail forcing = gridPriceList(33, 3, {{1, 5000}});
    forcing.forceProductThroughCommissionFlg = 1;
    grid.priceLists.push_back(forcing);
    OrderingProductBloc& products = gridBloc();
    products.add(OnSelectPolicy{forcing});
    drainGridEvents();

    const ScanProductPageArgs args = OrderingPickingActions::scanArgs(&products, {});
    EXPECT_TRUE(args.adjustProduct(gridProduct(1, 1, 10000)).has_value());
    EXPECT_FALSE(args.adjustProduct(gridProduct(2, 1, 10000)).has_value());

    OrderItemSpec weighed;
    weighed.quantity = 1.25;
    OrderingPickingActions::addPicked(bloc.get(), &products, {{orderingProduct(7), weighed}});
    orderingDrain();
    drainGridEvents();
    EXPECT_DOUBLE_EQ(products.state().mapQuantity.at(7), 1.25);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_DOUBLE_EQ(lines()[0].number, 1.25);
}

TEST_F(OrderingAppBarTest, ThePhoneOrderBarActsOnTableOrdersAndLaundryAndOffersOnlyAdjustments) {
    struct Case {
        const char* name;
        bool counterOrder;
        std::optional<std::int64_t> area;
        QStringList actions;
    };
    const QStringList all = {QStringLiteral("lock"), QStringLiteral("customer"),
                             QStringLiteral("note"), QStringLiteral("more")};
    const Case cases[] = {
        {"a table order", false, std::nullopt, all},
        {"a counter order", true, std::nullopt, {}},
        {"a laundry shop's counter order", true, 8, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        businessAreas = c.area;
        OrderingOrderAppBar bar(bloc.get(), c.counterOrder, barEnvironment());
        EXPECT_EQ(bar.actionNames(), c.actions);
        EXPECT_FALSE(unsentListener);  // the counter computer's count stays on the ordering page
    }
    businessAreas.reset();

    // Save, history, shift and provisional bill belong to the page's action bar.
    OrderingOrderAppBar bar(bloc.get(), false, barEnvironment());
    EXPECT_EQ(bar.moreEntries(), (QStringList{QStringLiteral("discount"), QStringLiteral("surcharge"),
                                              QStringLiteral("tax")}));

    Order moved = order();
    moved.code = QStringLiteral("HD0042");
    moved.tableName = QStringLiteral("B4");
    bloc->add(OnUpdateOrder{moved});
    orderingDrain();
    EXPECT_EQ(bar.titleText(), QStringLiteral("B4 - HD0042"));
}

TEST_F(OrderingAppBarTest, ThePhoneOrderBarReadsTheOrderStatusWhenTheNoteIsChanged) {
    // The bar was drawn while the order was open; the bill was printed since.
    OrderingOrderAppBar bar(bloc.get(), false, barEnvironment());
    waitForPayment();
    deniedRights = {Permission::editCancelOrderAfterPrintPayment};
    bar.tapNote();
    orderingDrain();
    EXPECT_FALSE(order().note.has_value() && !order().note->isEmpty());
    EXPECT_EQ(errors, std::vector<QString>{S::current().doNotHavePermission()});
}
