#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "common/bloc/stream_utils.h"
#include "common/enums/screen_enums.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_stock_feed.h"
#include "ordering/screens/ordering_page_tablet.h"
#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "ordering/widgets/ordering_order_items.h"
#include "tests/order/ordering_order_fixture.h"
#include "tests/product/ordering_product_fakes.h"
#include "widget_test_support.h"

namespace {

class TabletTestAccount : public UserAccount {
public:
    explicit TabletTestAccount(QStringList keys, std::int64_t area = 1)
        : keys_(std::move(keys)), area_(area) {}
    std::optional<QStringList> permissionKeys() const override { return keys_; }
    std::optional<std::int64_t> businessAreas() const override { return area_; }
    bool sameAs(const UserAccount& other) const override {
        return other.permissionKeys() == keys_ && other.businessAreas() == area_;
    }

private:
    QStringList keys_;
    std::int64_t area_;
};

class OrderingPageTabletTest : public OrderingOrderTest {
protected:
    void SetUp() override {
        OrderingOrderTest::SetUp();
        UserManager::instance().setUser(std::make_shared<TabletTestAccount>(
            QStringList{QStringLiteral("add_edit_order"), QStringLiteral("pay_invoice"),
                        QStringLiteral("allow_cancel_added_items")}));
        grid.catalogue->products = {gridProduct(1, 10, 20000), gridProduct(2, 10, 35000)};
        grid.categories = {gridCategory(10)};
        navigator.resize(1280, 720);
        navigator.setRouteFactory([this](const RouteSettings& settings) -> QWidget* {
            opened.push_back(settings.name);
            return new QWidget;
        });
        SharedBlocFuncs::MachineSources sources;
        sources.order = world.environment(&box);
        sources.products = grid.environment();
        sources.stock = StockWatchHub::create(
            [](const std::vector<std::int64_t>&) { return ProductStockFeed::Records{}; });
        page = new OrderingPageTablet(OrderingPageTabletArgs::counter(), std::move(sources));
        navigator.openPage(page);
        navigator.show();
        settle();
    }
    void TearDown() override { UserManager::instance().clear(); }

    void settle() {
        orderingDrain();
        drainGridEvents();
        orderingDrain();
    }
    void addProduct(std::int64_t id) {
        page->orderBloc()->add(OnAddOrderItem{{PickedProduct{orderingProduct(id), std::nullopt}}, {}});
        settle();
    }
    std::size_t lineCount() const {
        return page->orderBloc()->state().order().orderItems.size();
    }

    GridWorld grid;
    Navigator navigator;
    std::vector<QString> opened;
    OrderingPageTablet* page = nullptr;
};

TEST_F(OrderingPageTabletTest, TheCounterScreenShowsGridLinesAndActionBarAndPaysOnce) {
    ASSERT_TRUE(page->orderBloc()->state().isInited);
    EXPECT_FALSE(page->actions()->rightButton()->isEnabled());

    addProduct(1);
    addProduct(2);
    EXPECT_EQ(lineCount(), 2u);
    EXPECT_EQ(page->items()->rowCount(), 2);
    // The stock machine counts what the order holds.
    EXPECT_EQ(page->stockCubit()->getSelectedQuantity(1), 1.0);
    ASSERT_TRUE(page->actions()->rightButton()->isEnabled());
    EXPECT_EQ(page->actions()->rightButton()->text(), QStringLiteral("Thanh toán"));
    widget_test::screenshot(&navigator, "ordering_counter_two_lines");

    // A double tap on "Thanh toán" opens one checkout.
    page->actions()->rightButton()->click();
    page->actions()->rightButton()->click();
    settle();
    EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(OrderingPaymentHandOver::kRoute)});
    EXPECT_TRUE(page->paymentOpen());

    // Back from the checkout: the next tap opens it again.
    navigator.pop();
    ASSERT_TRUE(widget_test::spinUntil([&] { return !page->paymentOpen(); }));
    settle();
    page->actions()->rightButton()->click();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(OrderingPageTabletTest, AFinishedDataSyncKeepsLinesNotYetSaved) {
    // Nothing unsaved: the screen starts afresh on the order it was opened with (a new one).
    const QString first = page->orderBloc()->state().order().localId;
    ASSERT_FALSE(page->orderBloc()->checkOrderHasChanges());
    const int made = world.nextId;
    StreamUtils::addData<bool>(StreamType::syncDataSuccess, true);
    settle();
    EXPECT_GT(world.nextId, made);
    EXPECT_TRUE(widget_test::spinUntil(
        [&] { return page->orderBloc()->state().order().localId != first; }));
    ASSERT_TRUE(page->orderBloc()->state().isInited);
    const QString second = page->orderBloc()->state().order().localId;

    // With a line not yet saved the order stays as it is.
    addProduct(1);
    ASSERT_EQ(lineCount(), 1u);
    StreamUtils::addData<bool>(StreamType::syncDataSuccess, true);
    settle();
    EXPECT_EQ(lineCount(), 1u);
    EXPECT_EQ(page->orderBloc()->state().order().localId, second);
}

TEST_F(OrderingPageTabletTest, DeletingAnUnsavedLineLowersItsBadge) {
    page->productBloc()->add(OnAdjustProductQuantity::one(1, 1));
    addProduct(1);
    ASSERT_EQ(page->productBloc()->state().mapQuantity.at(1), 1);
    const OrderItem line = page->orderBloc()->state().order().orderItems.items().front();
    page->items()->deleteLine(line);
    settle();
    EXPECT_EQ(lineCount(), 0u);
    const auto& badges = page->productBloc()->state().mapQuantity;
    EXPECT_TRUE(!badges.count(1) || badges.at(1) == 0);
}

TEST_F(OrderingPageTabletTest, SaveButtonsFollowKitchenPrintingLaundryAndChanges) {
    struct Case {
        const char* name;
        QString printOption;
        bool laundry;
        QString label;
        std::optional<TypePrint> kind;
    };
    const Case cases[] = {
        {"kitchen printing on", R"({"enable_print_kitchen":1})", false, QStringLiteral("Báo bếp"),
         TypePrint::kitchen},
        {"kitchen printing off", R"({"enable_print_kitchen":0})", false, QStringLiteral("Lưu"),
         std::nullopt},
        {"a laundry shop", R"({"enable_print_kitchen":1})", true, QStringLiteral("Lưu"),
         TypePrint::laundryTicket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderingOrderState state = page->orderBloc()->state();
        ShopOptions options;
        options.printOption = c.printOption;
        state.shopOptions = options;
        const OrderingActionsLook look = OrderingActionsLook::of(state, true, false, c.laundry);
        EXPECT_EQ(look.saveLabel, c.label);
        EXPECT_EQ(look.printKind, c.kind);
    }

    // A save button on an order without changes tells so and saves nothing.
    std::vector<std::optional<TypePrint>> saves;
    OrderingOrderActions::Settings settings;
    settings.leftAction = LeftButtonAction::save;
    settings.showSaveIcon = true;
    settings.onSave = [&](std::optional<TypePrint> kind) { saves.push_back(kind); };
    settings.showToastError = [&](const QString& text) { world.toasts.push_back(text); };
    settings.isLaundry = [] { return false; };
    Order stored = orderingSavedOrder(QStringLiteral("O-9"), {orderingSavedLine(
                                                                 QStringLiteral("O-9"),
                                                                 QStringLiteral("L-1"), 1, 1)});
    world.store(stored);
    start(OnInitOrderingOrder{stored});
    OrderingOrderActions bar(bloc.get(), settings);
    bar.leftButton()->click();
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Đơn hàng không có thay đổi"));
    // The top-row save icon saves without that check.
    bar.saveIcon()->click();
    EXPECT_EQ(saves.size(), 1u);
}

}  // namespace
