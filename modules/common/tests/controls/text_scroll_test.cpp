#include "common/clock.h"
#include "common/controls/text/c_text_scroll.h"
#include "kit_test_support.h"

#include <QFontMetricsF>

#include <chrono>

using std::chrono::milliseconds;

class TextScrollTest : public KitTest {
protected:
    ManualClock clock;
};

TEST_F(TextScrollTest, TextThatFitsNeverMovesAndSpendsItsRuns) {
    ScopedClockOverride use(clock);
    CTextScroll scroll({.text = QStringLiteral("Tại cửa hàng")});
    scroll.resize(300, 20);
    scroll.show();
    clock.advance(milliseconds(1000));
    EXPECT_TRUE(scroll.isTimerActive());
    clock.advance(milliseconds(1000));
    EXPECT_EQ(scroll.runCount(), 20);
    clock.advance(milliseconds(50));
    EXPECT_FALSE(scroll.isTimerActive());
    EXPECT_EQ(scroll.offset(), 0);
    EXPECT_FALSE(scroll.hasEndlessText());
}

TEST_F(TextScrollTest, EndlessModeLaysOutTwoCopiesThenGlidesOneCopyAndGap) {
    ScopedClockOverride use(clock);
    const QString text = QStringLiteral("Trực tuyến — một dòng chữ rất dài cần cuộn ngang");
    CTextScroll scroll({.text = text});
    scroll.resize(100, 20);
    scroll.show();
    clock.advance(milliseconds(1000 + 50));  // the first run
    EXPECT_EQ(scroll.runCount(), 1);
    EXPECT_TRUE(scroll.hasEndlessText());
    EXPECT_EQ(scroll.shownText(), text + QStringLiteral("     ") + text);
    EXPECT_EQ(scroll.offset(), 0);

    const double distance =
        QFontMetricsF(CTextStyle::caption().font()).horizontalAdvance(text + "     ");
    const qint64 duration = scroll.durationFor(distance);
    EXPECT_EQ(duration, std::llround(distance * 1000 / 80));
    clock.advance(milliseconds(50 + duration / 2));  // the second run, halfway
    EXPECT_EQ(scroll.runCount(), 2);
    EXPECT_NEAR(scroll.offset(), distance / 2, distance * 0.05);
    clock.advance(milliseconds(duration / 2 + 20));  // arrived and jumped back: same picture
    EXPECT_EQ(scroll.offset(), 0);
    clock.advance(milliseconds(900));  // still pausing
    EXPECT_EQ(scroll.runCount(), 2);

    // A new text starts over with a single copy; the runs go on.
    scroll.setText(QStringLiteral("Khác"));
    EXPECT_FALSE(scroll.hasEndlessText());
    EXPECT_EQ(scroll.offset(), 0);
    clock.advance(milliseconds(200));
    EXPECT_GE(scroll.runCount(), 3);
    EXPECT_FALSE(scroll.hasEndlessText());
    EXPECT_EQ(scroll.offset(), 0);
}

TEST_F(TextScrollTest, StopsWhenItLeavesTheScreen) {
    ScopedClockOverride use(clock);
    CTextScroll scroll({.text = QStringLiteral("một dòng chữ rất dài không vừa ô"),
                        .mode = TextScrollMode::bouncing});
    scroll.resize(60, 20);
    scroll.show();
    clock.advance(milliseconds(1000));
    scroll.hide();
    clock.advance(milliseconds(100));
    EXPECT_FALSE(scroll.isTimerActive());
}
