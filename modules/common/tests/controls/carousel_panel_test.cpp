#include "common/controls/lists/c_carousel.h"
#include "common/controls/lists/c_expandable_panel.h"
#include "common/controls/theme/app_dimen.h"
#include "kit_window_test.h"

using namespace std::chrono_literals;

namespace {
class CarouselPanelTest : public KitWindowTest {
protected:
    CCarousel<QString>* carousel(std::vector<QString> items) {
        auto* c = new CCarousel<QString>(
            {.items = std::move(items), .imageUrl = [](const QString&) { return QString(); }},
            home);
        c->resize(360, 200);
        c->show();
        kitProcessEvents();
        return c;
    }
};
}  // namespace

TEST_F(CarouselPanelTest, CarouselPlaysWithTwoPagesOrMore) {
    AppDimen::setCurrent(AppDimen::fromSize(360, 700));
    CCarousel<QString>* one = carousel({QStringLiteral("a")});
    EXPECT_FALSE(one->autoPlays());
    ASSERT_NE(one->indicator(), nullptr);
    EXPECT_EQ(one->indicator()->height(), 16);
    EXPECT_DOUBLE_EQ(one->pageHeight(), 120);

    CCarousel<QString>* three =
        carousel({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_TRUE(three->autoPlays());
    clock.advance(5999ms);
    EXPECT_EQ(three->currentIndex(), 0);
    clock.advance(1ms);
    EXPECT_EQ(three->currentIndex(), 1);
    three->animateToPage(2);  // the third dot
    EXPECT_EQ(three->currentIndex(), 2);
    clock.advance(5s);  // a manual turn starts the wait afresh
    EXPECT_EQ(three->currentIndex(), 2);
    clock.advance(1s);
    EXPECT_EQ(three->currentIndex(), 0);  // endless
}

TEST_F(CarouselPanelTest, PanelTogglesAndReports) {
    std::vector<bool> changes;
    CExpandablePanel panel(
        {.body = new QWidget, .onChanged = [&](bool v) { changes.push_back(v); }});
    EXPECT_FALSE(panel.isExpanded());
    EXPECT_EQ(panel.indicatorText(), QStringLiteral("Mở rộng"));
    panel.toggle();
    EXPECT_EQ(panel.indicatorText(), QStringLiteral("Thu gọn"));
    EXPECT_EQ(activities.back().extra, QStringLiteral("expand"));
    panel.toggle();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(activities.back().extra, QStringLiteral("collapse"));
    EXPECT_EQ(panel.indicatorText(), QStringLiteral("Mở rộng"));

    changes.clear();
    auto* whole = new CExpandablePanel({.body = new QWidget,
                                        .tapWholePanel = true,
                                        .onChanged = [&](bool v) { changes.push_back(v); }},
                                       home);
    whole->resize(300, 100);
    whole->show();
    kitTap(whole->indicator());  // one toggle, not two
    EXPECT_EQ(changes, std::vector<bool>{true});
}
