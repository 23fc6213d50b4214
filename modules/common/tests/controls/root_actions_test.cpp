#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "kit_host_fixture.h"

#include <QCoro/QCoroTask>

TEST(RootActionsNoWindowTest, DoInSafeContextWithoutARootNavigator) {
    ASSERT_EQ(WindowHost::primary(), nullptr);
    bool called = false;
    const auto result = CommonFunc::doInSafeContext([&](QWidget*) {
        called = true;
        return 5;
    });
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(called);
    EXPECT_FALSE(QCoro::waitFor(CommonFunc::safeDismissDialog()));
}

class RootActionsTest : public KitHostTest {
protected:
    QWidget* pushNamed(const QString& name) {
        auto* page = new QWidget;
        nav()->openPage(page, {name, {}});
        return page;
    }
};

TEST_F(RootActionsTest, DoInSafeContextAndDismiss) {
    const auto result = CommonFunc::doInSafeContext(
        [&](QWidget* context) { return Navigator::maybeOf(context) == nav() ? 5 : 0; });
    EXPECT_EQ(result, std::optional<int>(5));
    // Only the first route: nothing to dismiss.
    EXPECT_FALSE(QCoro::waitFor(CommonFunc::safeDismissDialog()));
    auto* box = new QWidget;
    box->setFixedSize(50, 50);
    auto dialog = nav()->showDialog(box);
    EXPECT_TRUE(QCoro::waitFor(CommonFunc::safeDismissDialog()));
    EXPECT_FALSE(QCoro::waitFor(std::move(dialog)).isValid());
    // A dialog that refuses the back action stays.
    auto* kept = new QWidget;
    kept->setFixedSize(50, 50);
    nav()->openDialog(kept, {.barrierDismissible = false, .backDismissible = false});
    EXPECT_FALSE(QCoro::waitFor(CommonFunc::safeDismissDialog()));
    EXPECT_EQ(nav()->depth(), 2);
}

TEST_F(RootActionsTest, SafePopToRoute) {
    pushNamed(QStringLiteral("/orders"));
    pushNamed(QStringLiteral("/detail"));
    QWidget* top = pushNamed(QStringLiteral("/payment"));
    // The named route two pages down: the two above it and the route itself go.
    EXPECT_TRUE(CommonFunc::safePopToRoute(top, QStringLiteral("/orders")));
    EXPECT_EQ(nav()->depth(), 1);

    pushNamed(QStringLiteral("/orders"));
    top = pushNamed(QStringLiteral("/detail"));
    EXPECT_FALSE(CommonFunc::safePopToRoute(top, QStringLiteral("/missing")));
    EXPECT_EQ(nav()->depth(), 1);
    EXPECT_EQ(nav()->currentRoute()->settings().name, QStringLiteral("/home"));
}

TEST_F(RootActionsTest, GlobalTapListenersRunInOrderOnEveryPress) {
    QStringList ran;
    CommonFunc::addGlobalTapListener(QStringLiteral("a"), [&] { ran << "a"; });
    CommonFunc::addGlobalTapListener(QStringLiteral("b"), [&] {
        ran << "b";
        // Changing the registry while it runs is allowed.
        CommonFunc::removeGlobalTapListener(QStringLiteral("a"));
    });
    CommonFunc::addGlobalTapListener(QStringLiteral("a"), [&] { ran << "a2"; });  // keeps place
    EXPECT_EQ(CommonFunc::globalTapListeners().size(), 2u);
    kitTapAt(host.get(), QPoint(400, 300));
    EXPECT_EQ(ran, (QStringList{"a2", "b"}));
    kitTapAt(host.get(), QPoint(400, 300));
    EXPECT_EQ(ran, (QStringList{"a2", "b", "b"}));
    CommonFunc::removeGlobalTapListener(QStringLiteral("b"));
    EXPECT_TRUE(CommonFunc::globalTapListeners().empty());
}

TEST_F(RootActionsTest, PointerGuardDropsTapsAtTheWindowOrigin) {
    int taps = 0;
    CButton* button = CButton::custom([&] { ++taps; }, {.label = QStringLiteral("Góc")});
    button->setParent(home);
    button->setGeometry(0, 0, 120, 48);
    button->show();
    PointerGuards::installZeroOffsetPointerGuard();
    PointerGuards::installZeroOffsetPointerGuard();
    EXPECT_EQ(PointerGuards::installedCount(), 1);
    kitTapAt(host.get(), QPoint(0, 0));
    EXPECT_EQ(taps, 0);
    kitTapAt(host.get(), QPoint(0, 1));
    EXPECT_EQ(taps, 1);
}
