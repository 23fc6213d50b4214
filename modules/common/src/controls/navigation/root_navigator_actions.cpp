#include "common/controls/navigation/root_navigator_actions.h"

#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QMouseEvent>
#include <QPointer>
#include <QTouchEvent>

#include <utility>

namespace {
struct RootNavGlobalTaps {
    std::vector<std::pair<QString, std::function<void()>>> listeners;
};
RootNavGlobalTaps& rootNavGlobalTaps() {
    static RootNavGlobalTaps taps;
    return taps;
}

// One filter on the application for the pointer guard and the global taps.
class RootNavPointerFilter : public QObject {
public:
    static RootNavPointerFilter& instance() {
        static RootNavPointerFilter* filter = [] {
            auto* f = new RootNavPointerFilter;
            qApp->installEventFilter(f);
            return f;
        }();
        return *filter;
    }
    bool guard = false;
    bool taps = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        const bool pointer = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                             t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove ||
                             t == QEvent::TouchBegin || t == QEvent::TouchUpdate ||
                             t == QEvent::TouchEnd;
        if (!pointer || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        auto* pe = static_cast<QPointerEvent*>(event);
        if (pe->points().isEmpty()) return false;
        const QPointF local = pe->points().first().position();
        const QPointF inWindow = w->mapTo(w->window(), local);
        if (guard && inWindow == QPointF(0, 0)) return true;
        const bool down = t == QEvent::MouseButtonPress || t == QEvent::TouchBegin;
        // Once per press: where it lands first (nothing under it takes mouse events).
        if (taps && down && !w->childAt(local.toPoint()) && WindowHost::of(w)) {
            CommonFunc::notifyGlobalTap();
        }
        return false;
    }
};
int rootNavGuardCount = 0;
}  // namespace

namespace CommonFunc {

Navigator* rootNavigator() {
    WindowHost* host = WindowHost::primary();
    return host ? host->navigator() : nullptr;
}

QWidget* rootNavigatorWidget() {
    return rootNavigator();
}

bool safePopToRoute(QWidget* context, const QString& routeName) {
    // A popped page stays alive until the event loop deletes it, like a page leaving the screen.
    QPointer<QWidget> ctx(context);
    auto mounted = [&ctx] { return !ctx.isNull(); };
    if (!mounted()) return false;
    Navigator* nav = Navigator::maybeOf(context);
    if (!nav) return false;
    Route* target = nullptr;
    const auto& routes = nav->routes();
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        if ((*it)->settings().name == routeName) {
            target = *it;
            break;
        }
    }
    if (!target) {
        nav->popUntil([](Route* r) { return r->isFirst(); });
        return false;
    }
    QPointer<Route> targetRef(target);
    nav->popUntil([targetRef](Route* r) { return r == targetRef; });
    if (mounted() && targetRef && targetRef->isActive()) nav->removeRoute(targetRef);
    return true;
}

QCoro::Task<bool> safeDismissDialog() {
    Navigator* nav = rootNavigator();
    if (!nav) co_return false;
    co_return nav->maybePop();
}

void addGlobalTapListener(const QString& name, std::function<void()> action) {
    auto& list = rootNavGlobalTaps().listeners;
    for (auto& entry : list) {
        if (entry.first == name) {
            entry.second = std::move(action);
            return;
        }
    }
    list.emplace_back(name, std::move(action));
}

void removeGlobalTapListener(const QString& name) {
    std::erase_if(rootNavGlobalTaps().listeners, [&](const auto& e) { return e.first == name; });
}

std::vector<std::function<void()>> globalTapListeners() {
    std::vector<std::function<void()>> out;
    for (const auto& e : rootNavGlobalTaps().listeners) out.push_back(e.second);
    return out;
}

void notifyGlobalTap() {
    for (const auto& action : globalTapListeners()) {
        if (action) action();
    }
}

void watchGlobalTaps() {
    RootNavPointerFilter::instance().taps = true;
}

}  // namespace CommonFunc

void PointerGuards::installZeroOffsetPointerGuard() {
    auto& filter = RootNavPointerFilter::instance();
    if (filter.guard) return;
    filter.guard = true;
    ++rootNavGuardCount;
}

bool PointerGuards::isInstalled() {
    return rootNavGuardCount > 0;
}

int PointerGuards::installedCount() {
    return rootNavGuardCount;
}
