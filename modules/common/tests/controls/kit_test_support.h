#pragma once

#include "common/controls/kit/kit_activity.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

struct RecordedActivity {
    ActivityType type;
    QString target;
    std::optional<QString> extra;
};

// Every kit test: animations instant, activities recorded, nothing left on screen afterwards.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<RecordedActivity> activities;
};

// A tap where the user would tap: the widget under `pos` of `top` gets the press and the
// release, and what it does not take goes to its parents, as on screen.
void kitTapAt(QWidget* top, QPoint pos);
// A tap on the middle of `widget`, routed from its window.
void kitTap(QWidget* widget);
// Runs the posted events (deferred deletions, queued calls).
void kitProcessEvents();
// A key press and release delivered to the window as the platform delivers it: to the focus
// widget, or to the window itself when nothing has the focus.
void kitPressKeyInWindow(QWidget* window, Qt::Key key);
// The part of `widget` (in its own coordinates) that its ancestors up to and including `upTo`
// leave uncut.
QRect kitUncutRect(const QWidget* widget, const QWidget* upTo);

// The first descendant of `root` of type T whose predicate holds.
template <typename T, typename Pred>
T* kitFind(QWidget* root, Pred pred) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (T* t = dynamic_cast<T*>(w); t && pred(t)) return t;
    }
    return nullptr;
}
