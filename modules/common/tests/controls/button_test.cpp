#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "kit_test_support.h"

#include <QApplication>

#include <functional>
#include <memory>

class ButtonTest : public KitTest {};

TEST_F(ButtonTest, TapRunsTheActionOrClosesTheRouteAndIsRecorded) {
    struct Case {
        const char* name;
        std::function<CButton*(std::function<void()>)> make;
        bool runs;
        bool pops;
        const char* recorded;  // nullptr: nothing recorded
    };
    const std::vector<Case> cases{
        {"action", [](auto cb) { return CButton::save(cb); }, true, false, "CButton Lưu"},
        {"popOnTap", [](auto) { return CButton::close(); }, false, true, "CButton Đóng"},
        {"cancel pops", [](auto) { return CButton::cancel(); }, false, true, "CButton Hủy bỏ"},
        {"close with action", [](auto cb) { return CButton::close({.onTap = cb}); }, true, false,
         "CButton Đóng"},
        {"loading", [](auto cb) { return CButton::confirm(cb, {.isLoading = true}); }, false, false,
         nullptr},
        {"disabled", [](auto cb) { return CButton::save(cb, {.enabled = false}); }, false, false,
         nullptr},
        {"no label", [](auto cb) { return CButton::custom(cb, {}); }, true, false, "CButton null"},
    };
    for (const Case& c : cases) {
        activities.clear();
        WindowHost host;
        host.resize(800, 600);
        host.show();
        host.navigator()->openPage(new QWidget);
        int runs = 0;
        CButton* button = c.make([&runs] { ++runs; });
        auto* content = new QWidget;
        content->setFixedSize(300, 100);
        button->setParent(content);
        button->setGeometry(10, 10, 280, 48);
        host.navigator()->openDialog(content);
        ASSERT_EQ(host.navigator()->depth(), 2) << c.name;

        kitTap(button);
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.name;
        EXPECT_EQ(host.navigator()->depth(), c.pops ? 1 : 2) << c.name;
        if (c.recorded) {
            ASSERT_EQ(activities.size(), 1u) << c.name;
            EXPECT_EQ(activities[0].type, ActivityType::tap);
            EXPECT_EQ(activities[0].target, QString::fromUtf8(c.recorded)) << c.name;
        } else {
            EXPECT_TRUE(activities.empty()) << c.name;
        }
        kitProcessEvents();
    }
}

TEST_F(ButtonTest, FormsCarryTheirCaptionsAndColours) {
    std::unique_ptr<CButton> cancel(CButton::cancel());
    EXPECT_EQ(cancel->label(), QStringLiteral("Hủy bỏ"));
    EXPECT_TRUE(cancel->fields().popOnTap);
    EXPECT_EQ(cancel->fields().backgroundColor, QColor::fromRgba(0xFFE5E5E5));
    EXPECT_EQ(cancel->fields().labelColor, QColor::fromRgba(0xFF565656));
    EXPECT_EQ(cancel->fields().labelWeight, 500);

    std::unique_ptr<CButton> closeWithAction(CButton::close({.onTap = [] {}}));
    EXPECT_FALSE(closeWithAction->fields().popOnTap);

    std::unique_ptr<CButton> light(
        CButton::custom([] {}, {.backgroundColor = QColor::fromRgba(0xFFF0F0F0)}));
    EXPECT_EQ(light->fields().labelColor, QColor::fromRgba(0xFF0A0A0A));
    std::unique_ptr<CButton> dark(CButton::custom([] {}, {.backgroundColor = QColor(Qt::black)}));
    EXPECT_EQ(dark->fields().labelColor, QColor(Qt::white));

    std::unique_ptr<CButton> destructive(
        CButton::destructive([] {}, {.label = QStringLiteral("Xóa")}));
    EXPECT_EQ(destructive->fields().backgroundColor, QColor::fromRgba(0xFFF76262));
    std::unique_ptr<CButton> complete(CButton::complete(Qt::green, false, Qt::black, [] {}));
    EXPECT_FALSE(complete->hasAction());
    EXPECT_EQ(complete->label(), QStringLiteral("Hoàn thành"));
    std::unique_ptr<CButton> apply(CButton::apply([] {}, {.shrink = true}));
    EXPECT_TRUE(apply->fields().shrink);
    EXPECT_EQ(apply->fields().backgroundColor, AppColors::current().primary);
}

TEST_F(ButtonTest, FullWidthAndShrunkSizes) {
    std::unique_ptr<CButton> full(CButton::save([] {}));
    EXPECT_EQ(full->sizeHint().height(), 48);
    EXPECT_TRUE(full->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
    std::unique_ptr<CButton> shrunk(
        CButton::neutral(QStringLiteral("Đóng"), [] {}, {.shrink = true}));
    EXPECT_LT(shrunk->sizeHint().height(), 48);
    const int width = shrunk->sizeHint().width();
    // Loading keeps the width of the caption.
    shrunk->setLoading(true);
    EXPECT_NEAR(shrunk->sizeHint().width(), width, 4);
    EXPECT_FALSE(shrunk->reacts());
    // A shrunk loading button without a caption has a loader box of no width.
    std::unique_ptr<CButton> empty(CButton::custom([] {}, {.isLoading = true, .shrink = true}));
    EXPECT_EQ(empty->sizeHint().width(), 32);
}

TEST_F(ButtonTest, TextButtons) {
    int taps = 0;
    std::unique_ptr<CTextButton> edit(CTextButton::edit([&taps] { ++taps; }));
    EXPECT_EQ(edit->caption()->style().fontWeight, 500);
    EXPECT_TRUE(edit->fields().icon.has_value());
    std::unique_ptr<CTextButton> viewAll(CTextButton::viewAll([] {}));
    EXPECT_EQ(viewAll->caption()->style().fontWeight, 400);
    EXPECT_EQ(viewAll->caption()->text(), QStringLiteral("Xem tất cả"));
    std::unique_ptr<CTextButton> del(CTextButton::delete_([] {}));
    EXPECT_EQ(del->caption()->style().color, QColor::fromRgba(0xFFF76262));

    edit->tap();
    EXPECT_EQ(taps, 1);
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].target, QStringLiteral("CTextButton Chỉnh sửa"));

    CTextButton::Fields f;
    f.onTap = [&taps] { ++taps; };
    f.labelText = QStringLiteral("Gửi");
    f.textColor = Qt::blue;
    f.enabled = false;
    CTextButton disabled(f);
    EXPECT_EQ(disabled.caption()->style().color, QColor::fromRgba(0xFF979797));
    disabled.tap();
    EXPECT_EQ(taps, 1);

    std::unique_ptr<CTextButton> iconOnly(CTextButton::add([] {}, {.showLabel = false}));
    EXPECT_TRUE(iconOnly->caption()->isHidden());
}

TEST_F(ButtonTest, KeyboardFocusIsDrawnAndAClickShowsNone) {
    QWidget window;
    window.resize(400, 200);
    auto* first = CButton::save([] {});
    auto* second = CButton::cancel();
    first->setParent(&window);
    second->setParent(&window);
    first->setGeometry(20, 20, 160, 48);
    second->setGeometry(200, 20, 160, 48);
    window.show();
    QApplication::setActiveWindow(&window);
    kitProcessEvents();
    // The window hands its first button the focus when it opens: that alone marks nothing.
    EXPECT_FALSE(first->showsFocus());
    second->setFocus(Qt::MouseFocusReason);
    kitProcessEvents();
    EXPECT_FALSE(second->showsFocus());
    const QImage plain = first->grab().toImage();

    first->setFocus(Qt::TabFocusReason);
    kitProcessEvents();
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(first->showsFocus());
    EXPECT_NE(first->grab().toImage(), plain);

    // Tab moves the mark to the next button; the first looks as before.
    second->setFocus(Qt::TabFocusReason);
    kitProcessEvents();
    EXPECT_FALSE(first->showsFocus());
    EXPECT_TRUE(second->showsFocus());
    EXPECT_EQ(first->grab().toImage(), plain);

    first->setFocus(Qt::MouseFocusReason);
    kitProcessEvents();
    EXPECT_FALSE(first->showsFocus());
    EXPECT_EQ(first->grab().toImage(), plain);
}
