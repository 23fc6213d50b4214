#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>

// Helpers of the page tests on Qt's offscreen platform.
namespace widget_test {

// Runs what is posted (deferred deletions, queued calls, first frames).
inline void spin() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until `done` holds; false after 5 s, a margin a loaded machine keeps.
inline bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// With ZENTIL_SCREENSHOT_DIR set, saves `window` as <dir>/<name>.png; otherwise nothing.
inline void screenshot(QWidget* window, const char* name) {
    const QString dir = qEnvironmentVariable("ZENTIL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    spin();
    window->grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

}  // namespace widget_test
