#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <functional>

#include "common/enums/money_enums.h"
#include "data/entities/fund/asset.h"
#include "resources/s.h"

// Texts in Vietnamese while a test runs.
struct PaymentCoreTestLocale {
    PaymentCoreTestLocale() { S::load(AppLocale{"vi", std::nullopt}); }
};

// A fund of the given kind.
inline Asset paymentTestFund(AssetType kind, std::int64_t assetId = 7) {
    Asset fund;
    fund.assetId = assetId;
    fund.type = enumRow(kind).id;
    fund.eWalletType = enumRow(kind).digitalId;
    return fund;
}

// A task that is done at once with the value. Coroutine lambdas holding string literals trip
// the compiler, so fakes hand their constant answers through this.
template <typename T>
QCoro::Task<T> paymentTestReady(T value) {
    co_return value;
}

// The outcome of a task whose awaits all complete at once (no event loop needed).
template <typename T>
T paymentTestRun(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Runs the event loop until the condition holds; false after a wide real-time margin (30 s).
inline bool paymentTestPumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 6000 && !done(); ++i) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}
