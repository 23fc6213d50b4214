#include "initializer/root_navigation.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "common/completer.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"

namespace {

// Completes its completer after the watched widget's next paint has finished, or after the
// fallback delay. Deletes itself.
class RootNavigationFrameWaiter : public QObject {
public:
    RootNavigationFrameWaiter(QWidget* watched, Completer<void> done)
        : QObject(watched), watched_(watched), done_(std::move(done)) {
        watched->installEventFilter(this);
        watched->update();
        QTimer::singleShot(kFallbackMs, this, [this] { finish(); });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The paint runs after this filter; the completion comes once it has finished.
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return false;
    }

private:
    static constexpr int kFallbackMs = 250;

    void finish() {
        if (finished_) return;
        finished_ = true;
        if (watched_) watched_->removeEventFilter(this);
        done_.tryComplete();
        deleteLater();
    }

    QPointer<QWidget> watched_;
    Completer<void> done_;
    bool painted_ = false;
    bool finished_ = false;
};

QCoro::Task<void> rootNavigationAwait(Completer<void>::Future future) {
    co_await future;
}

}  // namespace

Navigator* RootNavigation::rootNavigator() {
    WindowHost* host = WindowHost::primary();
    return host ? host->navigator() : nullptr;
}

Route* RootNavigation::pushNamedAndRemoveAll(Navigator* navigator, const QString& name,
                                             const QVariant& arguments) {
    if (!navigator) return nullptr;
    Route* opened = navigator->openNamed(name, arguments);
    if (!opened) return nullptr;
    const std::vector<Route*> below(navigator->routes());
    for (Route* route : below) {
        if (route != opened) navigator->removeRoute(route);
    }
    return opened;
}

Route* RootNavigation::replaceNamed(Navigator* navigator, Route* replaced, const QString& name,
                                    const QVariant& arguments) {
    return navigator ? navigator->replaceNamed(replaced, name, arguments) : nullptr;
}

QCoro::Task<void> RootNavigation::afterFrame(QWidget* context) {
    Completer<void> done;
    if (!context) co_return;
    // The page's own paint: it also comes while the window still waits, hidden, for its first
    // frame (the engine then draws the application off-screen).
    new RootNavigationFrameWaiter(context, done);
    co_await rootNavigationAwait(done.future());
}
