#include "composite/viewers/c_web_view.h"

#include <QCoro/QCoroTask>
#include <QUrlQuery>

#include "common/services/intent_utils.h"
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

QCoro::Task<bool> CWebView::open(CWebViewArgs args) {
    const bool opened = co_await IntentUtils::openBrowserURL(args.url);
    co_return opened;
}
