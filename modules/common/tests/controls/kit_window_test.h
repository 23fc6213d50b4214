#pragma once

#include "common/clock.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "kit_test_support.h"

#include <QStringList>

#include <memory>

// The input, list and picture tests: a window host on a manual clock, every animation instant.
class KitWindowTest : public KitTest {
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
