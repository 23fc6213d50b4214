#include <gtest/gtest.h>

#include <memory>

#include "ordering_product_fakes.h"
#include "common/enums/enum_table.h"
#include "common/enums/tax_promotion_enums.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/product_option_item.h"
#include "ordering/product/grid_price_rules.h"

#include <set>

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class OrderingProductBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.categories = {gridCategory(1), gridCategory(2)};
        for (int i = 1; i <= 3; ++i) world.catalogue->products.push_back(gridProduct(i, 1, 10000 * i));
        for (int i = 11; i <= 12; ++i) world.catalogue->products.push_back(gridProduct(i, 2, 1000 * i));
    }
    OrderingProductBloc& start(OnInitOrderingProduct init = {}, std::optional<std::int64_t> table = {}) {
        bloc = std::make_unique<OrderingProductBloc>(world.environment(), false, table);
        bloc->add(init);
        drainGridEvents();
        return *bloc;
    }
    template <class E>
    void send(E event) {
        bloc->add(std::move(event));
        drainGridEvents();
    }
    const OrderingProductState& state() const { return bloc->state(); }

    GridWorld world;
    std::unique_ptr<OrderingProductBloc> bloc;
};

// A load that a newer tab choice overtook never reaches the grid, whichever finishes first.
TEST_F(OrderingProductBlocTest, ALoadOvertakenByANewerTabIsDropped) {
    struct Case {
        const char* name;
        std::vector<std::size_t> finishOrder;
    } cases[] = {{"older load finishes last", {1, 0}}, {"older load finishes first", {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.catalogue->calls.clear();
        world.catalogue->slow = true;
        start();
        send(OnLoadProductsByTab{});
        send(OnChangeTab{1});
        send(OnLoadProductsByTab{});
        ASSERT_EQ(world.catalogue->calls.size(), 2u);
        for (std::size_t n : c.finishOrder) {
            world.catalogue->finish(n);
            drainGridEvents();
        }
        EXPECT_EQ(state().tabIndex, 1);
        EXPECT_EQ(gridItemIds(state()), (std::vector<std::int64_t>{11, 12}));
    }
}

TEST_F(OrderingProductBlocTest, ANextPageOfAnEarlierTabIsNotAppendedToTheNewTab) {
    world.catalogue->products.clear();
    for (int i = 1; i <= 60; ++i) world.catalogue->products.push_back(gridProduct(i, 1, 100));
    world.catalogue->products.push_back(gridProduct(99, 2, 100));
    world.catalogue->slow = true;
    start();
    send(OnLoadProductsByTab{});
    world.catalogue->finish(0);
    drainGridEvents();
    ASSERT_EQ(state().items.size(), 50u);
    EXPECT_FALSE(state().isFull);

    send(OnLoadMoreProducts{});
    EXPECT_EQ(world.catalogue->calls[1]->param.offset, 50);
    send(OnChangeTab{1});
    send(OnLoadProductsByTab{});
    world.catalogue->finish(2);
    drainGridEvents();
    world.catalogue->finish(1);
    drainGridEvents();
    EXPECT_EQ(gridItemIds(state()), (std::vector<std::int64_t>{99}));
    EXPECT_TRUE(state().isFull);
}

TEST_F(OrderingProductBlocTest, APageOfExactlyFiftyLeavesRoomForAnEmptyNextPage) {
    world.catalogue->products.clear();
    for (int i = 1; i <= 50; ++i) world.catalogue->products.push_back(gridProduct(i, 1, 100));
    start();
    send(OnLoadProductsByTab{});
    EXPECT_EQ(state().items.size(), 50u);
    EXPECT_FALSE(state().isFull);
    send(OnLoadMoreProducts{});
    EXPECT_EQ(state().items.size(), 50u);
    EXPECT_TRUE(state().isFull);
}

// A list selling only its own products shows fewer entries than were read: the next page must
// start after what was read, or products repeat.
TEST_F(OrderingProductBlocTest, NextPagesCountReadProductsNotShownEntries) {
    world.catalogue->products.clear();
    std::vector<std::pair<std::int64_t, double>> cuts;
    for (int i = 1; i <= 70; ++i) {
        world.catalogue->products.push_back(gridProduct(i, 1, 100));
        if (i % 2 == 0) cuts.emplace_back(i, 10);
    }
    CommissionDetail only = gridPriceList(5, GridPriceRules::kRetailPolicyType, cuts);
    for (CommissionProduct& line : only.listProduct) line.productCategoryId = 1;
    only.forceProductThroughCommissionFlg = 1;
    only.defaultCommissionRetailFlg = 1;
    world.priceLists = {only};
    start();
    send(OnLoadProductsByTab{});
    send(OnLoadMoreProducts{});
    const auto ids = gridItemIds(state());
    EXPECT_EQ(ids.size(), 35u);
    EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(world.catalogue->calls.back()->param.offset, 50);
}

TEST_F(OrderingProductBlocTest, InitialisationBuildsTabsChannelsAndPriceList) {
    world.catalogue->products.push_back(gridProduct(50, 2, 1, /*liked=*/true));
    world.options.showListView = 1;
    SaleChannel hidden;
    hidden.channelId = 30;
    hidden.name = QStringLiteral("Grab");
    hidden.isHidden = true;
    world.channels = {hidden};
    CommissionDetail table = gridPriceList(7, GridPriceRules::kRetailPolicyType);
    table.defaultTableIds = QStringLiteral("[4, 9]");
    world.priceLists = {table};

    start({.isTakeAway = true}, /*table=*/9);
    EXPECT_TRUE(state().isInited && state().needLoadItems && state().rebuildTabs);
    // Favourites before "all", then the categories.
    EXPECT_EQ(gridTabIds(state()), (QStringList{"999999999", "all", "1", "2"}));
    ASSERT_TRUE(state().saleChannel);
    EXPECT_EQ(state().saleChannel->channelId, 24);
    EXPECT_EQ(state().saleChannel->name, QStringLiteral("Mang đi"));
    EXPECT_EQ(state().allSaleChannels.front().channelId, 24);
    EXPECT_EQ(state().allSaleChannels.size(), 2u);  // the hidden channel is not wanted
    ASSERT_TRUE(state().policy);
    EXPECT_EQ(state().policy->commisisionMasterId, 7);

    // A wanted list that does not exist gives none, table default or not; a hidden channel
    // that is wanted is offered.
    start({.channelId = 30, .policyId = 123}, 9);
    EXPECT_FALSE(state().policy);
    EXPECT_EQ(state().allSaleChannels.front().channelId, 30);
}

TEST_F(OrderingProductBlocTest, AListSellingOnlyItsOwnProductsHidesOtherCategories) {
    CommissionDetail only = gridPriceList(5, GridPriceRules::kRetailPolicyType, {{11, 100}});
    only.listProduct.front().productCategoryId = 2;
    only.forceProductThroughCommissionFlg = 1;
    only.defaultCommissionRetailFlg = 1;
    world.priceLists = {only};
    start();
    ASSERT_TRUE(state().visibleTabIds);
    EXPECT_EQ(*state().visibleTabIds, (QSet<QString>{"2"}));
    EXPECT_EQ(state().tabIndex, 1);
    send(OnLoadProductsByTab{});
    EXPECT_EQ(gridItemIds(state()), (std::vector<std::int64_t>{11}));
    EXPECT_EQ(gridItemPrices(state()), (std::vector<double>{10900}));

    // Back to no list: everything visible, prices from the catalogue.
    send(OnSelectPolicy{std::nullopt});
    EXPECT_FALSE(state().visibleTabIds);
    EXPECT_EQ(gridItemIds(state()), (std::vector<std::int64_t>{11, 12}));
}

TEST_F(OrderingProductBlocTest, ChannelChangeRepricesEveryLoadedPage) {
    world.catalogue->products.clear();
    for (int i = 1; i <= 60; ++i) world.catalogue->products.push_back(gridProduct(i, 1, 1000));
    CommissionDetail grab = gridPriceList(8, GridPriceRules::kChannelPolicyType, {{55, 400}});
    grab.commissionSaleChannels = {CommissionSaleChannel{.saleChannelId = 30}};
    world.priceLists = {grab};
    start();
    send(OnLoadProductsByTab{});
    send(OnLoadMoreProducts{});
    const std::size_t reads = world.catalogue->calls.size();
    SaleChannel channel;
    channel.channelId = 30;
    send(OnSelectSaleChannel{channel});
    EXPECT_EQ(world.catalogue->calls.size(), reads);  // repriced without reading again
    EXPECT_EQ(state().items.size(), 60u);
    EXPECT_EQ(state().items[54].product->price, 600);
    EXPECT_EQ(state().currChannelPolicies.size(), 1u);
    EXPECT_EQ(world.drafts.at("policyId"), Json(8));
}

TEST_F(OrderingProductBlocTest, CustomerChangesFollowTheirGroupsPriceList) {
    CommissionDetail groupsList = gridPriceList(1, GridPriceRules::kRetailPolicyType);
    groupsList.applyCustomerSupplierGroupIds = QStringLiteral("[11, 21]");
    CommissionDetail ownGroup = gridPriceList(2, GridPriceRules::kRetailPolicyType);
    ownGroup.customerSupplierGroupId = 1;
    CommissionDetail plain = gridPriceList(3, GridPriceRules::kRetailPolicyType);
    struct Case {
        const char* name;
        OnInitOrderingProduct init;
        std::optional<std::int64_t> group;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"group 1 is not 11 or 21: the list of group 1", {}, 1, 2},
        {"group 21 is in the group list", {}, 21, 1},
        {"no customer: a list of no group", {}, std::nullopt, 3},
        {"a plain selected list stays", {.policyId = 3}, 21, 3},
        {"a list that may not change stays", {.policyId = 1, .canChangePolicy = false}, 1, 1},
    };
    world.priceLists = {groupsList, ownGroup, plain};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.init);
        send(OnChangePricingPolicyAfterCustomerChanged{c.group});
        ASSERT_EQ(state().policy.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(state().policy->commisisionMasterId, c.expected);
        }
    }
}

TEST_F(OrderingProductBlocTest, BadgesAddUpAndResetsAlwaysFinish) {
    start();
    send(OnAdjustProductQuantity::one(1, 1));
    send(OnAdjustProductQuantity::one(1, -1));
    EXPECT_EQ(state().mapQuantity, (std::map<std::int64_t, double>{{1, 0}}));
    bool finished = false;
    world.drafts.erase("mapQuantity");
    auto reset = OnAdjustProductQuantity::reset({77});
    reset.onFinished = [&] { finished = true; };
    send(reset);
    EXPECT_TRUE(finished);
    EXPECT_EQ(state().mapQuantity.size(), 1u);
    EXPECT_EQ(world.drafts.count("mapQuantity"), 1u);

    // A screen reopened after a crash comes back with its badges and tab.
    send(OnChangeTab{1});
    bloc.reset();  // no close: the drafts stay, as after a crash
    start({.draftFlg = true});
    EXPECT_EQ(state().tabIndex, 1);
    EXPECT_EQ(state().mapQuantity, (std::map<std::int64_t, double>{{1, 0}}));
}

// --- menus ---

Menu gridMenu(std::int64_t id, std::optional<QString> times, std::optional<QString> days,
              QList<qint64> products, std::optional<std::int64_t> parent = std::nullopt) {
    Menu m;
    m.menuId = id;
    m.name = QStringLiteral("M%1").arg(id);
    m.applyTimes = times;
    m.applyDates = days;
    m.productIds = products;
    m.parentId = parent;
    return m;
}

class OrderingProductMenuTest : public OrderingProductBlocTest {
protected:
    void SetUp() override {
        OrderingProductBlocTest::SetUp();
        world.options.enableShowMenu = 1;
    }
};

TEST_F(OrderingProductMenuTest, MenuEntriesArePricedLikeTheOrderAndRepricedInPlace) {
    world.menus = {gridMenu(7, {}, {}, {1, 2}), gridMenu(8, {}, {}, {11}),
                   gridMenu(9, {}, {}, {3}, 7)};
    CommissionDetail retail = gridPriceList(5, GridPriceRules::kRetailPolicyType, {{1, 1000}});
    retail.defaultCommissionRetailFlg = 1;
    world.priceLists = {retail};
    start();
    EXPECT_EQ(gridTabIds(state()), (QStringList{"7", "8"}));
    send(OnLoadProductsByTab{});
    ASSERT_EQ(state().items.size(), 3u);
    EXPECT_TRUE(state().items[0].menu);  // the sub-menu first
    EXPECT_EQ(gridItemPrices(state()), (std::vector<double>{9000, 20000}));

    // A price-list change reprices the menu on screen instead of showing another tab's products.
    send(OnSelectPolicy{std::nullopt});
    EXPECT_EQ(state().tabIndex, 0);
    EXPECT_EQ(state().items.size(), 3u);
    EXPECT_EQ(gridItemPrices(state()), (std::vector<double>{10000, 20000}));

    // Likewise inside an open sub-menu, which stays open.
    send(OnSelectSubMenu{world.menus[2]});
    send(OnSelectPolicy{retail});
    EXPECT_EQ(gridItemIds(state()), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(state().menuBackStack.size(), 1u);
}

TEST_F(OrderingProductMenuTest, BackToABreadcrumbKeepsMenusUpToIt) {
    world.menus = {gridMenu(7, {}, {}, {1}), gridMenu(71, {}, {}, {2}, 7),
                   gridMenu(72, {}, {}, {3}, 71), gridMenu(73, {}, {}, {11}, 72)};
    start();
    for (int i = 1; i <= 3; ++i) send(OnSelectSubMenu{world.menus[i]});
    ASSERT_EQ(state().menuBackStack.size(), 3u);
    send(OnBackToMenu{0});
    ASSERT_EQ(state().menuBackStack.size(), 1u);
    EXPECT_EQ(state().menuBackStack[0].menuId, 71);
    EXPECT_EQ(gridItemIds(state()), (std::vector<std::int64_t>{2}));
    send(OnBackToMenu{5});  // beyond the breadcrumb: nothing
    EXPECT_EQ(state().menuBackStack.size(), 1u);
}

// A lunch menu on a screen left open: it comes and goes on time every day, and when the
// selected menu closes the grid moves to the first tab and reloads.
TEST_F(OrderingProductMenuTest, MenuTimersFollowTheWindowDayAfterDay) {
    world.clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    world.menus = {gridMenu(1, {}, {}, {1}), gridMenu(2, QStringLiteral("11:00-14:00"), {}, {2})};
    start();
    struct Step {
        const char* at;
        std::chrono::milliseconds advance;
        QStringList tabs;
    } steps[] = {
        {"day 1, 10:59:59", minutes(29) + seconds(59), {"1"}},
        {"day 1, 11:00:01", seconds(2), {"1", "2"}},
        {"day 1, 14:00:00", hours(3) - seconds(1), {"1", "2"}},
        {"day 1, 14:00:01", seconds(1), {"1"}},
        {"day 2, 11:00:01", hours(21), {"1", "2"}},
        {"day 2, 14:00:01", hours(3), {"1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        world.clock.advance(step.advance);
        drainGridEvents();
        EXPECT_EQ(gridTabIds(state()), step.tabs);
        if (step.tabs.size() == 2) send(OnChangeTab{1});
    }
    // The lunch tab was selected when it closed.
    EXPECT_EQ(state().tabIndex, 0);
    EXPECT_TRUE(state().needLoadItems);
}

TEST_F(OrderingProductMenuTest, ASundayMenuAppearsAtSundayMidnight) {
    world.clock.setNow(QDateTime(QDate(2026, 12, 19), QTime(20, 0)));  // Saturday
    world.menus = {gridMenu(5, {}, QStringLiteral("0"), {1}),
                   gridMenu(6, QStringLiteral("00:00-23:59"), {}, {2})};
    start();
    EXPECT_EQ(gridTabIds(state()), (QStringList{"6"}));
    world.clock.advance(hours(4));
    drainGridEvents();
    EXPECT_EQ(gridTabIds(state()), (QStringList{"6"}));
    world.clock.advance(seconds(1));
    drainGridEvents();
    EXPECT_EQ(gridTabIds(state()), (QStringList{"5", "6"}));
}

// --- timed promotions ---

Promotion gridPromotion(std::int64_t id, PromotionTypeEnum kind) {
    Promotion p;
    p.promotionId = id;
    p.promotionType = enumId(kind);
    return p;
}

std::vector<std::optional<std::int64_t>> gridActiveIds(const OrderingProductState& s) {
    std::vector<std::optional<std::int64_t>> ids;
    for (const Promotion& p : s.activeSpcbPromotions) ids.push_back(p.promotionId);
    return ids;
}

TEST_F(OrderingProductBlocTest, TimedPromotionsSwitchOnAndOffOnTheClock) {
    start();
    Promotion slot = gridPromotion(1, PromotionTypeEnum::samePrice);
    slot.promotionTimeSlots = QStringLiteral("[\"09:00-10:00\"]");
    slot.secondsToStart = 0;
    slot.secondsToEnd = 3600;
    Promotion later = gridPromotion(2, PromotionTypeEnum::samePrice);
    later.promotionTimeSlots = QStringLiteral("[\"12:00-13:00\"]");
    later.secondsToStart = 3 * 3600;
    later.secondsToEnd = 4 * 3600;
    Promotion today = gridPromotion(3, PromotionTypeEnum::samePrice);
    today.endDate = QStringLiteral("2026-12-14 00:00:00");
    Promotion other = gridPromotion(4, PromotionTypeEnum::freeGift);

    send(OnScheduleSpcbPromotions{{slot, later, today, other}});
    EXPECT_EQ(gridActiveIds(state()), (std::vector<std::optional<std::int64_t>>{1, 3}));
    EXPECT_TRUE(state().needLoadItems);
    struct Step {
        const char* at;
        std::chrono::milliseconds advance;
        std::vector<std::optional<std::int64_t>> active;
    } steps[] = {
        {"10:00", hours(1), {3}},
        {"12:00", hours(2), {3, 2}},
        {"13:00", hours(1), {3}},
        {"end of the day", hours(11), {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        world.clock.advance(step.advance);
        drainGridEvents();
        EXPECT_EQ(gridActiveIds(state()), step.active);
    }

    // A new schedule without them switches everything off and leaves no timer behind.
    send(OnScheduleSpcbPromotions{{slot}});
    send(OnScheduleSpcbPromotions{{}});
    EXPECT_TRUE(state().activeSpcbPromotions.empty());
    EXPECT_EQ(world.clock.pendingTimers(), 0);
}

TEST_F(OrderingProductBlocTest, AComboPromotionAddsItsTabAtTheHead) {
    world.comboProducts = {gridProduct(40, 0, 50000)};
    start();
    send(OnChangeTab{1});
    Promotion first = gridPromotion(1, PromotionTypeEnum::combo);
    Promotion second = gridPromotion(2, PromotionTypeEnum::combo);
    send(OnTriggerSpcbPromotions{first, true});
    EXPECT_EQ(gridTabIds(state()), (QStringList{"combo", "1", "2"}));
    EXPECT_EQ(state().tabIndex, 2);  // still category 2
    send(OnTriggerSpcbPromotions{second, true});
    EXPECT_EQ(gridActiveIds(state()), (std::vector<std::optional<std::int64_t>>{2}));
    EXPECT_EQ(state().allTabs.count(), 3);
    send(OnChangeTab{0});
    send(OnLoadProductsByTab{});
    EXPECT_EQ(gridItemIds(state()), (std::vector<std::int64_t>{40}));
    send(OnTriggerSpcbPromotions{second, false});
    EXPECT_EQ(gridTabIds(state()), (QStringList{"1", "2"}));
    EXPECT_TRUE(state().activeSpcbPromotions.empty());
    EXPECT_EQ(state().tabIndex, 0);
}

TEST_F(OrderingProductBlocTest, ProductsToWatchIncludeTheirOptionsOnce) {
    Product withOptions = gridProduct(1, 1, 100);
    ProductOptionItem a;
    a.productId = 5;
    ProductOptionItem none;
    ProductOptionItem again;
    again.productId = 1;
    ProductOptionGroup group;
    group.products.set({a, none, again});
    withOptions.optionGroups.set({group});
    OrderingProductState s;
    s.items = ProductOrMenu::fromProducts({withOptions, gridProduct(2, 1, 100)});
    EXPECT_EQ(s.extractProductIds(), (std::vector<std::int64_t>{1, 5, 2}));
}

}  // namespace
