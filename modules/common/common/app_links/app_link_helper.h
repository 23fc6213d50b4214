#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

class AppLinkService;

// Receives the links that open the application (the one the process started with and those that
// arrive while it runs), holds them back until the home page says the navigator is ready (only
// the last waiting link survives) and hands each to one handler, after the current frame. Links
// of the application's own (banners) go straight to the handler through openLink.
class AppLinkHelper {
public:
    using Handler = std::function<void(const QUrl& link)>;

    // The shared instance; its service is set by the program before initialize.
    static AppLinkHelper& instance();
    explicit AppLinkHelper(AppLinkService* service = nullptr);
    ~AppLinkHelper();
    AppLinkHelper(const AppLinkHelper&) = delete;
    AppLinkHelper& operator=(const AppLinkHelper&) = delete;

    void setService(AppLinkService* service);

    // Sets the handler; the first call also reads the initial link and subscribes to the later
    // ones. A failing set-up still counts as done (links then never arrive).
    QCoro::Task<void> initialize(Handler handler);
    // The navigator is ready: dispatches the waiting link, if any.
    void processQueuedDeeplinks();
    // Hands `link` to the handler at once (no queue, no wait).
    void openLink(const QUrl& link);
    // Forgets the subscription, the handler, both flags, the waiting link and the initial link.
    void dispose();

    bool isInitialized() const { return initialized_; }
    bool isNavigatorReady() const { return navigatorReady_; }
    std::optional<QUrl> queuedLink() const { return queued_; }

private:
    QCoro::Task<void> setupAppLinks();
    void handleStreamLink(const QUrl& link);
    void handleIncomingLink(const QUrl& link);
    void dispatchLink(const QUrl& link);

    QPointer<AppLinkService> service_;
    QMetaObject::Connection subscription_;
    Handler handler_;
    bool initialized_ = false;
    bool setupStarted_ = false;
    std::optional<QUrl> queued_;
    bool navigatorReady_ = false;
    std::optional<QUrl> initialLink_;
    // Dispatches scheduled before a dispose are dropped, and so are those of a helper that is gone.
    quint64 generation_ = 0;
    std::unique_ptr<QObject> guard_;
};
