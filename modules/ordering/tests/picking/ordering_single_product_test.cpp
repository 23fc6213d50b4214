#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "common/clock.h"
#include "common/completer.h"
#include "data/entities/order/order_item.h"
#include "../order/ordering_order_fixture.h"
#include "ordering/picking/ordering_single_product_bloc.h"
#include "ordering/picking/ordering_single_product_page.h"

namespace {

using Ev = OrderingSingleProductEvent;

void singleDrain() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

Product singleFuel(std::int64_t id, double unitPrice) {
    Product product = Product::create();
    product.productId = id;
    product.productName = QStringLiteral("Xăng %1").arg(id);
    product.productType = 1;
    product.price = unitPrice;
    product.productPrice = unitPrice;
    UnitProduct litre(3, id);
    litre.unitName = QStringLiteral("lít");
    litre.price = unitPrice;
    litre.unitExchange = 1;
    litre.sellFlg = 1;
    product.unitId = 3;
    product.units.set({litre});
    return product;
}

// A signed-in shop without taxes, a catalogue of two fuels, and a checkout that stays open
// until the test closes it.
class SingleProductTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    OrderingSingleProductEnvironment environment() {
        OrderingSingleProductEnvironment env;
        env.loadProducts = [this] { return catalogue; };
        env.denominations = [this] { return denominations; };
        // The order tests' signed-in shop and money settings.
        const OrderingOrderEnvironment shop = world.environment(nullptr);
        env.session = shop.session;
        env.moneyContext = shop.moneyContext;
        env.checkPermission = [this](Permission p) { return !denied.count(p); };
        env.openCheckout = [this](Order order, std::optional<OrderCustomer>,
                                  std::function<void()> onSuccess) -> QCoro::Task<void> {
            checkouts.push_back(order);
            paid = onSuccess;
            co_await checkoutClosed.future();
        };
        return env;
    }

    OrderingSingleProductBloc& start() {
        bloc = std::make_unique<OrderingSingleProductBloc>(environment());
        bloc->add(Ev::OnInitOrderingSingleProduct{});
        singleDrain();
        return *bloc;
    }
    void select(const Product& product) {
        bloc->add(Ev::OnSelectProduct{product, std::nullopt});
        singleDrain();
    }
    double quantity() const { return bloc->state().getTotalQuantity(); }

    ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(8, 0))};
    ScopedClockOverride useClock{clock};
    std::vector<Product> catalogue{singleFuel(1, 25000), singleFuel(2, 0)};
    std::vector<double> denominations;
    std::set<Permission> denied;
    std::vector<Order> checkouts;
    std::function<void()> paid;
    Completer<void> checkoutClosed;
    OrderingWorld world;
    std::unique_ptr<OrderingSingleProductBloc> bloc;
};

}  // namespace

TEST_F(SingleProductTest, AFreshSaleSellsByAmountWithTheCurrencysDenominationsLargestFirst) {
    denominations = {1000, 50000, 10000};
    start();
    EXPECT_FALSE(bloc->state().isInit);
    EXPECT_FALSE(bloc->state().byUnit);
    EXPECT_EQ(bloc->state().amount, (std::vector<double>{50000, 10000, 1000}));
    EXPECT_EQ(bloc->state().products.size(), 2u);

    denominations.clear();
    start();
    EXPECT_EQ(bloc->state().amount, OrderingSingleProductState::defaultAmounts());
}

TEST_F(SingleProductTest, QuickStepTapsByAmountAllCount) {
    start();
    select(catalogue[0]);
    EXPECT_DOUBLE_EQ(quantity(), 1);
    EXPECT_DOUBLE_EQ(bloc->state().getTotalAmount(), 25000);
    // Two taps before the first is handled: each adds to what the one before left.
    bloc->add(Ev::OnUpdateQuantityOrAmount{50000, true});
    bloc->add(Ev::OnUpdateQuantityOrAmount{50000, true});
    singleDrain();
    EXPECT_DOUBLE_EQ(quantity(), 5);
    EXPECT_DOUBLE_EQ(bloc->state().getTotalAmount(), 125000);
}

TEST_F(SingleProductTest, StepsKeypadAndClearByQuantity) {
    start();
    select(catalogue[0]);
    bloc->add(Ev::OnChangeSaleType{});
    bloc->add(Ev::OnUpdateQuantityOrAmount{3, true});
    bloc->add(Ev::OnUpdateQuantityOrAmount{5, true});
    singleDrain();
    EXPECT_DOUBLE_EQ(quantity(), 9);

    bloc->setTypedText(QStringLiteral("2"));
    singleDrain();
    EXPECT_DOUBLE_EQ(quantity(), 2);

    bloc->add(Ev::OnUpdateQuantityOrAmount{0, false});
    singleDrain();
    EXPECT_DOUBLE_EQ(quantity(), 0);
    EXPECT_TRUE(bloc->typedText().isEmpty());

    // Switching the sale type keeps the quantity.
    bloc->add(Ev::OnUpdateQuantityOrAmount{7, true});
    bloc->add(Ev::OnChangeSaleType{});
    singleDrain();
    EXPECT_DOUBLE_EQ(quantity(), 7);
    EXPECT_FALSE(bloc->state().byUnit);
}

TEST_F(SingleProductTest, NothingChangesWithoutAProductOrWithoutAPriceToDivideBy) {
    start();
    bloc->setTypedText(QStringLiteral("20000"));
    singleDrain();
    EXPECT_DOUBLE_EQ(quantity(), 0);
    EXPECT_FALSE(bloc->state().currentUnit);

    select(catalogue[1]);  // no price: an amount makes no quantity
    const int version = bloc->state().orderState.version;
    bloc->add(Ev::OnUpdateQuantityOrAmount{50000, true});
    singleDrain();
    EXPECT_EQ(bloc->state().orderState.version, version);
    EXPECT_DOUBLE_EQ(quantity(), 1);
}

TEST_F(SingleProductTest, ADoubleTapOnPayOpensOneCheckout) {
    start();
    select(catalogue[0]);
    bloc->navigateToPayment();
    bloc->navigateToPayment();
    EXPECT_EQ(checkouts.size(), 1u);

    // Paying starts the next sale; the closed checkout lets the next one open.
    paid();
    checkoutClosed.complete();
    singleDrain();
    EXPECT_FALSE(bloc->paying());
    EXPECT_FALSE(bloc->state().currentUnit);
    EXPECT_DOUBLE_EQ(quantity(), 0);
    EXPECT_NE(bloc->state().order().localId, checkouts[0].localId);
}

TEST_F(SingleProductTest, PayIsRefusedWithoutThePermissionOrAnythingToSell) {
    start();
    bloc->navigateToPayment();
    EXPECT_TRUE(checkouts.empty());
    select(catalogue[0]);
    denied = {Permission::payInvoice};
    bloc->navigateToPayment();
    EXPECT_TRUE(checkouts.empty());
}

TEST_F(SingleProductTest, PaymentSuccessClearsTheSaleButKeepsTheProducts) {
    start();
    select(catalogue[0]);
    bloc->add(Ev::OnChangeSaleType{});
    Table pump;
    pump.tableId = 4;
    pump.name = QStringLiteral("Trụ 4");
    bloc->add(Ev::OnChangeTable{pump});
    bloc->add(Ev::OnChangeCustomer{OrderCustomer{.id = 9, .name = QStringLiteral("Anh Nam")}});
    bloc->setTypedText(QStringLiteral("3"));
    singleDrain();
    EXPECT_EQ(bloc->state().order().tableId, 4);
    EXPECT_EQ(bloc->state().order().customerName, QStringLiteral("Anh Nam"));

    bloc->add(Ev::OnPaymentSuccess{});
    singleDrain();
    const OrderingSingleProductState& s = bloc->state();
    EXPECT_FALSE(s.customer);
    EXPECT_FALSE(s.table);
    EXPECT_FALSE(s.byUnit);
    EXPECT_FALSE(s.order().tableId);
    EXPECT_TRUE(bloc->typedText().isEmpty());
    EXPECT_EQ(s.products.size(), 2u);
}

TEST(SingleItemsLayoutTest, ButtonsShareTwoRows) {
    struct Case {
        int count;
        std::vector<int> rows;
        bool scrolls;
    };
    const Case cases[] = {{0, {}, false},     {3, {3}, false},     {4, {4}, false},
                          {5, {4, 1}, false}, {7, {4, 3}, false},  {8, {4, 4}, true},
                          {9, {5, 4}, true},  {20, {10, 10}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const OrderingSingleItemsLayout layout = OrderingSingleItemsLayout::forCount(c.count);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.scrolls, c.scrolls);
    }
}
