#pragma once

// A real store in a temporary folder and a manual clock: what the push queue, the observers and
// the stock service tests share.

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "common/clock.h"
#include "data/app_database.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "resources/app_locale.h"
#include "resources/s.h"

class BackgroundStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        S::load(AppLocale{"vi", std::nullopt});
        database_ = std::make_shared<AppDatabase>(store::Store::open(dir_.path(), store::getStoreModel()),
                                                  [] { return true; });
    }

    // Lets queued store notifications through, then moves the clock.
    void advance(std::chrono::milliseconds by) {
        QCoreApplication::processEvents();
        clock_.advance(by);
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir_;
    ManualClock clock_{QDateTime(QDate(2024, 5, 1), QTime(13, 0))};
    ScopedClockOverride clockOverride_{clock_};
    std::shared_ptr<AppDatabase> database_;
};
