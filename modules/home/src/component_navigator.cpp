#include "home/component_navigator.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "common/controls/navigation/navigator.h"
#include "common/menu/component_item.h"
#include "home/home_bloc.h"

QCoro::Task<void> ComponentNavigator::onTapComponent(QWidget* context, ComponentItem item) {
    QPointer<QWidget> guard(context);
    if (const auto home = HomeBloc::current(); home && home->needLoginDevice(context, item.name())) {
        co_return;
    }
    if (item.onTap) {
        item.onTap(context);
        co_return;
    }
    if (item.permissionCheck && !item.permissionCheck()) co_return;
    QVariant arguments;
    if (item.arguments) arguments = co_await item.arguments();
    const QString route = item.routeName ? item.routeName() : QString();
    if (route.isEmpty() || !guard) co_return;
    if (Navigator* navigator = Navigator::maybeOf(guard)) {
        co_await navigator->pushNamed(route, arguments);
    }
}
