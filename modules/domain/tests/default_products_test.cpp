#include "domain/product_use_case.h"

#include "common/clock.h"
#include "common/enums/small_enums.h"
#include "data/app_database.h"
#include "data/catalogue/product_local.h"
#include "data/catalogue/product_remote.h"
#include "data/catalogue/product_repository.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/shop/shop_options.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "domain/order_engine/order_item_setup.h"
#include "network/rest_api_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Product defaultProductsProduct(std::int64_t id, const char* name, std::int64_t topup = 0) {
    Product product;
    product.productId = id;
    product.productName = QString::fromUtf8(name);
    product.topupFlg = topup;
    return product;
}

// A menu of the new form whose default products name the given ids (placeholder names "P<id>").
MenuDto defaultProductsMenu(std::optional<std::vector<DayOfWeek>> days, TimeRange times,
                            std::vector<std::int64_t> ids, double quantity = 1) {
    MenuDto menu;
    menu.id = 1;
    menu.name = QStringLiteral("Menu");
    menu.status = 1;
    menu.applyDates = std::move(days);
    menu.applyTimes = times;
    for (std::int64_t id : ids) {
        OrderItemSpec itemSetup;
        itemSetup.quantity = quantity;
        const Product placeholder =
            defaultProductsProduct(id, QStringLiteral("P%1").arg(id).toUtf8().constData());
        menu.defaultProducts.push_back(itemSetup.toShopOptionJson(placeholder));
    }
    return menu;
}

QString defaultProductsText(const std::vector<MenuDto>& menus) {
    Json list = Json::array();
    for (const MenuDto& menu : menus) list.push_back(menu.toJson());
    return QString::fromStdString(list.dump());
}

// The use case over a real store holding a small catalogue; the clock and the two sources are
// the test's.
class DefaultProductsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto database = std::make_shared<AppDatabase>(store_);
        auto client = []() -> RestApiClient& { return RestApiClient::instance(); };
        products_ = std::make_unique<ProductUseCase>(
            std::make_shared<ProductRepositoryImpl>(std::make_shared<ProductRemoteImpl>(client),
                                                    std::make_shared<ProductLocalImpl>(database)),
            &clock_);
        std::vector<Product> catalogue = {defaultProductsProduct(1, "Trà đá"),
                                          defaultProductsProduct(2, "Khăn lạnh"),
                                          defaultProductsProduct(3, "Đậu phộng"),
                                          defaultProductsProduct(4, "Thẻ nạp", 1)};
        store_->box<Product>().putMany(catalogue);
        ProductUseCase::DefaultProductSources sources;
        sources.shopOptions = [this] { return options_; };
        sources.deviceProducts = [this] { return deviceText_; };
        products_->setDefaultProductSources(std::move(sources));
    }

    std::vector<std::int64_t> loadedIds(const std::optional<QString>& prepared = std::nullopt) {
        std::vector<std::int64_t> ids;
        for (const auto& [product, itemSetup] : products_->loadDefaultProducts(prepared)) {
            ids.push_back(product.productId.value_or(-1));
        }
        return ids;
    }

    QTemporaryDir dir_;
    // Monday, 1 January 2024.
    ManualClock clock_{QDateTime(QDate(2024, 1, 1), QTime(9, 0))};
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<ProductUseCase> products_;
    ShopOptions options_;
    std::optional<QString> deviceText_;
};

TEST_F(DefaultProductsTest, MenusApplyByDayAndMinuteInListOrder) {
    const std::vector<DayOfWeek> mondayToWednesday = {DayOfWeek::monday, DayOfWeek::tuesday,
                                                      DayOfWeek::wednesday};
    options_.enableCurrentDevice = enumId(AutoAddProduct::allShop);
    options_.defaultProduct = defaultProductsText(
        {defaultProductsMenu(mondayToWednesday, TimeRange{{9, 0}, {11, 0}}, {1}),
         defaultProductsMenu(std::nullopt, TimeRange{{0, 0}, {23, 59}}, {2, 1})});
    struct Case {
        const char* name;
        QDateTime at;
        std::vector<std::int64_t> ids;
    };
    const Case cases[] = {
        {"opening minute", QDateTime(QDate(2024, 1, 1), QTime(9, 0)), {1, 2, 1}},
        {"last minute inside", QDateTime(QDate(2024, 1, 1), QTime(10, 59)), {1, 2, 1}},
        {"end minute is outside", QDateTime(QDate(2024, 1, 1), QTime(11, 0)), {2, 1}},
        {"before the window", QDateTime(QDate(2024, 1, 1), QTime(8, 59)), {2, 1}},
        {"Thursday, inside the hours", QDateTime(QDate(2024, 1, 4), QTime(10, 0)), {2, 1}},
        {"an all-day menu holds at 23:59", QDateTime(QDate(2024, 1, 7), QTime(23, 59, 30)), {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock_.setNow(c.at);
        EXPECT_EQ(loadedIds(), c.ids);
    }
}

TEST_F(DefaultProductsTest, TheModeChoosesTheSourceAndAPreparedListOverridesIt) {
    const QString shopText =
        defaultProductsText({defaultProductsMenu(std::nullopt, TimeRange{{0, 0}, {23, 59}}, {1})});
    options_.defaultProduct = shopText;
    deviceText_ =
        defaultProductsText({defaultProductsMenu(std::nullopt, TimeRange{{0, 0}, {23, 59}}, {3})});

    // Options never stored: mode 0 and the default "[]".
    EXPECT_TRUE(ShopOptions{}.defaultProduct == QStringLiteral("[]"));
    EXPECT_TRUE(loadedIds().empty());
    options_.enableCurrentDevice = 99;  // no such mode reads as noApply
    EXPECT_TRUE(loadedIds().empty());
    options_.enableCurrentDevice = enumId(AutoAddProduct::thisDevice);
    EXPECT_EQ(loadedIds(), (std::vector<std::int64_t>{3}));
    options_.enableCurrentDevice = enumId(AutoAddProduct::allShop);
    EXPECT_EQ(loadedIds(), (std::vector<std::int64_t>{1}));

    // A prepared list is taken as it stands, whatever the mode and the hour.
    options_.enableCurrentDevice = enumId(AutoAddProduct::noApply);
    OrderItemSpec two;
    two.quantity = 2;
    const QString prepared = QString::fromStdString(
        Json::array({two.toShopOptionJson(defaultProductsProduct(2, "P2"))}).dump());
    clock_.setNow(QDateTime(QDate(2024, 1, 4), QTime(3, 0)));
    const auto pairs = products_->loadDefaultProducts(prepared);
    ASSERT_EQ(pairs.size(), 1u);
    // The stored product replaces the entry's placeholder; the entry's settings stay.
    EXPECT_EQ(pairs[0].first.productName, QStringLiteral("Khăn lạnh"));
    EXPECT_EQ(pairs[0].second.quantity, 2);
}

TEST_F(DefaultProductsTest, ProductsNoLongerSoldHereAreLeftOut) {
    options_.enableCurrentDevice = enumId(AutoAddProduct::allShop);
    // 4 is a top-up card, 99 was removed from the catalogue.
    options_.defaultProduct = defaultProductsText(
        {defaultProductsMenu(std::nullopt, TimeRange{{0, 0}, {23, 59}}, {4, 1, 99, 3})});
    EXPECT_EQ(loadedIds(), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(DefaultProductsTest, TheOldSingleListFormAppliesEveryDayAllDay) {
    options_.enableCurrentDevice = enumId(AutoAddProduct::allShop);
    options_.defaultProduct = QString::fromUtf8(
        R"([{"productId":3,"productName":"cũ","unitId":null,"amountSelect":2,"price":5000},)"
        R"({"productId":99,"productName":"đã xoá","amountSelect":1,"price":0}])");
    clock_.setNow(QDateTime(QDate(2024, 1, 7), QTime(23, 59)));
    const auto pairs = products_->loadDefaultProducts();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first.productName, QStringLiteral("Đậu phộng"));
    EXPECT_EQ(pairs[0].second.quantity, 2);

    options_.defaultProduct = QStringLiteral("not json");
    EXPECT_TRUE(loadedIds().empty());
}

}  // namespace
