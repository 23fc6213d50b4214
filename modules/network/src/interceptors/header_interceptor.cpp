#include "network/interceptors/header_interceptor.h"

#include <QCoro/QCoroTask>

#include <cstdlib>

#include "network/network_environment.h"

QString HeaderInterceptor::standardTimeZoneOffset(const QDateTime& time) {
    const int offsetSeconds = time.offsetFromUtc();
    if (offsetSeconds == 0) return QStringLiteral("Z");
    // The sign belongs to the whole offset: half an hour west of UTC is "-00:30".
    const int totalMinutes = std::abs(offsetSeconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(totalMinutes / 60, 2, 10, QLatin1Char('0'))
        .arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

QCoro::Task<RequestOutcome> HeaderInterceptor::onRequest(std::shared_ptr<ApiRequest> request) {
    const QDateTime now = env_.now();
    const std::string language = env_.languageCode().value_or(QStringLiteral("en")).toStdString();
    request->headers.set(QStringLiteral("Request-Local-Time"),
                         now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    request->headers.set(QStringLiteral("Request-Local-Time-Zone"),
                         standardTimeZoneOffset(now).toStdString());
    request->headers.set(QStringLiteral("locale"), language);
    request->headers.set(QStringLiteral("Accept-Language"), language);
    co_return RequestOutcome::next();
}
