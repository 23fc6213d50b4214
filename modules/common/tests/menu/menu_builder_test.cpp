#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QSet>

#include "common/menu/component_catalog.h"
#include "common/menu/deep_link.h"
#include "common/menu/menu_builder.h"
#include "common/menu/navbar_catalog.h"
#include "common/menu/utility_type.h"

namespace {

ComponentRuntimeDescription runtimeOf(Component component) {
    return {component, {}, [] { return QStringLiteral("/r"); }, {}, {}, {}};
}

std::map<Component, ComponentRuntimeDescription> runtimeFor(std::initializer_list<Component> cs) {
    std::map<Component, ComponentRuntimeDescription> map;
    for (Component c : cs) map[c] = runtimeOf(c);
    return map;
}

TEST(MenuBuilder, ItemsFollowTheListNotTheCatalogueAndTakeOverriddenTitles) {
    const auto& catalog = ComponentCatalog::componentCatalog();
    const std::map<Component, ComponentOverride> overrides = {
        {Component::atCounter, {[] { return QStringLiteral("Tiếp nhận"); }}},
        {Component::setting, {}}};  // no title: the shared one stays
    const MenuSection tools{QStringLiteral("fnb.tools"), 4, {}, true};
    const auto items = MenuBuilder::buildComponentItems(
        catalog, {Component::setting, Component::atCounter},
        overrides, runtimeFor({Component::setting, Component::atCounter}),
        [&](Component) { return tools; });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].component, Component::setting);
    EXPECT_EQ(items[0].titleText(), QStringLiteral("Cài đặt"));
    EXPECT_EQ(items[1].titleText(), QStringLiteral("Tiếp nhận"));
    EXPECT_EQ(items[1].icon, QStringLiteral("assets/svg/at_counter.svg"));
    EXPECT_EQ(items[1].color, QColor::fromRgba(0xFF109A47));
    EXPECT_EQ(items[1].section.key, QStringLiteral("fnb.tools"));
    EXPECT_TRUE(MenuBuilder::buildComponentItems(catalog, {}, {}, {}, {}).empty());
}

TEST(MenuBuilder, AMissingDescriptionNamesTheEntry) {
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* message;
    };
    const Case cases[] = {
        {"no catalogue row",
         [] { MenuBuilder::buildComponentItems(ComponentCatalog::componentCatalog(), {Component::more}, {},
                                               runtimeFor({Component::more}), {}); },
         "Missing component base description for Component.more"},
        {"no runtime", [] { MenuBuilder::buildComponentItems(ComponentCatalog::componentCatalog(),
                                                             {Component::share}, {}, {}, {}); },
         "Missing component runtime description for Component.share"},
        {"navbar runtime",
         [] { MenuBuilder::buildNavbarItems(NavbarCatalog::navbarCatalog(), {NavbarEnum::setting}, {}); },
         "Missing navbar runtime description for NavbarEnum.setting"},
        {"utility runtime",
         [] { MenuBuilder::buildUtilityItems(UtilityCatalog::utilityCatalog(), {UtilityType::booking}, {}); },
         "Missing utility runtime description for UtilityType.booking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.build();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(MenuBuilder, NavbarItemsCarryTheFrozenIdsAndBothIcons) {
    const auto items = MenuBuilder::buildNavbarItems(
        NavbarCatalog::navbarCatalog(), {NavbarEnum::setting, NavbarEnum::dashboard},
        {{NavbarEnum::setting, {NavbarEnum::setting, {}}},
         {NavbarEnum::dashboard, {NavbarEnum::dashboard, {}}}});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].idText(), QStringLiteral("42"));
    EXPECT_EQ(items[0].activeIcon, QStringLiteral("assets/svg/setting_filled.svg"));
    EXPECT_EQ(items[0].title(), QStringLiteral("Thiết lập"));
    EXPECT_EQ(items[1].activeIcon, items[1].icon);
}

TEST(MenuCatalogues, EveryTabAndIdIsListedOnceAndTheBranchTabsAreReports) {
    EXPECT_EQ(NavbarCatalog::navbarCatalog().size(), enumCount<NavbarEnum>());
    QSet<int> ids;
    for (NavbarEnum n : enumValues<NavbarEnum>()) ids.insert(enumId(n));
    EXPECT_EQ(std::size_t(ids.size()), enumCount<NavbarEnum>());
    for (int id : NavbarIds::manyBranchNavbarIds) {
        const auto tab = enumFromId<NavbarEnum>(id);
        ASSERT_TRUE(tab.has_value()) << id;
    }
    EXPECT_EQ(enumFromId<NavbarEnum>(11), NavbarEnum::bestSell);
    // Every component but the edition's own two has a shared row.
    EXPECT_EQ(ComponentCatalog::componentCatalog().size(), enumCount<Component>() - 2);
}

TEST(MenuBuilder, SectionsGroupInAscendingOrderKeepingItemOrder) {
    const MenuSection late{QStringLiteral("b"), 4, {}, true};
    const MenuSection early{QStringLiteral("a"), 0, {}, true};
    const std::vector<std::pair<int, MenuSection>> items = {{1, late}, {2, early}, {3, late}};
    const auto groups = groupByMenuSection(items, [](const auto& i) { return i.second; });
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.begin()->first.key, QStringLiteral("a"));
    const auto& lateItems = std::prev(groups.end())->second;
    ASSERT_EQ(lateItems.size(), 2u);
    EXPECT_EQ(lateItems[0].first, 1);
    EXPECT_EQ(lateItems[1].first, 3);
}

TEST(UtilityTypes, KeysAndRelatedComponents) {
    EXPECT_EQ(UtilityTypes::fromKey(QStringLiteral("warehouseManagement")),
              UtilityType::warehouseManagement);
    EXPECT_EQ(UtilityTypes::fromKey(QStringLiteral("WarehouseManagement")), std::nullopt);
    EXPECT_EQ(UtilityTypes::fromKey(QString()), std::nullopt);
    EXPECT_TRUE(UtilityTypes::toComponentsRelative({}).empty());
    EXPECT_EQ(UtilityTypes::toComponentsRelative(
                  {UtilityType::booking, UtilityType::tableManagement, UtilityType::booking}),
              std::vector<Component>{Component::reservation});
    EXPECT_EQ(UtilityTypes::dependentComponents(UtilityType::warehouseManagement).size(), 7u);
    EXPECT_STREQ(UtilityTypes::groupTitle(UtilityGroup::specializedApp).key, "industryApplications");
}

TEST(DeepLinks, PathWordsMatchExactly) {
    struct Case {
        QString text;
        std::optional<DeepLink> link;
    };
    const Case cases[] = {{QStringLiteral("integration-e-invoice"), DeepLink::integrationEinvoice},
                          {QStringLiteral("AT-COUNTER"), std::nullopt},
                          {QStringLiteral("at_counter"), std::nullopt},
                          {QString(), std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DeepLinks::fromString(c.text), c.link);
    }
    EXPECT_EQ(DeepLinks::fromUrl(QUrl(QStringLiteral("zentilfnb:///report/"))), DeepLink::report);
    EXPECT_EQ(DeepLinks::fromUrl(QUrl(QStringLiteral("zentilfnb://at-table?shop_id=1"))),
              DeepLink::atTable);
}

}  // namespace
