#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class Navigator;
class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// App-wide actions on the root navigator (the main window's), for code without a page of its
// own, and the registry through which services learn that the user touched the window.
namespace CommonFunc {

// The main window's navigator, else nullptr (and the same as a widget).
Navigator* rootNavigator();
QWidget* rootNavigatorWidget();

// Calls `action` with the root navigator as context when there is one and hands back what it
// returns (a task unchanged, for the caller to await); nothing, without calling it, otherwise.
// A void action gives whether it ran.
template <typename Action>
auto doInSafeContext(Action&& action) {
    using R = std::invoke_result_t<Action, QWidget*>;
    QWidget* nav = rootNavigatorWidget();
    if constexpr (std::is_void_v<R>) {
        if (!nav) return false;
        action(nav);
        return true;
    } else {
        if (!nav) return std::optional<R>();
        return std::optional<R>(action(nav));
    }
}

// Pops routes of the navigator of `context` down to the route named `routeName` and that route
// too (when `context` is still there then), true; without such a route pops down to the first
// route, false. False at once when `context` is gone.
bool safePopToRoute(QWidget* context, const QString& routeName);

// Closes the root navigator's top route when it allows it; whether a route was closed.
QCoro::Task<bool> safeDismissDialog();

// The global tap registry: insertion-ordered, a name registered again keeps its place.
void addGlobalTapListener(const QString& name, std::function<void()> action);
void removeGlobalTapListener(const QString& name);
std::vector<std::function<void()>> globalTapListeners();
// The root view calls it on every pointer-down in a window: runs a copy of the listeners in
// order, so a listener may add or remove listeners.
void notifyGlobalTap();
// Makes every window host report its pointer-downs (the window host does it when it is made).
void watchGlobalTaps();

}  // namespace CommonFunc

// Drops pointer events reported exactly at the window origin (0, 0), so that no control acts on
// them; events anywhere else pass untouched. Installed once.
class PointerGuards {
public:
    static void installZeroOffsetPointerGuard();
    static bool isInstalled();
    // How many guards are in place (never more than one).
    static int installedCount();
};
