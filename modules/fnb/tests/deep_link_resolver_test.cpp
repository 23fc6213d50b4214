#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include "common/crypto/crypto_utils.h"
#include "fnb/deep_link_resolver.h"
#include "fnb/fnb_config.h"
#include "home/home_bloc.h"

namespace {

struct DeepLinkResolverWorld {
    std::optional<std::int64_t> shopId = 1001;
    int otherShopNotices = 0;

    DeepLinkResolver resolver() {
        DeepLinkResolver::ShopCheck check;
        check.currentShopId = [this] { return shopId; };
        check.onOtherShop = [this] { ++otherShopNotices; };
        return DeepLinkResolver({&FnbConfig::resolveFnbDeepLink}, check);
    }
};

QString deepLinkShopHash(std::int64_t id) {
    return CryptoUtils::hashMd5(QString::number(id));
}

// From a link to a route: the key word, the shop it is meant for, and the edition's targets.
TEST(DeepLinkResolver, ResolvesTheEditionsTargetsForTheSignedInShopOnly) {
    struct Case {
        const char* name;
        QString link;
        std::optional<std::int64_t> signedInShop;
        const char* route;  // none: nothing opens
        std::optional<Component> component;
        int notices;
    };
    const QString mine = deepLinkShopHash(1001);
    const QString theirs = deepLinkShopHash(1002);
    const Case cases[] = {
        {"host, no shop", "zentilfnb://report", 1001, "/daily_report_page", Component::report, 0},
        {"path without host", "zentilfnb:///customer", 1001, "/list_customer_page",
         Component::customer, 0},
        {"the host wins over the path", "zentilfnb://product/customer", 1001,
         "/product/product-list", Component::product, 0},
        {"matching shop", "zentilfnb://at-table?shop_id=" + mine, 1001,
         "/sales/order_serving_table_orders", Component::atTable, 0},
        {"another shop: ignored with a notice", "zentilfnb://at-table?shop_id=" + theirs, 1001,
         nullptr, std::nullopt, 1},
        {"a shop named while nobody is signed in", "zentilfnb://at-counter?shop_id=" + theirs,
         std::nullopt, "/sales/ordering/at_counter", Component::atCounter, 0},
        {"an empty shop", "zentilfnb://utilities?shop_id=", 1001, "/utilities",
         Component::utilities, 0},
        {"issue-invoice has no resolver here", "zentilfnb://issue-invoice", 1001, nullptr,
         std::nullopt, 0},
        {"integrations wait for their modules", "zentilfnb://integration-mpos?is_create=1", 1001,
         nullptr, std::nullopt, 0},
        {"words match exactly", "zentilfnb:///Report", 1001, nullptr, std::nullopt, 0},
        {"an unknown word is not checked against the shop",
         "zentilfnb://reports?shop_id=" + theirs, 1001, nullptr, std::nullopt, 0},
        {"neither host nor path", "zentilfnb:", 1001, nullptr, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeepLinkResolverWorld world;
        world.shopId = c.signedInShop;
        const auto navigation = world.resolver().resolve(QUrl(c.link));
        ASSERT_EQ(navigation.has_value(), c.route != nullptr);
        if (navigation) {
            EXPECT_EQ(navigation->routeName, QString::fromLatin1(c.route));
            EXPECT_EQ(navigation->component, c.component);
            EXPECT_FALSE(navigation->arguments.isValid());
        }
        EXPECT_EQ(world.otherShopNotices, c.notices);
    }
}

// A component that needs a signed-in device is blocked while none is, and the device selection
// starts; anything else goes through.
TEST(DeepLinkResolver, BlocksDeviceComponentsWithoutADevice) {
    HomeBloc::Environment env;
    bool hasDevice = false;
    env.hasLoginDevice = [&] { return hasDevice; };
    env.storedBranches = [] { return std::vector<ShopBranch>{}; };
    env.shopId = [] { return std::optional<std::int64_t>(1001); };
    env.branchFromUser = [] { return ShopBranch::fromUser(1, 1001, std::nullopt, std::nullopt); };
    HomePageAgrs args;
    int selections = 0;
    args.onSelectDevice = [&](QWidget*) { ++selections; };
    auto home = std::make_shared<HomeBloc>(args, env);
    HomeBloc::registerCurrent(home);

    struct Case {
        const char* name;
        std::optional<Component> component;
        bool device;
        bool blocked;
        int selections;
    };
    const Case cases[] = {
        {"counter without a device", Component::atCounter, false, true, 1},
        {"tables without a device", Component::atTable, false, true, 1},
        {"report needs none", Component::report, false, false, 0},
        {"no component", std::nullopt, false, false, 0},
        {"counter with a device", Component::atCounter, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hasDevice = c.device;
        selections = 0;
        const DeepLinkNavigation navigation{QStringLiteral("/x"), QVariant(), c.component};
        EXPECT_EQ(FnbConfig::shouldBlockDeepLinkNavigation(nullptr, navigation), c.blocked);
        EXPECT_EQ(selections, c.selections);
    }
    HomeBloc::unregisterIfCurrent(home.get());
    // Without a home page a device component waits; the others still open.
    EXPECT_TRUE(FnbConfig::shouldBlockDeepLinkNavigation(
        nullptr, {QStringLiteral("/x"), QVariant(), Component::atCounter}));
    EXPECT_FALSE(FnbConfig::shouldBlockDeepLinkNavigation(
        nullptr, {QStringLiteral("/x"), QVariant(), Component::report}));
}

}  // namespace
