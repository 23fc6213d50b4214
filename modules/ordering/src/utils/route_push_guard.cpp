#include "ordering/utils/route_push_guard.h"

#include <QCoro/QCoroTask>

#include "common/services/log_utils.h"

namespace {
QCoro::Task<void> routeGuardAwait(Route* route, std::shared_ptr<bool> busy,
                                  std::function<void(const QVariant&)> onResult) {
    QVariant result;
    try {
        result = co_await route->result();
    } catch (...) {
        *busy = false;
        throw;
    }
    *busy = false;
    if (onResult) onResult(result);
}
}  // namespace

bool RoutePushGuard::push(Navigator* navigator, const QString& name, const QVariant& arguments,
                          std::function<void(const QVariant&)> onResult) {
    return open(navigator, name, arguments, std::move(onResult)) != nullptr;
}

Route* RoutePushGuard::open(Navigator* navigator, const QString& name, const QVariant& arguments,
                            std::function<void(const QVariant&)> onResult) {
    if (*busy_ || !navigator) return nullptr;
    *busy_ = true;
    Route* route = navigator->openNamed(name, arguments);
    if (!route) {
        // No page was made (the navigator logged why): the next tap may try again.
        *busy_ = false;
        return nullptr;
    }
    runGuarded(routeGuardAwait(route, busy_, std::move(onResult)), "RoutePushGuard");
    return route;
}
