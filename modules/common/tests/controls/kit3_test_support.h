#pragma once

#include "common/clock.h"
#include "common/controls/navigator.h"
#include "common/controls/window_host.h"
#include "kit_test_support.h"

#include <QStringList>

#include <memory>

// The input, list and picture tests: a window host on a manual clock, every animation instant.
class Kit3Test : public KitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Navigator* nav() const { return host->navigator(); }
    // The content of the route on top.
    QWidget* top() const;
    // The messages of the toasts shown or waiting.
    QStringList toasts() const;

    ManualClock clock;
    std::unique_ptr<ScopedClockOverride> useClock;
    std::unique_ptr<WindowHost> host;
    QWidget* home = nullptr;
};

// The first descendant of `root` of type T whose predicate holds, routes included.
template <typename T, typename Pred>
T* kit3Find(QWidget* root, Pred pred) {
    return kitFind<T>(root, pred);
}
