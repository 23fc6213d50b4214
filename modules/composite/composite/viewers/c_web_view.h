#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>

#include "common/enums/component.h"

namespace QCoro {
template <typename T>
class Task;
}

// A web page of the maker's sites, opened from the home menu or the settings. The pages open
// in the system browser: an embedded view would hold the shop's session, and the addresses
// never carry the access token (a token in an address ends up in browser history, proxies and
// server logs), so the sites ask the user to sign in themselves.
struct CWebViewArgs {
    bool flag = true;
    QString title;
    QString url;
    Component component = Component::utilities;

    static CWebViewArgs handBook(const QString& handbookAddress);
    static CWebViewArgs promotion(const QString& promotionBaseUrl);
    // `locale` is the value of the application's language ("en"'s when none is set).
    static CWebViewArgs utilities(const QString& webBaseUrl, std::int64_t shopId,
                                  const QString& locale);
    static CWebViewArgs buyPaper(const QString& link);
};

namespace CWebView {
// Opens the page in the system browser (IntentUtils: http and https addresses only); true when
// the browser took it.
QCoro::Task<bool> open(CWebViewArgs args);
}  // namespace CWebView
