#include <gtest/gtest.h>

#include "initializer/language_code.h"

namespace {

TEST(LanguageCodeTest, EachLanguageHasItsCodeUpperCodeAndOwnName) {
    struct Case {
        LanguageCode language;
        const char* code;
        const char* upper;
        const char* title;
    };
    const Case cases[] = {{LanguageCode::vi, "vi", "VI", "Tiếng Việt"},
                          {LanguageCode::en, "en", "EN", "English"},
                          {LanguageCode::ja, "ja", "JA", "日本語"},
                          {LanguageCode::zh, "zh", "ZH", "中文"},
                          {LanguageCode::ko, "ko", "KO", "한국어"}};
    std::size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(language_code::kValues[index++], c.language);  // the pickers' order
        EXPECT_EQ(language_code::code(c.language), QString::fromUtf8(c.code));
        EXPECT_EQ(language_code::upperCode(c.language), QString::fromUtf8(c.upper));
        EXPECT_EQ(language_code::title(c.language), QString::fromUtf8(c.title));
        EXPECT_EQ(language_code::orDefault(QString::fromUtf8(c.code)), c.language);
    }
    EXPECT_EQ(language_code::orDefault(std::nullopt), LanguageCode::en);
    EXPECT_EQ(language_code::orDefault(u"fr"), LanguageCode::en);
    EXPECT_EQ(language_code::orDefault(u"VI"), LanguageCode::en);  // codes compare exactly
}

}  // namespace
