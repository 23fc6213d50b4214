#include "composite/viewers/c_web_view.h"

#include <QDesktopServices>
#include <QUrlQuery>

#include "resources/s.h"

CWebViewArgs CWebViewArgs::handBook(const QString& handbookAddress) {
    return {true, S::current().handBook(), handbookAddress, Component::handbook};
}

CWebViewArgs CWebViewArgs::promotion(const QString& promotionBaseUrl) {
    QUrl url(promotionBaseUrl);
    url.setQuery(QStringLiteral("device=app"));
    return {true, S::current().utilities(), url.toString(), Component::promotion};
}

CWebViewArgs CWebViewArgs::utilities(const QString& webBaseUrl, std::int64_t shopId,
                                     const QString& locale) {
    QUrl url(webBaseUrl + QStringLiteral("sale/sale-channels"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("device"), QStringLiteral("app"));
    query.addQueryItem(QStringLiteral("locale"), locale);
    query.addQueryItem(QStringLiteral("shop_id"), QString::number(shopId));
    url.setQuery(query);
    return {true, S::current().utilities(), url.toString(), Component::utilities};
}

CWebViewArgs CWebViewArgs::buyPaper(const QString& link) {
    return {true, S::current().buyPaper(), link, Component::buyPaper};
}

std::optional<QUrl> CWebView::browsableUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return std::nullopt;
    return url;
}

bool CWebView::open(const CWebViewArgs& args, std::function<bool(const QUrl&)> opener) {
    const std::optional<QUrl> url = browsableUrl(args.url);
    if (!url) return false;
    if (opener) return opener(*url);
    return QDesktopServices::openUrl(*url);
}
