#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/enums/component.h"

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
// Only http and https addresses with a host are opened; none else.
std::optional<QUrl> browsableUrl(const QString& address);
// Opens the page in the system browser (QDesktopServices unless `opener` is given); false when
// the address is refused or the browser could not be started.
bool open(const CWebViewArgs& args, std::function<bool(const QUrl&)> opener = {});
}  // namespace CWebView
