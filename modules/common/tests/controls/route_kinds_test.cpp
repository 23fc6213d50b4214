#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "kit_host_fixture.h"

#include <QCoro/QCoroTask>

namespace {
QWidget* routeKindsBox(int w, int h) {
    auto* box = new QWidget;
    box->setFixedSize(w, h);
    return box;
}

Route* routeKindsOpen(Navigator* nav, RouteKind kind, QWidget* content) {
    switch (kind) {
        case RouteKind::page:
            return nav->openPage(content, {QStringLiteral("/p"), {}});
        case RouteKind::dialog:
            return nav->openDialog(content);
        case RouteKind::bottomSheet:
            return nav->openBottomSheet(content);
        case RouteKind::popup:
            return nav->openPopup(content, {.anchor = QRect(10, 10, 40, 40)});
    }
    return nullptr;
}

class RouteKindsRecorder : public RouteAware {
public:
    QStringList events;
    void didPush() override { events << QStringLiteral("push"); }
    void didPop() override { events << QStringLiteral("pop"); }
    void didPushNext() override { events << QStringLiteral("pushNext"); }
    void didPopNext() override { events << QStringLiteral("popNext"); }
};
}  // namespace

class RouteKindsTest : public KitHostTest {};

TEST_F(RouteKindsTest, EveryKindGivesItsCallerThePoppedResult) {
    for (RouteKind kind :
         {RouteKind::page, RouteKind::dialog, RouteKind::bottomSheet, RouteKind::popup}) {
        SCOPED_TRACE(int(kind));
        Route* route = routeKindsOpen(nav(), kind, routeKindsBox(200, 100));
        auto result = route->result();
        EXPECT_EQ(route->kind(), kind);
        EXPECT_EQ(nav()->depth(), 2);
        // A floating route leaves the page under it visible; a page hides it.
        EXPECT_EQ(home->isVisibleTo(host.get()), kind != RouteKind::page);
        EXPECT_TRUE(nav()->pop(QStringLiteral("value %1").arg(int(kind))));
        EXPECT_EQ(QCoro::waitFor(std::move(result)).toString(),
                  QStringLiteral("value %1").arg(int(kind)));
        EXPECT_EQ(nav()->depth(), 1);
    }
}

TEST_F(RouteKindsTest, BarrierAndEscapeCloseFloatingRoutesWithoutValue) {
    for (RouteKind kind : {RouteKind::dialog, RouteKind::bottomSheet, RouteKind::popup}) {
        SCOPED_TRACE(int(kind));
        auto* box = routeKindsBox(200, 100);
        auto tapped = routeKindsOpen(nav(), kind, box)->result();
        kitTapAt(host.get(), QPoint(790, 5));  // beside the content, on the barrier
        EXPECT_FALSE(QCoro::waitFor(std::move(tapped)).isValid());

        auto* box2 = routeKindsBox(200, 100);
        auto escaped = routeKindsOpen(nav(), kind, box2)->result();
        pressKey(Qt::Key_Escape, {}, box2->parentWidget());
        EXPECT_FALSE(QCoro::waitFor(std::move(escaped)).isValid());
        EXPECT_EQ(nav()->depth(), 1);
    }
    // Escape does not close a page.
    auto* page = routeKindsBox(10, 10);
    nav()->openPage(page);
    pressKey(Qt::Key_Escape, {}, page->parentWidget());
    EXPECT_EQ(nav()->depth(), 2);
}

TEST_F(RouteKindsTest, SheetAndPopupPlacement) {
    auto* sheet = new QWidget;
    sheet->setMinimumHeight(100);
    sheet->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    nav()->openBottomSheet(sheet);
    kitProcessEvents();
    // Full width along the bottom, at most 9/16 of the height.
    EXPECT_EQ(sheet->geometry(), QRect(0, 600 - 337, 800, 337));
    nav()->pop();

    auto* limited = routeKindsBox(100, 120);
    limited->setMaximumWidth(500);
    limited->setMinimumWidth(0);
    limited->setMaximumSize(500, 120);
    nav()->openBottomSheet(limited, {.maxWidth = 500});
    kitProcessEvents();
    EXPECT_EQ(limited->geometry(), QRect(150, 480, 500, 120));
    nav()->pop();

    struct Case {
        QRect anchor;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(100, 50, 40, 40), QPoint(100, 90)},    // under the anchor, left edges together
        {QRect(760, 10, 38, 38), QPoint(592, 48)},    // moved left to stay 8 inside
        {QRect(100, 550, 40, 40), QPoint(100, 400)},  // no room below: above the anchor
    };
    for (const Case& c : cases) {
        auto* menu = routeKindsBox(200, 150);
        nav()->openPopup(menu, {.anchor = c.anchor});
        kitProcessEvents();
        EXPECT_EQ(menu->pos(), c.expected) << c.anchor.x() << "," << c.anchor.y();
        nav()->pop();
    }
}

TEST_F(RouteKindsTest, CancelClosesOnlyTheDialogItIsIn) {
    auto under = nav()->showDialog(new CDialog({.title = QStringLiteral("Một")}));
    CButton* cancel = CButton::cancel();
    auto* top = new CDialog({.title = QStringLiteral("Hai"), .actions = {cancel}});
    auto topResult = nav()->showDialog(top, {.insets = top->effectiveMargin()});
    kitProcessEvents();
    kitTap(cancel);
    EXPECT_FALSE(QCoro::waitFor(std::move(topResult)).isValid());
    ASSERT_EQ(nav()->depth(), 2);
    EXPECT_EQ(nav()->currentRoute()->kind(), RouteKind::dialog);
    EXPECT_EQ(activities.back().target, QStringLiteral("CButton Hủy bỏ"));
    nav()->pop(1);
    EXPECT_EQ(QCoro::waitFor(std::move(under)).toInt(), 1);
}

TEST_F(RouteKindsTest, BackHandlersOfTheTopRouteAnswerFirstNewestFirst) {
    Route* page = nav()->openPage(routeKindsBox(10, 10));
    QStringList asked;
    bool firstHandles = true;
    const quint64 older = nav()->addBackHandler(page, [&] {
        asked << QStringLiteral("older");
        return true;
    });
    const quint64 newer = nav()->addBackHandler(page, [&] {
        asked << QStringLiteral("newer");
        return firstHandles;
    });
    EXPECT_TRUE(nav()->handleEscape());
    EXPECT_EQ(asked, QStringList{QStringLiteral("newer")});
    firstHandles = false;
    asked.clear();
    EXPECT_TRUE(nav()->handleBack());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("newer"), QStringLiteral("older")}));
    EXPECT_EQ(nav()->depth(), 2);

    // A dialog on top: the page's handlers are not asked, the dialog closes.
    asked.clear();
    auto dialog = nav()->showDialog(routeKindsBox(50, 50));
    EXPECT_TRUE(nav()->handleEscape());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(QCoro::waitFor(std::move(dialog)).isValid());

    // Without handlers the back key closes the page; Escape would not.
    nav()->removeBackHandler(newer);
    nav()->removeBackHandler(older);
    EXPECT_FALSE(nav()->handleEscape());
    EXPECT_TRUE(nav()->handleBack());
    EXPECT_EQ(nav()->depth(), 1);
}

TEST_F(RouteKindsTest, RouteAwareSubscribersHearCoverAndUncover) {
    RouteKindsRecorder onHome;
    nav()->subscribe(&onHome, nav()->currentRoute());
    auto page = nav()->push(routeKindsBox(10, 10));
    RouteKindsRecorder onPage;
    nav()->subscribe(&onPage, nav()->currentRoute());
    auto dialog = nav()->showDialog(routeKindsBox(10, 10));
    nav()->pop();
    nav()->pop();
    QCoro::waitFor(std::move(dialog));
    QCoro::waitFor(std::move(page));
    EXPECT_EQ(onHome.events, (QStringList{"push", "pushNext", "popNext"}));
    EXPECT_EQ(onPage.events, (QStringList{"push", "pushNext", "popNext", "pop"}));
    {
        // A subscriber that goes away is not told any more.
        RouteKindsRecorder gone;
        nav()->subscribe(&gone, nav()->currentRoute());
    }
    nav()->openPage(routeKindsBox(10, 10));
    EXPECT_EQ(onHome.events.last(), QStringLiteral("pushNext"));
}
