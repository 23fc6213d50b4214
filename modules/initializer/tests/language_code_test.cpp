#include <gtest/gtest.h>

#include "initializer/language_code.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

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

TEST(LanguageCodeTest, EveryLanguageHasAFlagThatDraws) {
    for (LanguageCode language : language_code::kValues) {
        SCOPED_TRACE(language_code::code(language).toStdString());
        QSvgRenderer flag(language_code::flagImage(language));
        ASSERT_TRUE(flag.isValid());
        EXPECT_EQ(flag.defaultSize(), QSize(30, 20));
        // Drawn, not blank: more than one colour reaches the picture.
        QImage image(60, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        flag.render(&painter);
        painter.end();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        }
        EXPECT_GE(colours.size(), 2);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);  // the whole field is painted
    }
}

}  // namespace
