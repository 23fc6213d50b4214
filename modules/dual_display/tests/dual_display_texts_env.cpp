#include <gtest/gtest.h>

#include "resources/app_locale.h"
#include "resources/s.h"

namespace {

// The display's texts are asserted in Vietnamese, the language it starts in.
class DualDisplayTextsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

const auto* const kDualDisplayTexts = ::testing::AddGlobalTestEnvironment(new DualDisplayTextsEnvironment);

}  // namespace
