#include "common/app_links/app_link_service.h"

#include "common/app_links/single_instance.h"

#include <QCoro/QCoroTask>

AppLinkService::~AppLinkService() = default;

std::optional<QUrl> AppLinkFilter::accept(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxLength) return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(scheme(), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> AppLinkFilter::fromArguments(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (auto url = accept(a)) return url;
    }
    return std::nullopt;
}

LocalAppLinkService::LocalAppLinkService(const QStringList& arguments, SingleInstance* instance,
                                         QObject* parent)
    : AppLinkService(parent), initial_(AppLinkFilter::fromArguments(arguments)) {
    if (instance) {
        connect(instance, &SingleInstance::linkReceived, this, &AppLinkService::linkReceived);
    }
}

QCoro::Task<std::optional<QUrl>> LocalAppLinkService::getInitialLink() {
    // A copy: QCoro moves from a named value handed to co_return.
    const std::optional<QUrl> link = initial_;
    co_return std::optional<QUrl>(link);
}
