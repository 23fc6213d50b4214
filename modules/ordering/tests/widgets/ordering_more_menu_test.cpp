#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/controls/navigation/navigator.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/widgets/ordering_more_menu.h"
#include "tests/order/ordering_order_fixture.h"
#include "widget_test_support.h"

namespace {

using Block = MoreMenuGate::Block;
using A = MoreMenuAction;

const std::set<Permission> kMoreMenuEveryRight = {
    Permission::addEditOrder,        Permission::editCancelOrderAfterPrintPayment,
    Permission::splitMergeMoveTable, Permission::printTemporaryBill,
    Permission::allowCancelAddedItems, Permission::reprintKitchenOrder};

std::set<Permission> moreMenuWithout(std::initializer_list<Permission> missing) {
    std::set<Permission> out = kMoreMenuEveryRight;
    for (Permission p : missing) out.erase(p);
    return out;
}

}  // namespace

TEST(OrderingMoreMenuRulesTest, EntriesFollowThePlaceTheRightsAndTheOrderStatus) {
    struct Case {
        const char* name;
        A action;
        bool counter = false;
        std::int64_t status = 1;
        bool hasChanges = false;
        std::set<Permission> rights = kMoreMenuEveryRight;
        bool codeEnabled = false;
        // Expected: hidden, or the block (with the refused right) and whether a code is asked.
        bool hidden = false;
        Block block = Block::none;
        std::optional<Permission> refused = std::nullopt;
        bool needsCode = false;
    };
    const Case cases[] = {
        {.name = "a counter order offers no move", .action = A::moveTable, .counter = true, .hidden = true},
        {.name = "a counter order offers no merge", .action = A::mergeTable, .counter = true, .hidden = true},
        {.name = "a counter order still splits", .action = A::splitOrder, .counter = true},
        {.name = "a table order moves", .action = A::moveTable},
        {.name = "move needs the edit right first", .action = A::moveTable, .rights = moreMenuWithout({Permission::addEditOrder, Permission::splitMergeMoveTable}),
         .block = Block::permission, .refused = Permission::addEditOrder},
        {.name = "an order waiting for payment needs the stronger edit right", .action = A::mergeTable, .status = 9,
         .rights = moreMenuWithout({Permission::editCancelOrderAfterPrintPayment}),
         .block = Block::permission, .refused = Permission::editCancelOrderAfterPrintPayment},
        {.name = "an order waiting for payment ignores the plain edit right", .action = A::splitOrder, .status = 9,
         .rights = moreMenuWithout({Permission::addEditOrder})},
        {.name = "unsaved changes stop a merge before its own right", .action = A::mergeTable, .hasChanges = true,
         .rights = moreMenuWithout({Permission::splitMergeMoveTable}), .block = Block::unsavedChanges},
        {.name = "split needs the table right", .action = A::splitOrder,
         .rights = moreMenuWithout({Permission::splitMergeMoveTable}), .block = Block::permission,
         .refused = Permission::splitMergeMoveTable},
        {.name = "return needs its right", .action = A::returnItem,
         .rights = moreMenuWithout({Permission::allowCancelAddedItems}), .block = Block::permission,
         .refused = Permission::allowCancelAddedItems},
        {.name = "return stops on unsaved changes", .action = A::returnItem, .hasChanges = true, .block = Block::unsavedChanges},
        {.name = "checking bill stops on unsaved changes", .action = A::printCheckingBill, .hasChanges = true,
         .block = Block::unsavedChanges},
        {.name = "checking bill needs no right", .action = A::printCheckingBill, .rights = {}},
        {.name = "provisional bill ignores unsaved changes", .action = A::printProvisional, .hasChanges = true},
        {.name = "provisional bill needs its right", .action = A::printProvisional,
         .rights = moreMenuWithout({Permission::printTemporaryBill}), .block = Block::permission,
         .refused = Permission::printTemporaryBill},
        {.name = "cancel ignores changes and rights", .action = A::cancelOrder, .hasChanges = true, .rights = {}},
        {.name = "ticket ignores changes and rights", .action = A::printTicket, .hasChanges = true, .rights = {}},
        {.name = "save only needs the edit right", .action = A::saveOnly, .hasChanges = true,
         .rights = moreMenuWithout({Permission::addEditOrder}), .block = Block::permission,
         .refused = Permission::addEditOrder},
        {.name = "kitchen reprint with its right", .action = A::printKitchen},
        {.name = "kitchen reprint stops on unsaved changes", .action = A::printKitchen, .hasChanges = true,
         .block = Block::unsavedChanges},
        {.name = "kitchen reprint without the right and without codes", .action = A::printKitchen,
         .rights = moreMenuWithout({Permission::reprintKitchenOrder}), .block = Block::notAuthorised},
        {.name = "kitchen reprint without the right asks for a code", .action = A::printKitchen,
         .rights = moreMenuWithout({Permission::reprintKitchenOrder}), .codeEnabled = true,
         .needsCode = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = OrderingMoreMenuRules::shown(OrderingMoreMenuRules::all(), c.counter);
        const bool listed = std::find(shown.begin(), shown.end(), c.action) != shown.end();
        EXPECT_EQ(listed, !c.hidden);
        if (c.hidden) continue;
        MoreMenuFacts facts;
        facts.status = c.status;
        facts.hasChanges = c.hasChanges;
        facts.kitchenCodeEnabled = c.codeEnabled;
        facts.granted = [rights = c.rights](Permission p) { return rights.count(p) > 0; };
        const MoreMenuGate gate = OrderingMoreMenuRules::gate(c.action, facts);
        EXPECT_EQ(gate.block, c.block);
        EXPECT_EQ(gate.permission, c.refused);
        EXPECT_EQ(gate.needsCode, c.needsCode);
    }
}

class OrderingMoreMenuTest : public OrderingOrderTest {
protected:
    void SetUp() override {
        OrderingOrderTest::SetUp();
        navigator.resize(1280, 720);
        navigator.setRouteFactory([this](const RouteSettings& settings) -> QWidget* {
            opened.push_back(settings.name);
            if (settings.arguments.canConvert<OdrSelectTableArgs>())
                pickerArgs = settings.arguments.value<OdrSelectTableArgs>();
            return new QWidget;
        });
        screen = new QWidget;
        navigator.openPage(screen);
        navigator.show();
        orderingDrain();
    }

    OrderingMoreMenu* openMenu(bool counter) {
        OrderingMoreMenu::Settings settings;
        settings.isCounterOrder = counter;
        settings.granted = [](Permission) { return true; };
        settings.showToastError = [this](const QString& text) { toasts.push_back(text); };
        settings.pages = pages;  // one guard across sheets, as the action bar keeps it
        OrderingMoreMenu::open(screen, bloc.get(), std::move(settings));
        orderingDrain();
        return screen->window()->findChild<OrderingMoreMenu*>();
    }

    Navigator navigator;
    RoutePushGuard pages;
    QWidget* screen = nullptr;
    std::vector<QString> opened;
    std::vector<QString> toasts;
    std::optional<OdrSelectTableArgs> pickerArgs;
};

TEST_F(OrderingMoreMenuTest, ATableOrderPicksTheTargetTableOnceAndUnsavedLinesStopIt) {
    Table b4;
    b4.tableId = 4;
    b4.name = QStringLiteral("B4");
    world.tables[4] = b4;  // the order machine takes the table from the store
    OnInitOrderingOrder init;
    init.tableId = 4;
    init.tableName = QStringLiteral("B4");
    start(std::move(init));

    OrderingMoreMenu* menu = openMenu(/*counter=*/false);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->entry(A::moveTable), nullptr);
    widget_test::screenshot(&navigator, "ordering_more_menu_table");

    QPointer<OrderingMoreMenu> sheet(menu);
    menu->tap(A::moveTable);
    orderingDrainAndDelete();
    ASSERT_TRUE(sheet.isNull());
    EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(OrderingMoreMenu::kSelectTableRoute)});
    ASSERT_TRUE(pickerArgs.has_value());
    EXPECT_FALSE(pickerArgs->isMerge);
    EXPECT_EQ(pickerArgs->excludedTableId, std::optional<std::int64_t>(4));
    EXPECT_TRUE(pickerArgs->onSelectTable != nullptr);

    // The picker is still open: a second sheet's move opens no second picker.
    menu = openMenu(false);
    ASSERT_NE(menu, nullptr);
    menu->tap(A::moveTable);
    orderingDrain();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(OrderingMoreMenuTest, ACounterSheetHidesTableEntriesAndUnsavedLinesKeepItOpen) {
    start();
    bloc->add(OnAddOrderItem{{PickedProduct{orderingProduct(1), std::nullopt}}, {}});
    orderingDrain();
    ASSERT_TRUE(bloc->checkOrderHasChanges());

    OrderingMoreMenu* menu = openMenu(/*counter=*/true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entry(A::moveTable), nullptr);
    EXPECT_EQ(menu->entry(A::mergeTable), nullptr);
    ASSERT_NE(menu->entry(A::splitOrder), nullptr);

    QPointer<OrderingMoreMenu> sheet(menu);
    menu->tap(A::splitOrder);
    orderingDrainAndDelete();
    EXPECT_FALSE(sheet.isNull());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(toasts, std::vector<QString>{QStringLiteral("Vui lòng lưu đơn hàng trước khi thực hiện thao tác!")});
}
