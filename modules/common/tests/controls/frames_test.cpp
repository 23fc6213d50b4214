#include "common/controls/bars/bottom_action_bar.h"
#include "common/controls/bars/c_bottom_nav_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/bars/c_tab_bar.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_floating_action_button.h"
#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/kit/kit_preferences.h"
#include "common/controls/text/c_text.h"
#include "common/controls/tooltips/guided_tour.h"
#include "kit_host_fixture.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

class FramesTest : public KitHostTest {
protected:
    void TearDown() override {
        KitPreferences::setAccess({}, {});
        KitHostTest::TearDown();
    }
};

TEST_F(FramesTest, ActionBarGainsACloseButtonOnlyInATabletDialog) {
    struct Case {
        int width;
        bool inDialog;
        bool autoClose;
        bool closeShown;
    };
    const Case cases[] = {{800, true, true, true},
                          {420, true, true, false},
                          {800, false, true, false},
                          {800, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << c.inDialog << c.autoClose);
        resizeHost(c.width, 700);
        CButton* save = CButton::save([] {});
        auto* bar = new BottomActionBar({.primaryButton = save, .autoClose = c.autoClose});
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        l->addStretch(1);
        l->addWidget(bar);
        auto shown = c.inDialog ? ViewUtils::openPageAsDialog(host.get(), page) : nav()->push(page);
        kitProcessEvents();
        if (c.closeShown) {
            ASSERT_NE(bar->leftButton(), nullptr);
            EXPECT_EQ(bar->leftButton()->label(), QStringLiteral("Đóng"));
            EXPECT_NEAR(bar->leftButton()->width(), save->width(), 1);  // equal shares
            kitTap(bar->leftButton());  // the grey close button closes the dialog
        } else {
            EXPECT_EQ(bar->leftButton(), nullptr);
            EXPECT_EQ(save->width(), bar->width() - 32);
            nav()->pop();
        }
        EXPECT_FALSE(QCoro::waitFor(std::move(shown)).isValid());
    }
    // No button at all: no space, leading or not.
    BottomActionBar empty({.leading = new QWidget, .autoClose = false});
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

TEST_F(FramesTest, BottomSheetShowsItsBarOnlyWithBothButtons) {
    CModalBottomSheet one({.title = QStringLiteral("Tùy chọn"),
                           .child = CText::body(QStringLiteral("Nội dung")),
                           .rightButton = CButton::apply([] {})});
    EXPECT_EQ(one.actionBar(), nullptr);

    auto* sheet = new CModalBottomSheet({.title = QStringLiteral("Bộ lọc"),
                                         .child = CText::body(QStringLiteral("Nội dung")),
                                         .leftButton = CButton::cancel(),
                                         .rightButton = CButton::apply([] {})});
    ASSERT_NE(sheet->actionBar(), nullptr);
    auto closed = CModalBottomSheet::show(host.get(), sheet);
    kitProcessEvents();
    EXPECT_EQ(nav()->currentRoute()->kind(), RouteKind::bottomSheet);
    EXPECT_EQ(sheet->geometry().bottom(), 599);
    EXPECT_EQ(sheet->width(), 800);
    kitTap(sheet->closeButton());
    EXPECT_FALSE(QCoro::waitFor(std::move(closed)).isValid());
    EXPECT_EQ(activities.back().target, QStringLiteral("CModalBottomSheet.close"));
}

TEST_F(FramesTest, ScaffoldBackgroundAndEndDrawer) {
    auto* drawer = new QWidget;
    drawer->setObjectName(QStringLiteral("cart"));
    auto* body = new QWidget;
    auto* scaffold = new CScaffold({.body = body, .endDrawer = drawer});
    EXPECT_EQ(scaffold->effectiveBackground(), QColor::fromRgba(0xFFF0F0F0));
    nav()->openPage(scaffold);
    kitProcessEvents();
    EXPECT_EQ(CScaffold::of(body), scaffold);
    scaffold->openEndDrawer();
    ASSERT_TRUE(scaffold->isEndDrawerOpen());
    EXPECT_EQ(drawer->geometry().right(), 799);
    // The back action closes the drawer, not the page.
    EXPECT_TRUE(nav()->handleEscape());
    EXPECT_FALSE(scaffold->isEndDrawerOpen());
    EXPECT_EQ(nav()->depth(), 2);
    // A tap on the scrim closes it too.
    scaffold->openEndDrawer();
    kitTapAt(host.get(), QPoint(100, 300));
    EXPECT_FALSE(scaffold->isEndDrawerOpen());
}

TEST_F(FramesTest, FloatingButtonWithoutItems) {
    int pressed = 0;
    CFloatingActionButton plain({.onPressed = [&] { ++pressed; }});
    plain.tap();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(activities.back().target,
              QStringLiteral("CFloatingActionButton material_icon_57669"));
    activities.clear();
    CFloatingActionButton idle({});
    idle.tap();
    EXPECT_TRUE(activities.empty());
    CFloatingActionButton lifted({.aboveBottomBar = true});
    EXPECT_EQ(lifted.sizeHint().height() - plain.sizeHint().height(), 70);
}

TEST_F(FramesTest, EscapeClosesAnOpenSpeedDialNotThePage) {
    QStringList ran;
    auto* fab = new CFloatingActionButton(
        {.items = std::vector<FabItem>{
             {CIconSpec::glyph(0xe8ad), QStringLiteral("In"), [&] { ran << "In"; }},
             {CIconSpec::glyph(0xe3c9), QStringLiteral("Sửa"), [&] { ran << "Sửa"; }}}});
    auto* scaffold = new CScaffold({.body = new QWidget, .floatingActionButton = fab});
    nav()->openPage(scaffold);
    kitProcessEvents();
    kitTap(fab);
    ASSERT_TRUE(fab->isOpen());
    const auto items = fab->itemButtons();
    ASSERT_EQ(items.size(), 2u);
    // The last item stands nearest the main button.
    EXPECT_LT(items[0]->geometry().bottom(), items[1]->geometry().top());
    EXPECT_LT(items[1]->geometry().bottom(), fab->mapTo(scaffold, QPoint(0, 0)).y());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(fab->isOpen());
    EXPECT_EQ(nav()->depth(), 2);
    // An item runs, records its label and closes the dial.
    kitTap(fab);
    kitTap(fab->itemButtons()[1]);
    EXPECT_EQ(ran, QStringList{QStringLiteral("Sửa")});
    EXPECT_EQ(activities.back().target, QStringLiteral("CFloatingActionButton Sửa"));
    EXPECT_FALSE(fab->isOpen());
    // Escape with the dial closed leaves the page as it is.
    pressKey(Qt::Key_Escape, {}, scaffold);
    EXPECT_EQ(nav()->depth(), 2);
}

TEST_F(FramesTest, OpenSpeedDialKeepsItsCloseGlyphThroughALayout) {
    auto* fab = new CFloatingActionButton(
        {.items = std::vector<FabItem>{{CIconSpec::glyph(0xe8ad), QStringLiteral("In"), [] {}}}});
    auto* scaffold = new CScaffold({.body = new QWidget, .floatingActionButton = fab});
    nav()->openPage(scaffold);
    kitProcessEvents();
    const QRect button(fab->mapTo(scaffold, fab->buttonRect().topLeft()), fab->buttonRect().size());
    const QImage closed = scaffold->grab(button).toImage();
    kitTap(fab);
    ASSERT_TRUE(fab->isOpen());
    const QImage open = scaffold->grab(button).toImage();
    EXPECT_NE(open, closed);  // the close glyph, not the add glyph
    // The scaffold lays itself out again (a bar that changed its height, a resize).
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scaffold, &request);
    kitProcessEvents();
    EXPECT_EQ(scaffold->grab(button).toImage(), open);
    kitTap(fab);
    EXPECT_FALSE(fab->isOpen());
    EXPECT_EQ(scaffold->grab(button).toImage(), closed);
}

TEST_F(FramesTest, TabBarGeneralAsksBeforeChanging) {
    QList<int> changed;
    auto* tabs = CTabBar::general(0, {"Tất cả", "Chờ", "Xong"}, [&](int i) { changed << i; },
                                  {.allowChange = [](int i) { return i != 2; }});
    tabs->setParent(home);
    tabs->setGeometry(0, 0, 600, CTabBar::kHeight);
    tabs->show();
    kitProcessEvents();
    kitTap(tabs->tabBar()->tabAt(2));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(changed.isEmpty());
    kitTap(tabs->tabBar()->tabAt(1));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(changed, QList<int>{1});
    EXPECT_EQ(activities.back().target, QStringLiteral("CTabBar"));

    // The same labels with another index move the selection; new labels start afresh.
    const QString key = tabs->key();
    tabs->update({"Tất cả", "Chờ", "Xong"}, 2);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(tabs->key(), key);
    tabs->update({"Tất cả", "Chờ", "Xong", "Hủy"}, 1);
    EXPECT_NE(tabs->key(), key);
    EXPECT_EQ(tabs->tabBar()->tabCount(), 4);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->key(), CTabBarGeneral::generateKey({"Tất cả", "Chờ", "Xong", "Hủy"}));
}

TEST_F(FramesTest, TabBarTabsWinAndSkeletonShowsPlaceholders) {
    auto* custom = new QWidget;
    CTabBar withTabs({.labels = {"A", "B"}, .tabs = {custom}});
    EXPECT_EQ(withTabs.tabCount(), 1);
    CTabBar none({});
    EXPECT_EQ(none.tabCount(), 0);

    auto* bar = new CTabBar({.labels = {"Một", "Hai"}});
    auto* skeleton = CLoading::skeleton(bar, true);
    skeleton->setParent(home);
    skeleton->setGeometry(0, 0, 600, 46);
    skeleton->show();
    kitProcessEvents();
    EXPECT_TRUE(bar->showsPlaceholders());
    EXPECT_EQ(bar->tabCount(), 15);
    EXPECT_EQ(bar->shownLabels().first(), QStringLiteral("index 0"));
    skeleton->setLoading(false);
    bar->update();
    kitProcessEvents();
    bar->repaint();
    kitProcessEvents();
    EXPECT_EQ(bar->shownLabels(), (QStringList{"Một", "Hai"}));
}

TEST_F(FramesTest, NavBarIntroductionUntilIgnored) {
    resizeHost(420, 700);
    GuidedTourController tour;
    QList<int> taps;
    auto item = [](int id, const QString& title) {
        return CBottomNavBarItem{"assets/svg/home.svg", "assets/svg/home.svg", id, nullptr,
                                 [title] { return title; }};
    };
    auto* bar =
        new CBottomNavBar({.currentIndex = 0,
                           .items = {item(1, "Bán hàng"), item(2, "Đơn hàng"), item(-1, "Thêm")},
                           .onTap = [&](int i) { taps << i; },
                           .tooltipController = &tour});
    bar->setParent(home);
    bar->setGeometry(0, 600 - 56, 420, 56);
    bar->show();
    kitProcessEvents();
    EXPECT_TRUE(bar->isFeatureSlot(2));
    EXPECT_FALSE(bar->isFeatureSlot(0));
    ASSERT_TRUE(tour.hasStep(1));
    kitTap(bar->slotAt(1));
    EXPECT_EQ(taps, QList<int>{1});

    tour.start();
    kitProcessEvents();
    ASSERT_TRUE(tour.isShowing());
    // "Tiếp tục" opens the entry and leaves the introduction in place.
    kitTap(kitFind<CButton>(tour.overlay(), [](CButton* b) { return b->label() == "Tiếp tục"; }));
    EXPECT_EQ(taps, (QList<int>{1, 2}));
    EXPECT_TRUE(tour.isShowing());
    EXPECT_FALSE(KitPreferences::getBool(KitPreferences::hasDisplayedIntro()));
    // "Bỏ qua" ends it for good.
    kitTap(kitFind<CButton>(tour.overlay(), [](CButton* b) { return b->label() == "Bỏ qua"; }));
    kitProcessEvents();
    EXPECT_FALSE(tour.isShowing());
    EXPECT_TRUE(KitPreferences::getBool(KitPreferences::hasDisplayedIntro()));
    EXPECT_FALSE(bar->isFeatureSlot(2));
    EXPECT_FALSE(tour.hasStep(1));

    // The highlight's inset never goes below zero.
    EXPECT_EQ(CBottomNavBar::highlightInset(30, QStringLiteral("Một chú thích rất dài")), 0);
    EXPECT_GT(CBottomNavBar::highlightInset(140, QStringLiteral("Thêm")), 0);
}
