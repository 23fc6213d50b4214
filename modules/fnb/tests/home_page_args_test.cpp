#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "fnb/fnb_catalogues.h"
#include "fnb/fnb_config.h"
#include "fnb/home_page_args.h"

namespace {

QStringList argsTestNames(const std::vector<ComponentItem>& items) {
    QStringList out;
    for (const ComponentItem& i : items) out << i.name();
    return out;
}

QStringList argsTestIds(const std::vector<NavbarItem>& items) {
    QStringList out;
    for (const NavbarItem& i : items) out << i.idText();
    return out;
}

TEST(BuildHomePageArgs, SavedChoicesDefaultsAndTheDeviceRole) {
    struct Case {
        const char* name;
        std::optional<QStringList> components;
        std::optional<QStringList> navbar;
        bool device;
        bool cashier;
        QStringList expectComponents;
        QStringList expectNavbar;
        bool poolHasPrepaid;
    };
    const QStringList defaults = {"atTable", "atCounter", "online", "eInvoice",
                                  "report",  "sync",      "setting", "utilities"};
    const Case cases[] = {
        {"nothing saved", std::nullopt, std::nullopt, false, false, defaults, {"24", "42"}, true},
        {"empty lists are kept", QStringList{}, QStringList{}, true, true, {}, {}, true},
        {"unknown names and ids are skipped", QStringList{"spaBooking", "report"},
         QStringList{"999", "42", "24"}, true, true, {"report"}, {"42", "24"}, true},
        {"a name saved twice shows once", QStringList{"sync", "report", "sync"},
         QStringList{"24", "24"}, true, true, {"sync", "report"}, {"24"}, true},
        {"a handheld loses prepaid cards and e-invoices",
         QStringList{"prepaidCard", "eInvoice", "report"}, std::nullopt, true, false, {"report"},
         {"24", "42"}, false},
        {"no device keeps them", QStringList{"prepaidCard"}, std::nullopt, false, false,
         {"prepaidCard"}, {"24", "42"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomePageArgsSources sources;
        sources.savedList = [&](const QString& key) {
            return key == QStringLiteral("fnbComponents") ? c.components : c.navbar;
        };
        sources.hasLoginDevice = [&] { return c.device; };
        sources.isCashier = [&] { return c.cashier; };
        sources.allComponents = [] { return getAllComponents({false, 0, false, false}); };
        sources.utilities = [] { return getAllUtilities(false); };
        const FnbConfig config;
        const HomePageAgrs args = buildHomePageArgs(config, sources);
        EXPECT_EQ(argsTestNames(args.selectedComponents), c.expectComponents);
        EXPECT_EQ(argsTestIds(args.selectedNavbarItems), c.expectNavbar);
        EXPECT_EQ(argsTestNames(args.allComponents).contains("prepaidCard"), c.poolHasPrepaid);
        EXPECT_EQ(args.navbarItems.size(), 16u);
        EXPECT_EQ(args.moreComponent.component, Component::more);
        EXPECT_EQ(args.utilities.size(), 12u);
    }
}

}  // namespace
