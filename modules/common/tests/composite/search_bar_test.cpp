#include "common/clock.h"
#include "common/composite/c_search_bar.h"
#include "common/composite/scanned_text.h"
#include "common/composite/search_bar_or_title.h"
#include "common/controls/kit/kit_activity.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
class SearchBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        KitActivity::setSink([this](ActivityType, const QString& target,
                                    const std::optional<QString>&) { tracked.push_back(target); });
    }
    void TearDown() override {
        KitActivity::setSink({});
        CSearchBar::setScanFlow({});
    }
    CSearchBar::Fields withDebounce(std::optional<std::chrono::milliseconds> debounce) {
        CSearchBar::Fields f;
        f.debounce = debounce;
        f.onSearch = [this](const QString& t) { searches.push_back(t); };
        return f;
    }

    ManualClock clock;
    ScopedClockOverride use{clock};
    QStringList searches;
    QStringList tracked;
};
}  // namespace

TEST_F(SearchBarTest, TypingSearchesOnceAfterThePauseWithTheWholeText) {
    CSearchBar bar(withDebounce(300ms));
    bar.typeText("c");
    clock.advance(200ms);
    bar.typeText("ca");
    clock.advance(299ms);
    bar.typeText("caf");
    clock.advance(299ms);
    EXPECT_TRUE(searches.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(searches, QStringList{"caf"});
    clock.advance(5s);
    EXPECT_EQ(searches.size(), 1);
}

TEST_F(SearchBarTest, WithoutADebounceTypingNeverSearches) {
    CSearchBar bar(withDebounce(std::nullopt));
    bar.typeText("tea");
    clock.advance(10s);
    EXPECT_TRUE(searches.isEmpty());
    bar.submit();
    EXPECT_EQ(searches, QStringList{"tea"});
}

// Submit and clear search at once; the pause that typing started must not search again.
TEST_F(SearchBarTest, SubmitAndClearDropThePendingPause) {
    CSearchBar bar(withDebounce(400ms));
    bar.typeText("milk");
    bar.submit();
    clock.advance(1s);
    EXPECT_EQ(searches, QStringList{"milk"});

    bar.typeText("milk t");
    bar.clear();
    clock.advance(1s);
    EXPECT_EQ(searches, (QStringList{"milk", ""}));
    EXPECT_EQ(bar.text(), "");
    EXPECT_EQ(tracked, (QStringList{"CSearchBar", "CSearchBar.clear"}));
}

TEST_F(SearchBarTest, ClearButtonAndClearingFollowTheActionConfig) {
    struct Case {
        const char* name;
        bool clearOnlyWithText;
        bool resetOnClear;
        bool collapsible;
        QString text;
        bool showsClear;
        QStringList searches;
    };
    const Case cases[] = {
        {"defaults, empty", true, true, false, "", false, {}},
        {"defaults, with text", true, true, false, "x", true, {""}},
        {"clear also when empty", false, true, false, "", true, {""}},
        {"collapsible always offers clear", true, true, true, "", true, {}},
        {"no reset keeps typing", true, false, false, "x", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        searches.clear();
        auto f = withDebounce(std::nullopt);
        f.actionConfig.clearOnlyWithText = c.clearOnlyWithText;
        f.actionConfig.resetOnClear = c.resetOnClear;
        f.mode.collapsible = c.collapsible;
        f.initialText = c.text;
        CSearchBar bar(f);
        EXPECT_EQ(bar.showsClear(), c.showsClear);
        bar.clear();
        EXPECT_EQ(searches, c.searches);
        EXPECT_EQ(bar.text(), "");
        EXPECT_EQ(bar.isButton(), c.collapsible);
    }
}

TEST_F(SearchBarTest, ACollapsibleBarTogglesBetweenButtonAndField) {
    std::vector<bool> toggles;
    auto f = withDebounce(std::nullopt);
    f.mode.collapsible = true;
    f.mode.startAsButton = true;
    f.mode.onToggle = [&](bool collapsed) { toggles.push_back(collapsed); };
    CSearchBar bar(f);
    EXPECT_TRUE(bar.isButton());
    EXPECT_EQ(bar.searchButton()->objectName(), "search-button");
    bar.expand();
    EXPECT_FALSE(bar.isButton());
    bar.submit();  // empty text collapses it again
    EXPECT_TRUE(bar.isButton());
    EXPECT_EQ(toggles, (std::vector<bool>{false, true}));
    EXPECT_EQ(searches, QStringList{""});
}

TEST_F(SearchBarTest, AScannedCodeIsCleanedBeforeItSearches) {
    auto f = withDebounce(300ms);
    f.actionConfig.showScan = true;
    CSearchBar bar(f);
    CSearchBar::setScanFlow([](QWidget*, std::function<void(const QString&)> onCode) {
        onCode(QStringLiteral("  89\x1b[2J3\r\n12\x07") + QString(3000, u'7'));
    });
    bar.typeText("old");
    bar.scan();
    clock.advance(1s);
    ASSERT_EQ(searches.size(), 1);
    EXPECT_TRUE(searches[0].startsWith("89[2J3  12777")) << searches[0].left(20).toStdString();
    EXPECT_EQ(searches[0].size(), ScannedText::kMaxChars);
    EXPECT_EQ(bar.text(), searches[0]);
    EXPECT_EQ(tracked.last(), "CSearchBar.scan");

    // A flow of the caller's own replaces the camera: the bar changes nothing itself.
    int ownScans = 0;
    auto g = withDebounce(std::nullopt);
    g.actionConfig.showScan = true;
    g.actionConfig.onScan = [&] { ++ownScans; };
    CSearchBar own(g);
    own.scan();
    EXPECT_EQ(ownScans, 1);
    EXPECT_EQ(own.text(), "");
    EXPECT_EQ(searches.size(), 1);
}

TEST(ScannedText, KeepsPrintableTextAndCutsAtACharacterBoundary) {
    EXPECT_EQ(ScannedText::sanitize("\tSKU-42\n"), "SKU-42");
    const QString withNul = QString::fromUtf8("Cà phê") + QChar(0) + QString::fromUtf8(" sữa");
    EXPECT_EQ(ScannedText::sanitize(withNul), QString::fromUtf8("Cà phê sữa"));
    QString emoji = QString(ScannedText::kMaxChars - 1, u'a') + QString::fromUtf8("😀");
    const QString cut = ScannedText::sanitize(emoji);
    EXPECT_EQ(cut.size(), ScannedText::kMaxChars - 1);
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

TEST(SearchBarOrTitle, WideRowsShowBothAndNarrowRowsLetTheBarReplaceTheTitle) {
    QWidget window;
    window.resize(1000, 80);
    window.show();
    CSearchBar::Fields always;
    always.decoration.borderRadius = 12;
    always.decoration.prefixPadding = EdgeInsets::all(4);
    SearchBarOrTitle wide(always, QStringLiteral("Orders"), std::nullopt, &window);
    wide.resize(1000, 56);
    wide.show();
    ASSERT_TRUE(wide.isWide());
    EXPECT_EQ(wide.bar()->fields().decoration.width, 300);
    EXPECT_FALSE(wide.bar()->fields().decoration.borderRadius);
    EXPECT_FALSE(wide.bar()->fields().decoration.prefixPadding);
    EXPECT_EQ(wide.titleLabel()->width(), 250);

    CSearchBar::Fields collapsible;
    collapsible.mode.collapsible = true;
    collapsible.mode.startAsButton = true;
    std::vector<bool> toggles;
    collapsible.mode.onToggle = [&](bool c) { toggles.push_back(c); };
    SearchBarOrTitle narrow(collapsible, QStringLiteral("Orders"), std::nullopt, &window);
    narrow.resize(400, 56);
    narrow.show();
    ASSERT_FALSE(narrow.isWide());
    ASSERT_TRUE(narrow.titleLabel());
    narrow.bar()->expand();
    QCoreApplication::processEvents();
    EXPECT_FALSE(narrow.titleLabel());
    EXPECT_FALSE(narrow.bar()->isButton());
    EXPECT_EQ(toggles, std::vector<bool>{false});
}
