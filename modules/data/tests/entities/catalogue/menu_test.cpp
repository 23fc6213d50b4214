#include "data/entities/catalogue/menu.h"
#include "catalogue_store_fixture.h"

namespace {

using MenuStoreTest = CatalogueStoreTest;

TEST_F(MenuStoreTest, AServerMenuIsStoredAndReadBackWhole) {
    Menu menu = Menu::fromMenuResponse(Json::parse(R"({"id":5,"name":"Trưa","description":"",
        "apply_dates":"1,2","apply_times":"10:30-14:00","parent_id":0,"created_at":"2024-01-01",
        "menu_detail":[{"product_id":7},{"product_name":"x"},"{\"product_id\":9}"]})"));
    EXPECT_EQ(menu.productIds, (QList<qint64>{7, 0, 9}));
    EXPECT_FALSE(menu.id || menu.shopId || menu.status);
    const std::int64_t row = box<Menu>().put(menu);
    EXPECT_EQ(*box<Menu>().get(row), menu);
    Menu again = Menu::fromMenuResponse(Json{{"id", 5}, {"name", "Tối"}});
    box<Menu>().put(again);
    ASSERT_EQ(box<Menu>().getAll().size(), 1u);
    EXPECT_TRUE(box<Menu>().getAll().at(0).productIds.isEmpty());
}

TEST(MenuTest, ApplyDaysAndTimesDecodeTolerantly) {
    struct Case {
        const char* dates;
        const char* times;
        std::optional<QList<std::int64_t>> weekdays;
        std::optional<QString> window;
    };
    const Case cases[] = {
        {"1,2,x", "09:00-11:00", QList<std::int64_t>{1, 2}, QStringLiteral("09:00-11:00")},
        {"", "bad", std::nullopt, std::nullopt},
        {nullptr, nullptr, std::nullopt, std::nullopt},
        {"0,6", "22:00-00:00", QList<std::int64_t>{0, 6}, QStringLiteral("22:00-24:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dates ? c.dates : "(absent)");
        Menu menu;
        if (c.dates) menu.applyDates = QString::fromUtf8(c.dates);
        if (c.times) menu.applyTimes = QString::fromUtf8(c.times);
        EXPECT_EQ(menu.applyWeekdays(), c.weekdays);
        const auto window = menu.applyTimeRange();
        EXPECT_EQ(window ? std::optional<QString>(window->encodedString()) : std::nullopt,
                  c.window);
    }
}

TEST(MenuTest, TheJsonFormRoundTripsAndWritesMidnightAsTheServerReadsIt) {
    MenuDto dto;
    dto.id = 3;
    dto.name = QStringLiteral("Đêm");
    dto.menuGroupId = 4;
    dto.menuGroupName = QStringLiteral("Nhóm");
    dto.applyDates = std::vector<DayOfWeek>{DayOfWeek::sunday, DayOfWeek::monday};
    dto.applyTimes = TimeRange(TimeOfDay{22, 0}, TimeOfDay{0, 0});
    dto.status = 1;
    Product product = Product::create();
    product.productId = 7;
    product.productName = QStringLiteral("Trà");
    product.productPrice = 20000;
    product.price = 18000;
    product.amountSelect = 2;
    dto.menuDetail.push_back(product);
    dto.shiftId = 9;

    const Json json = dto.toJson();
    EXPECT_EQ(json.dump(),
              R"({"id":3,"shop_id":null,"name":"Đêm","menu_group_id":4,"apply_dates":"0,1",)"
              R"("apply_times":"22:00-00:00","status":1,"parent_id":0,"menu_detail":[)"
              R"({"product_id":7,"product_master_id":null,"status":1,"product_price":20000.0,)"
              R"("product_name":"Trà","price":18000.0,"amount_select":2.0}],"shift_id":9,)"
              R"("new_format":true})");
    const MenuDto back = MenuDto::fromJson(json);
    EXPECT_EQ(back.applyDates, dto.applyDates);
    EXPECT_EQ(back.applyTimes, dto.applyTimes) << "ends at 24:00 again";
    EXPECT_FALSE(back.menuGroupId || back.menuGroupName);
    EXPECT_TRUE(back.defaultProducts.empty());
    ASSERT_EQ(back.menuDetail.size(), 1u);
    EXPECT_EQ(back.menuDetail[0].amountSelect, 0);
    EXPECT_EQ(back.menuDetail[0].price, 18000);

    dto.defaultProducts.push_back(Json{{"unit_id", 1}, {"product_id", 7}});
    const MenuDto withDefaults = MenuDto::fromJson(dto.toJson());
    ASSERT_EQ(withDefaults.defaultProducts.size(), 1u);
    EXPECT_EQ(withDefaults.defaultProducts[0]["product_id"], 7);

    const Menu deviceMenu = Menu::fromMenuDto(dto);
    EXPECT_EQ(deviceMenu.applyDates, QStringLiteral("0,1"));
    EXPECT_FALSE(deviceMenu.applyTimeRange());
    EXPECT_EQ(deviceMenu.productIds, (QList<qint64>{7}));
}

TEST(MenuTest, ReadersOfTheOtherFormsKeepTheirRules) {
    EXPECT_FALSE(MenuDto::fromJson(Json{{"apply_dates", ""}}).applyDates);
    EXPECT_EQ(MenuDto::fromResponse(Json{{"apply_dates", ""}}).applyDates,
              std::vector<DayOfWeek>{});
    EXPECT_EQ(MenuDto::fromJson(Json{{"apply_dates", "1,x,99,2"}}).applyDates,
              (std::vector<DayOfWeek>{DayOfWeek::monday, DayOfWeek::tuesday}));
    const MenuDto response = MenuDto::fromResponse(Json::parse(
        R"({"id":1,"apply_times":"10:00","menu_detail":[{"product_id":2,"product_management_flg":1}]})"));
    EXPECT_TRUE(response.applyTimes.isAllDay());
    EXPECT_EQ(response.menuGroupId, 0);
    EXPECT_EQ(response.menuDetail.at(0).productManufacturingFlg, 1);

    const std::vector<MenuDto> old = MenuDto::listFromStoredText(QStringLiteral("[]"));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].name, QStringLiteral("Menu"));
    EXPECT_TRUE(old[0].menuDetail.empty());
    const std::vector<MenuDto> legacy = MenuDto::listFromStoredText(
        QStringLiteral(R"([{"productId":4,"productName":"Bánh","amountSelect":2}])"));
    EXPECT_EQ(legacy.at(0).menuDetail.at(0).productId, 4);
    EXPECT_EQ(legacy.at(0).defaultProducts.size(), 1u);
    const QString stored = QString::fromStdString(Json::array({MenuDto::fake().toJson()}).dump());
    const std::vector<MenuDto> current = MenuDto::listFromStoredText(stored);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].name, QStringLiteral("Menu name"));
    EXPECT_TRUE(MenuDto::listFromStoredText(QStringLiteral("new_format [")).empty());
    EXPECT_EQ(MenuGroupDto::fromResponse(Json::object()), (MenuGroupDto{0, QString()}));
}

}  // namespace
