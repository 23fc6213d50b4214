#pragma once

#include "common/clock.h"
#include "common/models/num_config.h"
#include "printing/exception/print_exception.h"
#include "resources/s.h"
#include "virtual_printer/virtual_printer.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Texts in Vietnamese and the demo shop's money format ("35.000đ").
inline void usePrintingTestLocale() {
    S::load(AppLocale{"vi", std::nullopt});
    NumConfig config;
    config.thousandsSeparator = ".";
    config.decimalSeparator = ",";
    config.displayCurrencyUnit = 1;
    NumConfig::setCurrent(config);
}

// Runs the event loop until the condition holds; false after a wide real-time margin.
inline bool pumpUntil(const std::function<bool()>& done, int marginMs = 30000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > marginMs) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A task started now whose outcome the test reads later, so that a test can move a ManualClock
// while the task waits.
template <typename T>
struct RunningTask {
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
};

template <typename T>
std::shared_ptr<RunningTask<T>> startTask(QCoro::Task<T> task) {
    auto state = std::make_shared<RunningTask<T>>();
    [](QCoro::Task<T> t, std::shared_ptr<RunningTask<T>> s) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(t);
                s->value = true;
            } else {
                s->value.emplace(co_await std::move(t));
            }
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
    }(std::move(task), state);
    return state;
}

// Runs the task to its end; on a ManualClock, time moves on in steps while the task waits on
// it (once canAdvance holds), each step after a real pause so that socket events come first.
template <typename T>
std::shared_ptr<RunningTask<T>> runTask(
    QCoro::Task<T> task, ManualClock* clock = nullptr,
    std::chrono::milliseconds step = std::chrono::milliseconds(500),
    const std::function<bool()>& canAdvance = [] { return true; }) {
    auto state = startTask(std::move(task));
    const bool finished = pumpUntil([&] {
        if (!state->done && clock && clock->pendingTimers() > 0 && canAdvance()) {
            clock->advance(step);
        }
        return state->done;
    });
    EXPECT_TRUE(finished) << "the task did not end";
    return state;
}

// The message of the PrintException a task ended with, or "" when it ended otherwise.
template <typename T>
QString printFailure(const std::shared_ptr<RunningTask<T>>& state) {
    if (!state->error) return {};
    try {
        std::rethrow_exception(state->error);
    } catch (const PrintException& e) {
        return e.message();
    } catch (...) {
        return QStringLiteral("not a PrintException");
    }
}

// A loopback address of its own for each test, so that tests running at the same time never
// share port 9100.
inline QHostAddress freeLoopbackAddress(VirtualPrinter* listenWith = nullptr) {
    for (int tries = 0; tries < 200; ++tries) {
        const quint32 host = 0x7F000000u | quint32(QRandomGenerator::global()->bounded(2, 250) << 16) |
                             quint32(QRandomGenerator::global()->bounded(1, 250) << 8) |
                             quint32(QRandomGenerator::global()->bounded(1, 250));
        const QHostAddress address(host);
        if (!listenWith || listenWith->listen(address)) return address;
    }
    ADD_FAILURE() << "no free loopback address";
    return {};
}
