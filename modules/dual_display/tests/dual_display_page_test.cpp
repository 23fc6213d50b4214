#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/clock.h"
#include "data/entities/order/order.h"
#include "dual_display/dual_display_page.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_counter.h"
#include "ordering/product/product_stock_feed.h"
#include "src/dual_display_views.h"
#include "widget_test_support.h"

namespace display_page_test {

using namespace dual_display_page;

Category pageCategory(std::int64_t id, const char* name) {
    Category c;
    c.id = id;
    c.categoryName = QString::fromUtf8(name);
    return c;
}

Product pageProduct(std::int64_t id, double price) {
    Product p;
    p.productId = id;
    p.productName = QStringLiteral("Trà %1").arg(id);
    p.price = price;
    return p;
}

Json pageOrder(const char* localId, double quantity) {
    Order order(QString::fromLatin1(localId), 1);
    OrderItem line;
    line.number = quantity;
    line.price = 20000;
    line.grandTotal = 20000 * quantity;
    order.orderItems.set({line});
    return order.toShortMap();
}

// A display page with a catalogue of two categories and a clock the test moves.
class DisplayPageTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride useClock{clock};
    int readyReports = 0;
    std::vector<QString> picks;
    std::vector<const CommissionDetail*> pricedWith;
    std::unique_ptr<DualDisplayPage> page;

    void SetUp() override {
        DualDisplayPage::Options options;
        DualDisplayBlocEnvironment env;
        env.loadCategories = [] { return std::vector<Category>{pageCategory(1, "Trà"), pageCategory(2, "Bánh")}; };
        env.loadProducts = [](std::int64_t category) {
            return std::vector<Product>{pageProduct(category * 10, 20000), pageProduct(category * 10 + 1, 30000)};
        };
        env.applyPricing = [this](const CommissionDetail* policy, const std::vector<Product>& products) {
            pricedWith.push_back(policy);
            std::vector<Product> out = products;
            for (Product& p : out) p.price /= 2;
            return out;
        };
        options.environment = env;
        options.stockFeed = StockWatchHub::create([](const auto&) { return ProductStockFeed::Records{}; });
        options.reportReady = [this] { ++readyReports; };
        options.sendPick = [this](const QString& text) { picks.push_back(text); };
        options.shopName = [] { return QString(); };
        options.installHandler = false;
        page = std::make_unique<DualDisplayPage>(options);
        page->resize(1280, 800);
    }

    // Lets the state machine handle what was added, then draws the next frame.
    void settle() {
        widget_test::spinUntil([&] { return !page->bloc()->isProcessing(); });
        widget_test::spin();
        clock.advance(DualDisplayPage::kFrameInterval);
        widget_test::spin();
    }
    void init(bool picking) {
        Json config = {{"select_product_second_screen", picking}, {"greeting", "Xin chào"}};
        page->handleAction(QStringLiteral("onInitDualDisplayPage"), config);
        settle();
    }
    const DualDisplayState& state() const { return page->bloc()->state(); }
};

TEST_F(DisplayPageTest, StartsOnTheBuiltInScreenSaverAndReportsReadyOnceAfterItsSettingsFrame) {
    EXPECT_TRUE(state().isInit);
    ASSERT_NE(qobject_cast<ScreenSaver*>(page->body()), nullptr);
    EXPECT_EQ(static_cast<ScreenSaver*>(page->body())->shownText(), "Zentil");
    init(false);
    EXPECT_FALSE(state().isInit);
    EXPECT_EQ(static_cast<ScreenSaver*>(page->body())->shownText(), "Zentil\nXin chào");
    widget_test::spinUntil([&] { return readyReports > 0; });
    settle();
    EXPECT_EQ(readyReports, 1);
}

TEST_F(DisplayPageTest, ABurstOfOrderChangesIsDrawnOnceInTheNextFrame) {
    init(false);
    page->handleAction(QStringLiteral("onChangeDualMode"), {{"mode", "ordering"}, {"order", pageOrder("A", 1)}});
    settle();
    ASSERT_NE(qobject_cast<DualDisplayQrOrImage*>(page->body()), nullptr);
    const int frames = page->frames();
    const int redraws = page->orderRedraws();
    for (int i = 1; i <= 50; ++i) {
        page->handleAction(QStringLiteral("onUpdateOrder"), {{"order", pageOrder("A", i)}});
    }
    settle();
    EXPECT_EQ(page->frames(), frames + 1);
    EXPECT_EQ(page->orderRedraws(), redraws + 1);
    EXPECT_EQ(state().getTotalQuantity(), 50);
    EXPECT_TRUE(static_cast<DualDisplayQrOrImage*>(page->body())->preview()->totalText().startsWith("50|"));
}

TEST_F(DisplayPageTest, TheQrCountdownKeepsItsDeadlineAcrossRedrawsUntilNewQrData) {
    init(false);
    page->handleAction(QStringLiteral("onChangeQrData"), {{"qrData", {{"qrData", "000201"}, {"amount", 50000}}}});
    settle();
    EXPECT_EQ(state().dualDisplayMode, DualDisplayMode::payment);
    auto* body = qobject_cast<DualDisplayQrOrImage*>(page->body());
    ASSERT_NE(body, nullptr);
    const qint64 deadline = qobject_cast<QrPayment*>(body->area())->deadlineMs();

    clock.advance(std::chrono::seconds(55));
    // The payment screen sends the mode again on each change of the order: the panel is redrawn.
    page->handleAction(QStringLiteral("onChangeDualMode"), {{"mode", "payment"}, {"order", pageOrder("A", 2)}});
    settle();
    body = qobject_cast<DualDisplayQrOrImage*>(page->body());
    auto* panel = qobject_cast<QrPayment*>(body->area());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->deadlineMs(), deadline);
    EXPECT_EQ(panel->countdownText(), QrPayment::countdownLine(deadline - clock.nowMs()));
    EXPECT_TRUE(panel->countdownText().contains(QStringLiteral("4 phút")));

    // The countdown ends: the time-out text stays until new QR data comes.
    clock.advance(std::chrono::minutes(5));
    settle();
    EXPECT_TRUE(state().isQRTimeout);
    page->handleAction(QStringLiteral("onChangeQrData"), {{"qrData", {{"qrData", "000202"}}}});
    settle();
    EXPECT_FALSE(state().isQRTimeout);
    EXPECT_GT(*state().qrDeadlineMs, deadline);
}

TEST(QrCountdownTest, MinutesShowOnlyWhenOneIsWhole) {
    EXPECT_EQ(QrPayment::countdownLine((4 * 60 + 5) * 1000), "Đơn hàng có hiệu lực trong 4 phút 5 giây.");
    EXPECT_EQ(QrPayment::countdownLine(40 * 1000), "Đơn hàng có hiệu lực trong 40 giây.");
    EXPECT_EQ(QrPayment::countdownLine(-10), "Đơn hàng có hiệu lực trong 0 giây.");
}

TEST_F(DisplayPageTest, ModesQrDataAndOutcomesFollowTheirRules) {
    init(false);
    page->handleAction(QStringLiteral("onChangeQrData"), {{"qrData", {{"qrData", "x"}}}});
    settle();
    page->handleAction(QStringLiteral("onChangeDualMode"), {{"mode", "payment"}, {"order", nullptr}});
    settle();
    EXPECT_TRUE(state().qrData.has_value()) << "payment keeps the QR code";
    page->handleAction(QStringLiteral("onChangeQrData"), {{"qrData", nullptr}});
    settle();
    EXPECT_EQ(state().dualDisplayMode, DualDisplayMode::payment);
    EXPECT_EQ(qobject_cast<DualDisplayQrOrImage*>(page->body())->area()->objectName(), "DualDisplayOrderImage");

    page->handleAction(QStringLiteral("onChangeQrData"), {{"qrData", {{"qrData", "y"}}}});
    page->handleAction(QStringLiteral("onChangeDualMode"), {{"mode", "ordering"}, {"order", nullptr}});
    settle();
    EXPECT_FALSE(state().qrData.has_value()) << "ordering drops the QR code";

    page->handleAction(QStringLiteral("onChangePaymentPrepaidCardState"), {{"paymentState", "fail"}, {"message", "Thẻ bị khóa"}});
    settle();
    EXPECT_EQ(state().paymentState, DualDisplayPaymentState::fail);
    EXPECT_EQ(qobject_cast<DualDisplayQrOrImage*>(page->body())->area()->objectName(), "DualDisplayPaymentOutcome");
    clock.advance(kOutcomeShownFor);
    settle();
    EXPECT_EQ(state().paymentState, DualDisplayPaymentState::process);
    EXPECT_TRUE(state().message.isEmpty());

    const DualDisplayState before = state();
    EXPECT_THROW(page->handleAction(QStringLiteral("onChangeDualMode"), {{"mode", "cinema"}}), std::invalid_argument);
    settle();
    EXPECT_EQ(state(), before);
}

TEST_F(DisplayPageTest, PickingLoadsTheTabsProductsRepricesThemAndSendsTheDefaultSetup) {
    init(true);
    page->handleAction(QStringLiteral("onChangeDualMode"), {{"mode", "ordering"}, {"order", nullptr}});
    settle();
    ASSERT_NE(qobject_cast<DualDisplayOrdering*>(page->body()), nullptr);
    ASSERT_EQ(state().products->size(), 2u);
    EXPECT_EQ((*state().products)[0].productId, 10);

    page->bloc()->add(OnChangeCategoryTab{1});
    settle();
    EXPECT_EQ((*state().products)[0].productId, 20);
    EXPECT_TRUE(pricedWith.empty()) << "no price list: stored prices";

    page->handleAction(QStringLiteral("onChangeCommission"), {{"commission", {{"commisision_master_id", 3}}}});
    settle();
    ASSERT_EQ(pricedWith.size(), 1u);
    EXPECT_EQ((*state().products)[0].price, 10000);

    page->pickProduct((*state().products)[0]);
    ASSERT_EQ(picks.size(), 1u);
    const Json sent = Json::parse(picks[0].toStdString());
    ASSERT_TRUE(sent.is_array());
    EXPECT_EQ(sent.size(), 1u);

    Product noId = pageProduct(0, 1);
    noId.productId.reset();
    page->pickProduct(noId);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(DisplayPageTest, TheScreenSaverEmptiesTheProductCounter) {
    init(false);
    Order order(QStringLiteral("A"), 1);
    OrderItem line;
    line.productId = 10;
    line.number = 2;
    order.orderItems.set({line});
    page->handleAction(QStringLiteral("onUpdateOrder"), {{"order", order.toShortMap()}});
    EXPECT_FALSE(page->productCounter().map().empty());
    page->handleAction(QStringLiteral("onChangeDualMode"), {{"mode", "screenSaver"}, {"order", nullptr}});
    EXPECT_TRUE(page->productCounter().map().empty());
}

TEST(CardStockTest, AvailabilityStockTextAndTapFollowStockOrderAndOverselling) {
    struct Case {
        const char* name;
        CardStock stock;
        bool available;
        QString text;
        CardStock::Tap tap;
    };
    const Case cases[] = {
        {"not tracked", {std::nullopt, std::nullopt, false}, true, "", CardStock::Tap::pick},
        {"overselling with nothing left", {0, std::nullopt, true}, true, "", CardStock::Tap::pick},
        {"all taken by the order", {2, 2, false}, true, "Còn: 0", CardStock::Tap::notEnough},
        {"sold out", {0, std::nullopt, false}, false, "", CardStock::Tap::ignore},
        {"some left", {5, 1, false}, true, "Còn: 4", CardStock::Tap::pick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.stock.available(), c.available);
        EXPECT_EQ(c.stock.stockText(), c.text);
        EXPECT_EQ(c.stock.tap(), c.tap);
    }
}

TEST(DisplayStockTest, AnIngredientWithoutAQuantityPerUnitNeverDividesTheStock) {
    std::map<std::int64_t, std::vector<ProductStock>> records;
    records[2] = {ProductStock(QStringLiteral("W1"), 2, 10, 0, false)};
    records[3] = {ProductStock(QStringLiteral("W1"), 3, 3, 0, false)};
    records[4] = {ProductStock(QStringLiteral("W1"), 4, 7, 0, false)};
    auto hub = StockWatchHub::create([&](const auto& ids) {
        ProductStockFeed::Records out;
        for (std::int64_t id : ids) {
            if (auto it = records.find(id); it != records.end()) out[id] = it->second;
        }
        return out;
    });
    Product dish;
    dish.productId = 1;
    dish.productMaterial = QStringLiteral(
        R"([{"product_id": 2, "quantity": 2}, {"product_id": 3, "quantity": 1}, {"product_id": 4, "quantity": 0}])");
    OrderingStockCubit cubit(hub, std::make_shared<ProductCounter>(),
                             [&](const std::vector<std::int64_t>&) { return std::vector<Product>{dish}; });
    cubit.observeProducts({1, 2, 3, 4});
    widget_test::spin();
    const std::optional<double> stock = cubit.getStockQuantity(1);
    ASSERT_TRUE(stock);
    EXPECT_EQ(*stock, 3);
}

}  // namespace display_page_test
