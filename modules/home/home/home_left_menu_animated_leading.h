#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "common/controls/navigation/navigator.h"
#include "common/enums/component.h"

namespace QCoro {
template <typename T>
class Task;
}

// The tablet layout's menu button at the start of a component page's app bar: opens a floating
// menu of the visible components and the edition's home, and switches the shown component.
// `onWillChange` may keep the user on the page (it is asked only when another component is
// chosen).
class HomeLeftMenuAnimatedLeading : public QWidget {
    Q_OBJECT
public:
    HomeLeftMenuAnimatedLeading(Component component,
                                std::function<QCoro::Task<bool>()> onWillChange = {},
                                QWidget* parent = nullptr);
    ~HomeLeftMenuAnimatedLeading() override;

    bool isOpen() const { return menu_ != nullptr; }
    void toggle();
    // What choosing a card does, after the menu closed.
    QCoro::Task<void> choose(QString name);
    QWidget* menuContent() const { return content_; }

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void open();
    void closeMenu();

    Component component_;
    std::function<QCoro::Task<bool>()> onWillChange_;
    QPointer<Route> menu_;
    QPointer<QWidget> content_;
};

// Holds the place of the left-menu button in an app bar built before its page is on screen:
// when first shown it asks HomeBloc::getAppBarLeading for its own place and takes the button when
// one belongs there, else stays empty and takes no width.
class HomeLeftMenuSlot : public QWidget {
    Q_OBJECT
public:
    explicit HomeLeftMenuSlot(Component component, QWidget* parent = nullptr);
    QWidget* button() const { return button_; }
    // Asks again (the shown component or the route may have changed).
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Component component_;
    QPointer<QWidget> button_;
};
