#pragma once

class QWidget;
struct ComponentItem;
namespace QCoro {
template <typename T>
class Task;
}

// The one way a home component opens: device check, tap action, permission check, arguments,
// then its named route on the context's navigator. A route no module answers yet shows the
// route-not-found page.
class ComponentNavigator {
public:
    static QCoro::Task<void> onTapComponent(QWidget* context, ComponentItem item);
};
