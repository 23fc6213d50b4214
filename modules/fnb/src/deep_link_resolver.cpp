#include "fnb/deep_link_resolver.h"

#include <QUrlQuery>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/crypto/crypto_utils.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/text_ref.h"

DeepLinkResolver::ShopCheck DeepLinkResolver::standardShopCheck() {
    ShopCheck check;
    check.currentShopId = [] { return CommonFunc::getShopId(); };
    check.onOtherShop = [] {
        ViewUtils::showToastError(Texts::text(
            {"deepLinkOtherShop", "Liên kết này dành cho cửa hàng khác nên không được mở"}));
    };
    return check;
}

DeepLinkResolver::DeepLinkResolver(std::vector<Resolver> resolvers, ShopCheck check)
    : resolvers_(std::move(resolvers)), check_(std::move(check)) {}

bool DeepLinkResolver::shopMatches(const QUrl& link) const {
    const QString wanted =
        QUrlQuery(link).queryItemValue(QStringLiteral("shop_id"), QUrl::FullyDecoded);
    if (wanted.isEmpty()) return true;
    const std::optional<std::int64_t> shopId =
        check_.currentShopId ? check_.currentShopId() : std::nullopt;
    if (!shopId) return true;
    return wanted == CryptoUtils::hashMd5(QString::number(*shopId));
}

std::optional<DeepLinkNavigation> DeepLinkResolver::resolve(const QUrl& link) const {
    const std::optional<DeepLink> target = DeepLinks::fromUrl(link);
    if (!target) return std::nullopt;
    if (!shopMatches(link)) {
        if (check_.onOtherShop) check_.onOtherShop();
        return std::nullopt;
    }
    for (const Resolver& resolver : resolvers_) {
        if (!resolver) continue;
        if (auto navigation = resolver(*target, link)) return navigation;
    }
    return std::nullopt;
}

AppLinkHelper::Handler DeepLinkResolver::handler(DeepLinkResolver resolver,
                                                 std::function<Navigator*()> navigatorKey,
                                                 ShouldBlock shouldBlock) {
    return [resolver = std::move(resolver), navigatorKey = std::move(navigatorKey),
            shouldBlock = std::move(shouldBlock)](const QUrl& link) {
        try {
            const std::optional<DeepLinkNavigation> navigation = resolver.resolve(link);
            if (!navigation) return;
            Navigator* navigator = navigatorKey ? navigatorKey() : nullptr;
            if (!navigator) return;
            if (shouldBlock && shouldBlock(navigator, *navigation)) return;
            navigator->openNamed(navigation->routeName, navigation->arguments);
        } catch (...) {
            LogUtils::error(std::current_exception());
        }
    };
}
