#include "resources/app_localization_delegate.h"
#include "resources/localization_scope.h"
#include "resources/message_registry.h"
#include "resources/s.h"
#include "resources/text_notifier.h"
#include "s_test_access.h"

#include <QtCore/QObject>

#include <gtest/gtest.h>

namespace {

TEST_F(TextsTest, ReadingCurrentBeforeTheFirstLoadIsAClearError) {
    EXPECT_THROW(S::current(), TextsNotLoaded);
    QObject page;
    EXPECT_THROW(S::of(&page), TextsNotLoaded);
    EXPECT_FALSE(S::maybeOf(&page).has_value());
}

TEST_F(TextsTest, EachLoadMakesANewCurrentInstanceAndBuildsATableOnce) {
    auto& registry = MessageRegistry::instance();
    const S first = loadName("vi");
    const S second = loadName("vi");
    EXPECT_NE(first.generation(), second.generation());
    EXPECT_EQ(S::current().generation(), second.generation());
    EXPECT_EQ(registry.registeredNames(), QStringList{"vi"});
    EXPECT_EQ(registry.buildCount("vi"), 1);

    loadName("en");
    EXPECT_EQ(S::current().table(), "Table");
    const int enBuilds = registry.buildCount("en");
    loadName("vi");
    EXPECT_EQ(S::current().table(), "Bàn");
    loadName("en");
    EXPECT_EQ(registry.buildCount("en"), enBuilds);
    EXPECT_EQ(registry.buildCount("en"), 1);
}

TEST_F(TextsTest, RegionsLoadUnderTheirCanonicalName) {
    loadName("vi", "");
    EXPECT_EQ(MessageRegistry::instance().defaultLocale(), "vi");
    loadName("vi", "vn");
    EXPECT_EQ(MessageRegistry::instance().defaultLocale(), "vi_VN");
    EXPECT_EQ(S::current().table(), "Bàn");
    EXPECT_TRUE(MessageRegistry::instance().registeredNames().contains("vi_VN"));
}

// The language a device shows (the saved choice, else the system's if it is one of the five,
// else English) and the table that a load of that locale name reaches.
TEST_F(TextsTest, LocaleResolution) {
    struct Case {
        const char* system;
        const char* chosen;     // the interface language
        const char* tableText;  // S::table() after loading the system name itself
    };
    const Case cases[] = {
        {"vi", "vi", "Bàn"},          {"vi_VN", "vi", "Bàn"}, {"en_US", "en", "Table"},
        {"ja_JP", "ja", "テーブル"},  {"ko", "ko", "테이블"}, {"zh", "zh", "桌子"},
        {"zh_Hans_CN", "zh", "桌子"}, {"fr", "en", "Bàn"},    {"C", "en", "Table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(AppLocalizationDelegate::chooseLanguage("", c.system), c.chosen);
        S::resetForTesting();
        S::load(AppLocale{c.system, std::nullopt});
        EXPECT_EQ(S::current().table(), QString::fromUtf8(c.tableText));
    }
    // A saved choice wins over the system; an unknown saved code does not.
    EXPECT_EQ(AppLocalizationDelegate::chooseLanguage("ko", "ja_JP"), "ko");
    EXPECT_EQ(AppLocalizationDelegate::chooseLanguage("de", "ja_JP"), "ja");
}

TEST_F(TextsTest, ALocaleWithoutATableRegistersNothingAndShowsVietnamese) {
    EXPECT_FALSE(MessageRegistry::instance().initializeMessages("fr"));
    EXPECT_FALSE(MessageRegistry::instance().isInitialized());
    const S s = loadName("fr");
    EXPECT_EQ(s.cancel(), "Hủy");
    EXPECT_TRUE(MessageRegistry::instance().registeredNames().isEmpty());
}

TEST_F(TextsTest, DelegateSupportsTheFiveLanguagesWhateverTheRegion) {
    EXPECT_EQ(AppLocalizationDelegate::supportedLanguages(),
              (QStringList{"vi", "en", "ja", "ko", "zh"}));
    EXPECT_TRUE(AppLocalizationDelegate::isSupported({"zh", "TW"}));
    EXPECT_TRUE(AppLocalizationDelegate::isSupported({"vi", std::nullopt}));
    EXPECT_FALSE(AppLocalizationDelegate::isSupported({"fr", "VN"}));
    EXPECT_FALSE(AppLocalizationDelegate::shouldReload());
}

TEST_F(TextsTest, NotifierAnnouncesOnlyRealLanguageChanges) {
    QStringList seen;
    const auto connection = QObject::connect(S::notifier(), &TextNotifier::languageChanged,
                                             [&seen](const QString& locale) {
                                                 // The new language is already in place.
                                                 seen << locale + ":" + S::current().table();
                                             });
    loadName("en");
    loadName("en");
    loadName("ja");
    loadName("ja");
    loadName("vi");
    QObject::disconnect(connection);
    EXPECT_EQ(seen, (QStringList{"en:Table", "ja:テーブル", "vi:Bàn"}));
}

TEST_F(TextsTest, ScopeGivesItsTextsToEveryObjectBelowItsRoot) {
    QObject root;
    QObject page(&root);
    QObject button(&page);
    QObject elsewhere;
    auto* scope = new LocalizationScope(&root);
    int rebuilt = 0;
    QObject::connect(scope, &LocalizationScope::textsChanged, [&rebuilt] { ++rebuilt; });

    scope->setLocale({"ko", std::nullopt});
    ASSERT_TRUE(S::maybeOf(&button).has_value());
    EXPECT_EQ(S::of(&button).table(), "테이블");
    EXPECT_FALSE(S::maybeOf(&elsewhere).has_value());
    EXPECT_THROW(S::of(&elsewhere), TextsNotLoaded);

    scope->setLocale({"ko", std::nullopt});
    scope->setLocale({"zh", std::nullopt});
    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(S::of(&page).table(), "桌子");
}

}  // namespace
