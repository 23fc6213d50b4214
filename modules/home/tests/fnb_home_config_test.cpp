#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "home/fnb_home_config_bloc.h"
#include "home/fnb_home_config_page.h"
#include "home_test_support.h"

namespace {

using C = Component;

// The page's and the machine's surroundings: a preference store and a server that can be made
// to fail, and a record of what reached them.
struct FnbHomeConfigWorld {
    std::vector<ComponentItem> all;
    std::vector<ComponentItem> visible;
    enum class Write { ok, refused, throws } write = Write::ok;
    bool accountOk = true;
    bool shopThrows = false;
    std::optional<QStringList> stored;
    QStringList accountCalls;
    std::vector<Json> shopCalls;
    int loadingShown = 0;
    int loadingClosed = 0;
    int errors = 0;
    int serverFailures = 0;

    FnbHomeConfigBloc::Environment environment() {
        FnbHomeConfigBloc::Environment e;
        e.allComponents = [this] { return all; };
        e.visibleComponents = [this] { return visible; };
        e.storeComponentNames = [this](QStringList names) -> QCoro::Task<bool> {
            if (write == Write::throws) throw std::runtime_error("disk full");
            if (write == Write::refused) co_return false;
            stored = names;
            co_return true;
        };
        e.updateAccountOptions = [this](QString name, QString value) -> QCoro::Task<bool> {
            accountCalls << name + QLatin1Char('=') + value;
            co_return accountOk;
        };
        e.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            shopCalls.push_back(changes);
            if (shopThrows) throw std::runtime_error("offline");
            co_return;
        };
        e.showLoading = [this] { ++loadingShown; };
        e.closeLoading = [this] { ++loadingClosed; };
        e.reportError = [this](std::exception_ptr) { ++errors; };
        e.reportServerSaveFailed = [this] { ++serverFailures; };
        return e;
    }
};

std::vector<ComponentItem> fnbHomeConfigItems(const std::vector<C>& components) {
    return homeTestItems(components);
}

// Dragging on the pinned panel: the "Lưu" tile never moves, nothing passes it, and the first
// place never goes to (nor is taken from) an action component.
TEST(FnbHomeConfigReorder, RulesBeforeTheMove) {
    struct Case {
        const char* name;
        std::vector<C> pinned;
        int from;
        int to;
        std::optional<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {"a plain move", {C::atTable, C::atCounter, C::report}, 2, 0, std::pair{2, 0}},
        {"sync dragged first lands second", {C::atTable, C::sync, C::report}, 1, 0, std::pair{1, 1}},
        {"every action component is held off the first place",
         {C::report, C::buyPaper, C::share, C::handbook, C::promotion}, 3, 0, std::pair{3, 1}},
        {"an action component first is not pushed out", {C::promotion, C::atTable, C::report}, 1,
         0, std::pair{1, 1}},
        {"past the save tile clamps to the last pinned place", {C::atTable, C::atCounter, C::report},
         0, 3, std::pair{0, 2}},
        {"the save tile itself is not draggable", {C::atTable, C::atCounter}, 2, 0, std::nullopt},
        {"a lone action component has nowhere to go", {C::sync}, 0, 0, std::nullopt},
        {"a stale index outside the list", {C::atTable}, -1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FnbHomeConfigBloc::reorderRequest(fnbHomeConfigItems(c.pinned), c.from, c.to),
                  c.expected);
    }
}

struct FnbHomeConfigBlocTest : ::testing::Test {
    FnbHomeConfigWorld world;
    std::unique_ptr<FnbHomeConfigBloc> bloc;

    void start(std::vector<C> all, std::vector<C> visible) {
        world.all = fnbHomeConfigItems(all);
        world.visible = fnbHomeConfigItems(visible);
        bloc = std::make_unique<FnbHomeConfigBloc>(world.environment());
    }
    std::vector<C> pinned() const { return homeTestComponents(bloc->state().visibleComponents); }
};

TEST_F(FnbHomeConfigBlocTest, PinsAtTheEndUnpinsAndMoves) {
    start({C::atTable, C::atCounter, C::report, C::setting}, {C::atTable, C::atCounter});
    bloc->add(OnItemPressed{fnbHomeConfigItems({C::report})[0]});
    homeTestDrain();
    EXPECT_EQ(pinned(), (std::vector<C>{C::atTable, C::atCounter, C::report}));
    EXPECT_TRUE(bloc->state().hasChanges());

    bloc->add(OnItemPressed{fnbHomeConfigItems({C::report})[0]});
    homeTestDrain();
    EXPECT_FALSE(bloc->state().hasChanges());  // pinned then unpinned: nothing to save

    bloc->add(OnReorderItems{1, 0});
    homeTestDrain();
    EXPECT_EQ(pinned(), (std::vector<C>{C::atCounter, C::atTable}));
    // Order counts: the same components in another order are a change.
    EXPECT_TRUE(bloc->state().hasChanges());

    bloc->add(OnReorderItems{0, 5});  // outside the list: a stale gesture changes nothing
    homeTestDrain();
    EXPECT_EQ(pinned(), (std::vector<C>{C::atCounter, C::atTable}));
}

TEST_F(FnbHomeConfigBlocTest, ASavedListIsStoredThenGreyThenHandedOnThenSentToTheServer) {
    start({C::atTable, C::atCounter}, {C::atCounter});
    bloc->add(OnItemPressed{fnbHomeConfigItems({C::atTable})[0]});
    bloc->add(OnReorderItems{1, 0});
    std::vector<C> handedOn;
    bool greyWhenHandedOn = false;
    bloc->add(OnSaveComponents{true, [&](const std::vector<ComponentItem>& saved) {
                                   handedOn = homeTestComponents(saved);
                                   greyWhenHandedOn = !bloc->state().hasChanges();
                               }});
    homeTestDrain();
    EXPECT_EQ(world.stored, (QStringList{"atTable", "atCounter"}));
    EXPECT_EQ(handedOn, (std::vector<C>{C::atTable, C::atCounter}));
    EXPECT_TRUE(greyWhenHandedOn);
    EXPECT_FALSE(bloc->state().hasChanges());
    EXPECT_EQ(world.loadingShown, 1);
    EXPECT_EQ(world.loadingClosed, 1);
    EXPECT_EQ(world.accountCalls, QStringList{R"(fnbComponents=["atTable","atCounter"])"});
    ASSERT_EQ(world.shopCalls.size(), 1u);
    EXPECT_EQ(world.shopCalls[0], (Json{{"display_sales_screen", 0}}));
    EXPECT_EQ(world.serverFailures, 0);
    EXPECT_EQ(world.errors, 0);
}

// The tile turns grey only once the preference is written; a write that fails leaves it active,
// tells the user and reaches neither the home page nor the server.
TEST_F(FnbHomeConfigBlocTest, AFailedWriteLeavesTheListUnsavedAndSaysSo) {
    for (auto write : {FnbHomeConfigWorld::Write::refused, FnbHomeConfigWorld::Write::throws}) {
        SCOPED_TRACE(int(write));
        world = FnbHomeConfigWorld{};
        start({C::atTable, C::report}, {C::atTable});
        world.write = write;
        bloc->add(OnItemPressed{fnbHomeConfigItems({C::report})[0]});
        bool handedOn = false;
        bloc->add(OnSaveComponents{true, [&](const auto&) { handedOn = true; }});
        homeTestDrain();
        EXPECT_TRUE(bloc->state().hasChanges());
        EXPECT_FALSE(handedOn);
        EXPECT_EQ(world.errors, 1);
        EXPECT_EQ(world.loadingClosed, 1);
        EXPECT_TRUE(world.accountCalls.isEmpty());
        EXPECT_TRUE(world.shopCalls.empty());
    }
}

TEST_F(FnbHomeConfigBlocTest, AServerThatRefusesIsShownAndTheDeviceKeepsTheLayout) {
    struct Case {
        const char* name;
        bool accountOk;
        bool shopThrows;
    };
    for (const Case& c : {Case{"account option refused", false, false},
                          Case{"shop options fail", true, true}}) {
        SCOPED_TRACE(c.name);
        world = FnbHomeConfigWorld{};
        start({C::atTable, C::report}, {C::atTable});
        world.accountOk = c.accountOk;
        world.shopThrows = c.shopThrows;
        bloc->add(OnItemPressed{fnbHomeConfigItems({C::report})[0]});
        bloc->add(OnSaveComponents{true, {}});
        homeTestDrain();
        EXPECT_EQ(world.stored, (QStringList{"atTable", "report"}));
        EXPECT_FALSE(bloc->state().hasChanges());
        EXPECT_EQ(world.serverFailures, 1);
        EXPECT_EQ(world.errors, 0);
    }
}

TEST_F(FnbHomeConfigBlocTest, APhoneSaveHandsOnWithoutMarkingSavedAndRegroupingKeepsThePins) {
    start({C::atTable, C::report}, {C::atTable});
    bloc->add(OnItemPressed{fnbHomeConfigItems({C::report})[0]});
    int handedOn = 0;
    bloc->add(OnSaveComponents{false, [&](const auto&) { ++handedOn; }});
    homeTestDrain();
    EXPECT_EQ(handedOn, 1);
    EXPECT_TRUE(bloc->state().hasChanges());

    world.all = fnbHomeConfigItems({C::setting});
    bloc->add(OnUpdateAllMapItems{});
    homeTestDrain();
    ASSERT_EQ(bloc->state().allMapItems.size(), 1u);
    EXPECT_EQ(homeTestComponents(bloc->state().allMapItems.begin()->second),
              std::vector<C>{C::setting});
    EXPECT_EQ(pinned(), (std::vector<C>{C::atTable, C::report}));
}

// The page over a real home state machine.
struct FnbHomeConfigPageTest : ::testing::Test {
    HomeTestWorld home;
    FnbHomeConfigWorld world;
    bool mobile = false;
    QStringList errors;
    int closes = 0;
    std::vector<C> opened;
    std::shared_ptr<HomeBloc> homeBloc;
    std::unique_ptr<FnbHomeConfigPage> page;

    void open(std::vector<C> all, std::vector<C> visible) {
        std::vector<ComponentItem> items = fnbHomeConfigItems(all);
        for (ComponentItem& i : items) {
            i.section = MenuSection{i.component == C::report ? QStringLiteral("b")
                                                             : QStringLiteral("a"),
                                    i.component == C::report ? 2 : 1,
                                    {},
                                    true};
        }
        std::vector<ComponentItem> pinnedItems;
        for (C c : visible) {
            for (const ComponentItem& i : items) {
                if (i.component == c) pinnedItems.push_back(i);
            }
        }
        homeBloc = std::make_shared<HomeBloc>(home.args(items, pinnedItems), home.environment());
        world.all = items;
        world.visible = pinnedItems;
        FnbHomeConfigPage::Hooks hooks;
        hooks.isMobile = [this] { return mobile; };
        hooks.openComponent = [this](QWidget*, const ComponentItem& i) { opened.push_back(i.component); };
        hooks.showError = [this](const QString& m) { errors << m; };
        hooks.close = [this](QWidget*) { ++closes; };
        page = std::make_unique<FnbHomeConfigPage>(world.environment(), hooks, homeBloc);
        page->resize(800, 900);
        homeTestDrain();
    }
    FnbHomeConfigTile::Badge badgeOf(C c) const { return page->sectionTile(c)->badge(); }
    int errorsShown() const { return world.errors; }
};

TEST_F(FnbHomeConfigPageTest, EditModeShowsBadgesAndTapsPinInsteadOfOpening) {
    open({C::atTable, C::atCounter, C::report}, {C::atTable});
    EXPECT_EQ(page->columns(), 6);
    page->tapTile(page->sectionTile(C::report)->item());
    homeTestDrain();
    EXPECT_EQ(opened, std::vector<C>{C::report});  // outside edit mode a tap opens the feature
    EXPECT_EQ(badgeOf(C::atTable), FnbHomeConfigTile::Badge::none);

    page->togglePanel();
    homeTestDrain();
    EXPECT_TRUE(page->bloc()->state().expanded);
    EXPECT_EQ(badgeOf(C::atTable), FnbHomeConfigTile::Badge::tick);
    EXPECT_EQ(badgeOf(C::report), FnbHomeConfigTile::Badge::add);
    EXPECT_EQ(page->pinnedWrap()->tiles().front()->badge(), FnbHomeConfigTile::Badge::remove);
    EXPECT_EQ(page->saveTile()->objectName(), QStringLiteral("save_button"));
    EXPECT_FALSE(page->saveTile()->isActive());

    // Unpinning from the panel turns the section's tick into an add badge.
    page->tapTile(page->pinnedWrap()->tiles().front()->item());
    homeTestDrain();
    EXPECT_EQ(badgeOf(C::atTable), FnbHomeConfigTile::Badge::add);
    EXPECT_TRUE(page->saveTile()->isActive());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FnbHomeConfigPageTest, SaveDoesNothingUnchangedRefusesEmptyAndHandsTheListToHome) {
    open({C::atTable, C::atCounter, C::report}, {C::atTable});
    page->togglePanel();
    homeTestDrain();
    page->tapSave();
    homeTestDrain();
    EXPECT_FALSE(world.stored.has_value());

    page->tapTile(page->sectionTile(C::atTable)->item());  // unpin the only one
    homeTestDrain();
    page->tapSave();
    homeTestDrain();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Vui lòng chọn ít nhất 1 tính năng")});
    EXPECT_FALSE(world.stored.has_value());

    page->tapTile(page->sectionTile(C::report)->item());
    page->tapTile(page->sectionTile(C::atCounter)->item());
    homeTestDrain();
    page->requestReorder(2, 0);  // the save tile: ignored
    page->requestReorder(1, 0);
    homeTestDrain();
    page->tapSave();
    homeTestDrain();
    EXPECT_EQ(world.stored, (QStringList{"atCounter", "report"}));
    EXPECT_EQ(homeTestComponents(homeBloc->state().visibleComponents),
              (std::vector<C>{C::atCounter, C::report}));
    EXPECT_FALSE(page->bloc()->state().expanded);
    EXPECT_FALSE(page->saveTile()->isActive());
    EXPECT_EQ(closes, 0);
}

TEST_F(FnbHomeConfigPageTest, APhoneClosesAfterASaveAndAFailedWriteKeepsHomeAsItWas) {
    mobile = true;
    open({C::atTable, C::report}, {C::atTable});
    EXPECT_EQ(page->columns(), 3);
    world.write = FnbHomeConfigWorld::Write::refused;
    page->togglePanel();
    homeTestDrain();
    page->tapTile(page->sectionTile(C::report)->item());
    homeTestDrain();
    page->tapSave();
    homeTestDrain();
    EXPECT_EQ(errorsShown(), 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(homeTestComponents(homeBloc->state().visibleComponents), std::vector<C>{C::atTable});

    world.write = FnbHomeConfigWorld::Write::ok;
    page->tapSave();
    homeTestDrain();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(homeTestComponents(homeBloc->state().visibleComponents),
              (std::vector<C>{C::atTable, C::report}));
}

TEST(FnbHomeConfigWrap, ADropTakesTheSlotUnderItOrTheNearest) {
    FnbHomeConfigWrap wrap(3, true);
    wrap.resize(320, 400);  // tiles 100 wide, 10 apart
    std::vector<FnbHomeConfigTile*> tiles;
    for (C c : {C::atTable, C::atCounter, C::report, C::setting}) {
        tiles.push_back(new FnbHomeConfigTile(fnbHomeConfigItems({c})[0],
                                              FnbHomeConfigTile::Badge::none));
    }
    wrap.setTiles(tiles, 1);
    EXPECT_EQ(wrap.tileWidth(), 100);
    EXPECT_EQ(wrap.heightForWidth(320), 2 * 96 + 10);
    EXPECT_EQ(wrap.slotAt({150, 40}), 1);
    EXPECT_EQ(wrap.slotAt({50, 150}), 3);
    EXPECT_EQ(wrap.slotAt({60, 300}), 3);  // below the last run: the nearest slot
}

}  // namespace
