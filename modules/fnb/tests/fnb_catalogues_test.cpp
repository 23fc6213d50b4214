#include <gtest/gtest.h>

#include <QSet>

#include "fnb/fnb_catalogues.h"
#include "fnb/fnb_config.h"

namespace {

using C = Component;

std::vector<C> fnbTestComponents(const std::vector<ComponentItem>& items) {
    std::vector<C> out;
    for (const ComponentItem& i : items) out.push_back(i.component);
    return out;
}

const ComponentItem* fnbTestFind(const std::vector<ComponentItem>& items, C c) {
    for (const ComponentItem& i : items) {
        if (i.component == c) return &i;
    }
    return nullptr;
}

TEST(FnbCatalogues, EveryListedComponentIsBuiltInExactlyOneSection) {
    for (bool laundry : {false, true}) {
        for (bool otp : {false, true}) {
            SCOPED_TRACE(testing::Message() << "laundry " << laundry << " otp " << otp);
            const auto items = getAllComponents({laundry, 0, false, otp});
            EXPECT_EQ(fnbTestComponents(items), fnbComponentOrder({laundry, 0, false, otp}));
            for (const ComponentItem& item : items) {
                EXPECT_TRUE(item.section.grouped) << item.name().toStdString();
                EXPECT_FALSE(item.titleText().isEmpty());
            }
        }
    }
    EXPECT_EQ(getAllComponents({false, 0, false, true}).size(), 33u);
}

TEST(FnbCatalogues, ALaundryShopHasNoTableOrOnlineComponentsAndReceivesAtTheCounter) {
    const auto items = getAllComponents({true, 2, true, true});
    for (C gone : {C::atTable, C::quickPayment, C::reservation, C::orderCycle, C::onOffProduct,
                   C::online, C::orderAutomationSettings, C::share}) {
        EXPECT_EQ(fnbTestFind(items, gone), nullptr) << enumName(gone);
    }
    const ComponentItem* counter = fnbTestFind(items, C::atCounter);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->titleText(), QStringLiteral("Tiếp nhận"));
    EXPECT_EQ(counter->routeName(), QStringLiteral("/order_list"));
    EXPECT_FALSE(counter->arguments);
    EXPECT_EQ(fnbTestFind(getAllComponents({false, 0, false, false}), C::atCounter)->titleText(),
              QStringLiteral("Tại quầy"));
}

TEST(FnbCatalogues, TheCounterOpensBySaleViewAndScreen) {
    struct Case {
        std::int64_t showListView;
        bool tablet;
        const char* route;
    };
    const Case cases[] = {{2, true, "/sales/ordering/single_product"},
                          {2, false, "/sales/ordering/single_product"},
                          {0, true, "/sales/ordering/tablet"},
                          {1, false, "/sales/ordering/select_product"}};
    for (const Case& c : cases) {
        const auto items = getAllComponents({false, c.showListView, c.tablet, false});
        EXPECT_EQ(fnbTestFind(items, C::atCounter)->routeName(), QString::fromLatin1(c.route))
            << c.showListView << c.tablet;
    }
}

TEST(FnbCatalogues, PinComponentsNeedBasicInformationAndActionsPushNoRoute) {
    EXPECT_EQ(fnbTestFind(getAllComponents({false, 0, false, false}), C::smartOtpDisplay), nullptr);
    const auto items = getAllComponents({false, 0, false, true});
    EXPECT_NE(fnbTestFind(items, C::smartOtpConfig), nullptr);
    for (C action : {C::share, C::sync}) {
        const ComponentItem* item = fnbTestFind(items, action);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->onTap);
        EXPECT_FALSE(item->routeName);
    }
    EXPECT_TRUE(fnbTestFind(items, C::purchaseOrder)->permissionCheck);
}

TEST(FnbCatalogues, UtilitiesAndTheLaundryVariant) {
    const auto all = getAllUtilities(false);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all.front().type, UtilityType::warehouseManagement);
    EXPECT_EQ(all[3].type, UtilityType::weeklyMenu);
    EXPECT_EQ(all[3].route, QString());
    EXPECT_EQ(all[3].settingRoute, QStringLiteral("/menu_custom/list"));
    std::vector<UtilityType> laundry;
    for (const UtilityItem& u : getAllUtilities(true)) laundry.push_back(u.type);
    EXPECT_EQ(laundry, (std::vector<UtilityType>{UtilityType::warehouseManagement,
                                                 UtilityType::shiftReport, UtilityType::loyaltyPoints,
                                                 UtilityType::prepaidCard}));
}

TEST(FnbConfigMenus, LaundryShopsLoseTablesInDefaultsAndTheNavigationBar) {
    EXPECT_EQ(FnbConfig::defaultComponents(false).front(), C::atTable);
    EXPECT_EQ(FnbConfig::defaultComponents(true),
              (std::vector<C>{C::atCounter, C::online, C::eInvoice, C::report, C::sync, C::setting,
                              C::utilities}));
    const auto full = FnbConfig::navbarList(false);
    const auto laundry = FnbConfig::navbarList(true);
    EXPECT_EQ(full.size(), 16u);
    EXPECT_EQ(laundry.size(), 12u);
    for (NavbarEnum gone : {NavbarEnum::atTable, NavbarEnum::reservation, NavbarEnum::onOffProduct,
                            NavbarEnum::orderCycle}) {
        EXPECT_EQ(std::count(laundry.begin(), laundry.end(), gone), 0) << enumName(gone);
    }
    const auto more = FnbConfig().moreComponent();
    EXPECT_EQ(more.component, C::more);
    EXPECT_EQ(more.routeName(), QStringLiteral("/fnb_home_page"));
    EXPECT_EQ(more.section.key, QStringLiteral("__ungrouped__"));
}

}  // namespace
