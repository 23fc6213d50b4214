#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// Turns the event loop until `done` holds or `timeoutMs` passed; returns whether it holds.
inline bool engineWaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
