#include <gtest/gtest.h>

#include <QObject>

#include "initializer/app_bloc.h"
#include "startup_test_support.h"

namespace {

struct BlocHarness {
    std::shared_ptr<MemoryStartupPreferences> preferences =
        std::make_shared<MemoryStartupPreferences>();
    QString platform = "vi";
    std::optional<LanguageCode> requestLanguage;
    AppBloc bloc{AppBloc::Environment{
        [this] { return std::static_pointer_cast<StartupPreferences>(preferences); },
        [this] { return platform; }, [this](LanguageCode l) { requestLanguage = l; }}};

    void send(auto event) {
        bloc.add(std::move(event));
        EXPECT_TRUE(spinUntil([&] { return !bloc.isProcessing(); }));
        QCoreApplication::processEvents();
    }
};

TEST(AppBlocTest, ChoosesTheStoredThenTheSystemLanguageElseEnglish) {
    struct Case {
        const char* name;
        std::optional<QString> legacy;
        std::optional<QString> stored;
        QString platform;
        LanguageCode expected;
        std::optional<QString> storedAfter;
    };
    const Case cases[] = {
        {"nothing stored, Japanese system", {}, {}, "ja", LanguageCode::ja, {}},
        {"nothing stored, French system", {}, {}, "fr", LanguageCode::en, {}},
        {"stored choice wins", {}, "zh", "ja", LanguageCode::zh, "zh"},
        {"legacy key moves to the current one", "ko", {}, "en", LanguageCode::ko, "ko"},
        {"legacy key replaces a stored choice", "ko", "vi", "en", LanguageCode::ko, "ko"},
        {"unknown stored code leaves it to the system", {}, "xx", "vi", LanguageCode::vi, "xx"},
        {"codes match exactly", {}, "EN", "C", LanguageCode::en, "EN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlocHarness h;
        if (c.legacy) h.preferences->values["lanague"] = *c.legacy;
        if (c.stored) h.preferences->values["languageCode"] = *c.stored;
        h.platform = c.platform;
        QObject root;
        auto syncs = std::make_shared<const std::vector<SyncOperation>>(3);
        h.send(AppInitiated{&root, syncs});
        EXPECT_EQ(h.bloc.state().language, c.expected);
        EXPECT_EQ(h.bloc.state().pairSyncs, syncs);
        EXPECT_EQ(h.requestLanguage, c.expected);
        EXPECT_FALSE(h.preferences->values.contains("lanague"));
        EXPECT_EQ(h.preferences->getString("languageCode"), c.storedAfter);
    }
}

TEST(AppBlocTest, LanguageChangesAreStoredOnlyWhenAsked) {
    BlocHarness h;
    QObject root;
    h.send(AppInitiated{&root, std::make_shared<const std::vector<SyncOperation>>(2)});
    const PairSyncs syncs = h.bloc.state().pairSyncs;

    h.send(AppLanguageChanged{LanguageCode::zh, true});
    EXPECT_EQ(h.bloc.state().language, LanguageCode::zh);
    EXPECT_EQ(h.bloc.state().pairSyncs, syncs);
    EXPECT_EQ(h.preferences->getString("languageCode"), QString("zh"));
    EXPECT_EQ(h.requestLanguage, LanguageCode::zh);

    // The customer display shows a language to the guest without storing it.
    h.send(AppLanguageChanged{LanguageCode::en, false});
    EXPECT_EQ(h.bloc.state().language, LanguageCode::en);
    EXPECT_EQ(h.preferences->getString("languageCode"), QString("zh"));
    EXPECT_EQ(h.requestLanguage, LanguageCode::zh);

    h.send(AppThemeChanged{});
    EXPECT_EQ(h.bloc.state().language, LanguageCode::en);
}

TEST(AppBlocTest, RootGoneBeforeTheChoiceLeavesTheInitialState) {
    BlocHarness h;
    h.platform = "ja";
    auto* root = new QObject;
    h.bloc.add(AppInitiated{root, std::make_shared<const std::vector<SyncOperation>>(1)});
    delete root;
    EXPECT_TRUE(spinUntil([&] { return !h.bloc.isProcessing(); }));
    EXPECT_EQ(h.bloc.state().language, LanguageCode::vi);
    EXPECT_TRUE(h.bloc.state().syncs().empty());
}

}  // namespace
