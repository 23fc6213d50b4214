#include "kit_test_support.h"

#include "common/controls/theme/text_style.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/theme/kit_timings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

void KitTest::SetUp() {
    KitTimings::setAllZero();
    activities.clear();
    KitActivity::setSink(
        [this](ActivityType type, const QString& target, const std::optional<QString>& extra) {
            activities.push_back({type, target, extra});
        });
}

void KitTest::TearDown() {
    KitActivity::setSink({});
    KitTimings::restoreDefaults();
    CTextScaler::setWindow(1.0);
    kitProcessEvents();
}

void kitTapAt(QWidget* top, QPoint pos) {
    QWidget* target = top->childAt(pos);
    if (!target) target = top;
    const QPointF local = target->mapFrom(top, pos);
    const QPointF global = top->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void kitTap(QWidget* widget) {
    QWidget* top = widget->window();
    kitTapAt(top, widget->mapTo(top, widget->rect().center()));
}

void kitProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void kitPressKeyInWindow(QWidget* window, Qt::Key key) {
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &up);
}

QRect kitUncutRect(const QWidget* widget, const QWidget* upTo) {
    QRect shown = widget->rect();
    QPoint offset;  // from `widget` to the ancestor in hand
    for (const QWidget* w = widget; w && w != upTo; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent) break;
        offset += w->pos();
        shown &= parent->rect().translated(-offset);
    }
    return shown;
}
