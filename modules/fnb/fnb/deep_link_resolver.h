#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/app_links/app_link_helper.h"
#include "common/menu/deep_link.h"

class Navigator;
class QWidget;

// Turns an app link into the route it names. The key word is the link's host, or with an empty
// host its path without any "/"; the resolvers are asked in order and the first answer wins.
//
// A link from outside is navigation only, never proof of who sent it: its "shop_id" (an MD5 of
// the shop's numeric id, which anyone can compute) only tells whether the link was meant for the
// shop signed in here. A link for another shop is ignored with a notice; it never signs anybody
// out.
class DeepLinkResolver {
public:
    using Resolver = std::function<std::optional<DeepLinkNavigation>(DeepLink, const QUrl&)>;

    struct ShopCheck {
        // The signed-in shop's id; none while nobody is signed in.
        std::function<std::optional<std::int64_t>()> currentShopId;
        // A link for another shop arrived.
        std::function<void()> onOtherShop;
    };
    static ShopCheck standardShopCheck();

    DeepLinkResolver(std::vector<Resolver> resolvers, ShopCheck check);

    std::optional<DeepLinkNavigation> resolve(const QUrl& link) const;
    // True when the link names no shop, nobody is signed in, or it names the signed-in shop.
    bool shopMatches(const QUrl& link) const;

    // What the application's link handler does with each link: resolve it, ask `shouldBlock`,
    // and push the route on the navigator `navigatorKey` gives.
    using ShouldBlock = std::function<bool(QWidget* context, const DeepLinkNavigation&)>;
    static AppLinkHelper::Handler handler(DeepLinkResolver resolver,
                                          std::function<Navigator*()> navigatorKey,
                                          ShouldBlock shouldBlock);

private:
    std::vector<Resolver> resolvers_;
    ShopCheck check_;
};
