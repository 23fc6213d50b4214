#include "home/banner_links.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "common/app_links/app_link_helper.h"
#include "common/app_links/app_link_service.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/intent_utils.h"
#include "common/services/log_utils.h"
#include "common/utils/text_helpers.h"

std::optional<QUrl> BannerLinks::browserUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return std::nullopt;
    return url;
}

std::optional<QUrl> BannerLinks::appLink(const QString& text) {
    return AppLinkFilter::accept(text.trimmed());
}

void BannerLinks::onBannerSelected(const BannerDto& banner, const Actions& actions) {
    if (banner.description.isEmpty() && banner.url.isEmpty()) {
        if (const auto link = appLink(banner.secondaryUrl); link && actions.openAppLink) {
            actions.openAppLink(*link);
        }
        return;
    }
    if (banner.viewMode == BannerViewMode::detail) {
        if (!banner.description.isEmpty() && CommonFunc::isHtml(banner.description) && actions.openDetail) {
            actions.openDetail(banner);
        }
        return;
    }
    if (const auto url = browserUrl(banner.url); url && actions.openBrowser) {
        actions.openBrowser(*url);
    }
}

BannerLinks::Actions BannerLinks::standardActions(QWidget* context) {
    QPointer<QWidget> guard(context);
    Actions a;
    a.openAppLink = [](const QUrl& link) { AppLinkHelper::instance().openLink(link); };
    a.openDetail = [guard](const BannerDto& banner) {
        Navigator* navigator = guard ? Navigator::maybeOf(guard) : nullptr;
        if (!navigator) return;
        // The detail page shows the description through the kit's HTML view, which follows
        // no link and loads nothing from outside.
        runGuarded(
            [](QPointer<Navigator> nav, BannerDto b) -> QCoro::Task<void> {
                if (nav) co_await nav->pushNamed(QStringLiteral("/banner/detail"), QVariant::fromValue(b));
            }(navigator, banner),
            "BannerLinks.openDetail");
    };
    a.openBrowser = [](const QUrl& url) {
        runGuarded([](QString text) -> QCoro::Task<void> {
            co_await IntentUtils::openBrowserURL(text);
        }(url.toString()), "BannerLinks.openBrowser");
    };
    return a;
}
