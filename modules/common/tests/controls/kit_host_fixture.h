#pragma once

#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_dimen.h"
#include "kit_test_support.h"

#include <QApplication>
#include <QKeyEvent>

#include <memory>

// A shown window host (800 × 600 unless a test resizes it) with a first page "/home".
class KitHostTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        host = std::make_unique<WindowHost>();
        host->resize(800, 600);
        host->show();
        home = new QWidget;
        host->navigator()->openPage(home, {QStringLiteral("/home"), {}});
        kitProcessEvents();
    }
    void TearDown() override {
        host.reset();
        KitTest::TearDown();
    }
    Navigator* nav() { return host->navigator(); }
    void resizeHost(int w, int h) {
        host->resize(w, h);
        kitProcessEvents();
    }
    // A key press (and release) sent where the keyboard is.
    static void pressKey(Qt::Key key, const QString& text = {}, QWidget* to = nullptr,
                         Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = to ? to : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &up);
    }

    std::unique_ptr<WindowHost> host;
    QWidget* home = nullptr;
};
