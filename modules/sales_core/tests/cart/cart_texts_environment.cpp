// The cart controls read their labels and toasts from the Vietnamese texts, as a shop sees them.
#include <gtest/gtest.h>

#include "resources/app_locale.h"
#include "resources/s.h"

namespace {

struct CartTextsEnvironment : ::testing::Environment {
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

[[maybe_unused]] ::testing::Environment* const kCartTexts =
    ::testing::AddGlobalTestEnvironment(new CartTextsEnvironment);

}  // namespace
