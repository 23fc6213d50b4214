#pragma once

#include <QUrl>

#include <functional>
#include <optional>

#include "home/banner_dto.h"

// What a tap on a banner may do. Banner links come from the server, so each kind is checked
// before it leaves the program: the main link reaches the system browser only as an http(s)
// address with a host, and the secondary link reaches the app-link handler only when it passes
// the same filter as links from outside the program (our own scheme, bounded length).
struct BannerLinks {
    struct Actions {
        std::function<void(const QUrl&)> openAppLink;      // AppLinkHelper::openLink
        std::function<void(const BannerDto&)> openDetail;  // "/banner/detail"
        std::function<void(const QUrl&)> openBrowser;      // IntentUtils::openBrowserURL
    };
    static Actions standardActions(QWidget* context);

    static void onBannerSelected(const BannerDto& banner, const Actions& actions);

    static std::optional<QUrl> browserUrl(const QString& text);
    static std::optional<QUrl> appLink(const QString& text);
};
