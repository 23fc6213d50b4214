#include "common/app_links/app_link_helper.h"

#include "common/app_links/app_link_service.h"
#include "common/services/log_utils.h"

#include <QCoro/QCoroTask>

AppLinkHelper& AppLinkHelper::instance() {
    static AppLinkHelper helper;
    return helper;
}

AppLinkHelper::AppLinkHelper(AppLinkService* service)
    : service_(service), guard_(std::make_unique<QObject>()) {}

AppLinkHelper::~AppLinkHelper() {
    QObject::disconnect(subscription_);
}

void AppLinkHelper::setService(AppLinkService* service) {
    service_ = service;
}

QCoro::Task<void> AppLinkHelper::initialize(Handler handler) {
    handler_ = std::move(handler);
    if (setupStarted_) co_return;
    setupStarted_ = true;
    co_await setupAppLinks();
    initialized_ = true;
}

QCoro::Task<void> AppLinkHelper::setupAppLinks() {
    // Whatever fails here is swallowed: the application runs on without links.
    try {
        if (!service_) co_return;
        QPointer<AppLinkService> service = service_;
        const quint64 generation = generation_;
        const std::optional<QUrl> initial = co_await service->getInitialLink();
        if (generation != generation_) co_return;  // disposed meanwhile
        if (initial) {
            initialLink_ = initial;
            handleIncomingLink(*initial);
        }
        if (service) {
            subscription_ = QObject::connect(service, &AppLinkService::linkReceived,
                                             [this](const QUrl& link) { handleStreamLink(link); });
        }
    } catch (...) {
    }
}

void AppLinkHelper::handleStreamLink(const QUrl& link) {
    // The stream repeats the link the process started with, once.
    const bool repeat = initialLink_ && *initialLink_ == link;
    initialLink_.reset();
    if (!repeat) handleIncomingLink(link);
}

void AppLinkHelper::handleIncomingLink(const QUrl& link) {
    if (navigatorReady_) {
        dispatchLink(link);
    } else {
        queued_ = link;
    }
}

void AppLinkHelper::processQueuedDeeplinks() {
    navigatorReady_ = true;
    if (queued_) {
        const QUrl link = *queued_;
        queued_.reset();
        dispatchLink(link);
    }
}

void AppLinkHelper::dispatchLink(const QUrl& link) {
    // After the current frame, when the view tree has settled.
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        guard_.get(),
        [this, link, generation] {
            if (generation != generation_ || !handler_) return;
            try {
                handler_(link);
            } catch (...) {
                LogUtils::error(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

void AppLinkHelper::openLink(const QUrl& link) {
    if (!handler_) return;
    try {
        handler_(link);
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
}

void AppLinkHelper::dispose() {
    QObject::disconnect(subscription_);
    subscription_ = {};
    handler_ = nullptr;
    initialized_ = false;
    setupStarted_ = false;
    navigatorReady_ = false;
    queued_.reset();
    initialLink_.reset();
    ++generation_;
}
