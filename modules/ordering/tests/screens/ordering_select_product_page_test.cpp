#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "common/bloc/stream_utils.h"
#include "common/controls/buttons/c_button.h"
#include "common/enums/screen_enums.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/product_stock_feed.h"
#include "ordering/screens/ordering_order_detail_page.h"
#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering/screens/ordering_routes.h"
#include "ordering/screens/ordering_select_product_page.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "sync_wait.h"
#include "tests/order/ordering_order_fixture.h"
#include "tests/order/ordering_roads_fakes.h"
#include "tests/product/ordering_product_fakes.h"

namespace {

class SelectPageTestAccount : public UserAccount {
public:
    std::optional<QStringList> permissionKeys() const override {
        return QStringList{QStringLiteral("add_edit_order"), QStringLiteral("pay_invoice")};
    }
    std::optional<std::int64_t> businessAreas() const override { return 1; }
    bool sameAs(const UserAccount& other) const override {
        return other.permissionKeys() == permissionKeys();
    }
};

class OrderingSelectProductPageTest : public OrderingOrderTest {
protected:
    void SetUp() override {
        OrderingOrderTest::SetUp();
        UserManager::instance().setUser(std::make_shared<SelectPageTestAccount>());
        grid.catalogue->products = {gridProduct(1, 10, 20000), gridProduct(2, 10, 35000)};
        grid.categories = {gridCategory(10)};
        navigator.resize(400, 800);
        navigator.setRouteFactory([this](const RouteSettings& settings) -> QWidget* {
            opened.push_back(settings.name);
            if (settings.arguments.canConvert<OrderingPaymentRequest>())
                payment = settings.arguments.value<OrderingPaymentRequest>();
            return new QWidget;
        });
        navigator.openPage(new QWidget);  // the screen the page was opened from
        navigator.show();
    }
    void TearDown() override { UserManager::instance().clear(); }

    SharedBlocFuncs::MachineSources sources() {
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
        return sources;
    }
    void open(OrderingSelectProductArgs args, std::int64_t businessArea = 1) {
        args.onSaved = [this](bool fromPayment) { savedCalls.push_back(fromPayment); };
        OrderingAppBarEnvironment env;
        env.businessAreas = [businessArea]() -> std::optional<std::int64_t> { return businessArea; };
        page = new OrderingSelectProductPage(std::move(args), sources(), std::move(env),
                                             CartCustomerPages{});
        navigator.openPage(page);
        settle();
    }
    void settle() {
        orderingDrain();
        drainGridEvents();
        orderingDrain();
    }
    void addWithBadge(std::int64_t id) {
        SharedBlocFuncs::addItems(page->orderBloc(), page->productBloc(),
                                  {PickedProduct{orderingProduct(id), std::nullopt}});
        settle();
    }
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
    std::optional<OrderingPaymentRequest> payment;
    QPointer<OrderingSelectProductPage> page;
    std::vector<bool> savedCalls;
    int discardReleases = 0;
};

TEST_F(OrderingSelectProductPageTest, APaidCounterSaleStartsTheNextOrderButALaundryClosesThePage) {
    struct Case {
        const char* name;
        std::int64_t businessArea;
        bool staysOpen;
    } cases[] = {{"a restaurant counter", 1, true}, {"a laundry counter", 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        payment.reset();
        savedCalls.clear();
        open({}, c.businessArea);
        ASSERT_TRUE(page->orderBloc()->state().isInited);
        const QString first = page->orderBloc()->state().order().localId;
        addWithBadge(1);
        // A double tap on "Thanh toán" opens one checkout.
        page->actions()->rightButton()->click();
        page->actions()->rightButton()->click();
        settle();
        ASSERT_EQ(opened, std::vector<QString>{QString::fromLatin1(OrderingPaymentHandOver::kRoute)});
        ASSERT_TRUE(payment.has_value());
        payment->onSaved();
        navigator.pop();
        settle();
        orderingDrainAndDelete();
        EXPECT_EQ(!page.isNull(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_NE(page->orderBloc()->state().order().localId, first);
            EXPECT_TRUE(page->orderBloc()->state().order().orderItems.empty());
            EXPECT_TRUE(savedCalls.empty());
            navigator.removeRoute(Route::of(page));
            orderingDrainAndDelete();
        } else {
            EXPECT_EQ(savedCalls, std::vector<bool>{true});
        }
    }
}

TEST_F(OrderingSelectProductPageTest, TheLeaveCheckReleasesCodesAndAsksOnlyWithChanges) {
    open({});
    // Nothing changed: the page may go without a question.
    EXPECT_TRUE(syncWait(page->handleLeaveRequest()));
    EXPECT_EQ(discardReleases, 1);

    addWithBadge(2);
    ASSERT_FALSE(page->productBloc()->state().mapQuantity.empty());
    // Dismissed: the page and the order stay as they are.
    auto stayed = page->handleLeaveRequest();
    settle();
    ASSERT_NE(answer(QStringLiteral("Giữ lại")), nullptr);
    navigator.pop();
    settle();
    ASSERT_TRUE(stayed.isReady());
    EXPECT_FALSE(syncWait(std::move(stayed)));
    EXPECT_EQ(discardReleases, 1);
    EXPECT_EQ(page->orderBloc()->state().order().orderItems.items().size(), 1u);

    // "Không": codes released and the badges back to what the page found (none).
    auto left = page->handleLeaveRequest();
    settle();
    answer(QStringLiteral("Không"))->tap();
    settle();
    EXPECT_TRUE(syncWait(std::move(left)));
    settle();
    EXPECT_EQ(discardReleases, 2);
    EXPECT_EQ(page->productBloc()->state().mapQuantity, page->quantityBackup());
    EXPECT_TRUE(page->quantityBackup().empty());
}

TEST_F(OrderingSelectProductPageTest, KeepingTheChangesOfAStandaloneSaleOpensTheCartInItsPlace) {
    open({});
    addWithBadge(1);
    auto kept = page->handleLeaveRequest();
    settle();
    answer(QStringLiteral("Giữ lại"))->tap();
    settle();
    orderingDrainAndDelete();
    EXPECT_FALSE(syncWait(std::move(kept)));
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(OrderingRoutes::kOrderDetail)});
    EXPECT_EQ(navigator.currentRoute()->settings().name, QString::fromLatin1(OrderingRoutes::kOrderDetail));
}

TEST_F(OrderingSelectProductPageTest, ClosingThePageEndsOnlyItsOwnCustomerDisplaySubscription) {
    QObject elsewhere;
    int heardElsewhere = 0;
    StreamUtils::listen<QVariantMap>(StreamType::receiveProductFromSub, &elsewhere,
                                     [&](const QVariantMap&) { ++heardElsewhere; });
    open({});
    navigator.removeRoute(Route::of(page));
    orderingDrainAndDelete();
    ASSERT_TRUE(page.isNull());
    StreamUtils::addData(StreamType::receiveProductFromSub,
                         QVariantMap{{QStringLiteral("DATA"), QString()}});
    orderingDrain();
    EXPECT_EQ(heardElsewhere, 1);
}

// The order page lends its machines; the picking page hands the edit back and leaves them open.
TEST_F(OrderingSelectProductPageTest, OpenedFromTheOrderPageItEditsThatOrderAndHandsItBack) {
    Order atTable = orderingSavedOrder(QStringLiteral("S1"), {orderingSavedLine(QStringLiteral("S1"), QStringLiteral("A"), 1, 1)});
    atTable.status = 2;
    atTable.tableName = QStringLiteral("B4");
    world.store(atTable);
    std::optional<OrderingSelectProductArgs> lent;
    navigator.setRouteFactory([&](const RouteSettings& settings) -> QWidget* {
        opened.push_back(settings.name);
        if (!settings.arguments.canConvert<OrderingSelectProductArgs>()) return new QWidget;
        lent = settings.arguments.value<OrderingSelectProductArgs>();
        OrderingAppBarEnvironment env;
        page = new OrderingSelectProductPage(*lent, {}, env, CartCustomerPages{});
        return page;
    });
    OrderingOrderDetailArgs args;
    args.order = atTable;
    auto* lender = new OrderingOrderDetailPage(args, sources(), OrderingAppBarEnvironment{},
                                               CartCustomerPages{});
    QPointer<OrderingOrderDetailPage> owner(lender);
    navigator.openPage(lender);
    settle();
    lender->openSelectProduct();
    settle();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->isSubPage());
    EXPECT_EQ(page->orderBloc(), lender->orderBloc());

    addWithBadge(2);
    // "Xem đơn" hands the picks back: the page closes, the order page keeps the line.
    page->actions()->leftButton()->click();
    settle();
    orderingDrainAndDelete();
    EXPECT_TRUE(page.isNull());
    ASSERT_FALSE(owner.isNull());
    ASSERT_FALSE(lender->orderBloc()->isClosed());
    EXPECT_FALSE(lender->productBloc()->isClosed());
    EXPECT_EQ(lender->orderBloc()->state().order().orderItems.items().size(), 2u);
    EXPECT_TRUE(lender->orderBloc()->reflex().isWatching());
    EXPECT_FALSE(lender->pickingOpen());
}

}  // namespace
