#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/controls/theme/kit_timings.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "resources/s.h"
#include "widget_test_support.h"

// A shown window with a first page, on which a test opens the page it checks.
class LoginDevicePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        KitTimings::setAllZero();
        S::load(AppLocale{"vi", std::nullopt});
        host = std::make_unique<WindowHost>();
        host->resize(800, 600);
        host->show();
        host->navigator()->openPage(new QWidget, {QStringLiteral("/home"), {}});
        spin();
    }
    void TearDown() override {
        host.reset();
        spin();
    }

    Navigator* nav() { return host->navigator(); }

    static bool spinUntil(const std::function<bool()>& done) { return widget_test::spinUntil(done); }
    static void spin() { widget_test::spin(); }
    void screenshot(const char* name) { widget_test::screenshot(host.get(), name); }

    std::unique_ptr<WindowHost> host;
};
