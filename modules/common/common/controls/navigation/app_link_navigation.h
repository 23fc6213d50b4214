#pragma once

#include "common/app_links/app_link_helper.h"
#include "common/controls/navigation/navigator.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// Ties the app links to a navigator: a link resolves to a route (name and arguments), which is
// pushed on the navigator the key gives, unless the application vetoes it. A link that resolves
// to nothing, finds no navigator or is vetoed changes nothing.
class AppLinkNavigation {
public:
    using NavigatorKey = std::function<Navigator*()>;
    using Resolve = std::function<std::optional<RouteSettings>(const QUrl& link)>;
    using ShouldBlock = std::function<bool(QWidget* navigatorContext, const RouteSettings& route)>;

    // The standard handler.
    static AppLinkHelper::Handler handler(NavigatorKey navigatorKey, Resolve resolve,
                                          ShouldBlock shouldBlock);
    // Installs the standard handler on `helper` and sets it up.
    static QCoro::Task<void> initializeWithNavigator(AppLinkHelper& helper,
                                                     NavigatorKey navigatorKey, Resolve resolve,
                                                     ShouldBlock shouldBlock);
};
