#pragma once

#include "resources/app_locale.h"
#include "resources/s.h"

#include <gtest/gtest.h>

// Reaches the accessor's lookup by key, to check properties over every key at once.
struct STestAccess {
    static QString text(TextKey key) { return S::text(key); }
};

// Each test starts from a process that has loaded nothing.
class TextsTest : public ::testing::Test {
protected:
    void SetUp() override { S::resetForTesting(); }
    void TearDown() override { S::resetForTesting(); }

    static S loadName(const QString& language, const char* region = nullptr) {
        AppLocale locale{language, std::nullopt};
        if (region) locale.countryCode = QString::fromLatin1(region);
        return S::load(locale);
    }
};
