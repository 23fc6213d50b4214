#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/menus/c_menu_item.h"
#include "common/controls/text/c_text.h"
#include "common/controls/toggles/c_checkbox.h"
#include "kit_host_fixture.h"

#include <QCoro/QCoroTask>

namespace {
QList<SelectModel> appBarTestEntries(bool secondSelected = true) {
    return {
        SelectModel{.id = "cash", .title = QStringLiteral("Tiền mặt")},
        SelectModel{
            .id = "bank", .title = QStringLiteral("Chuyển khoản"), .isSelected = secondSelected},
        SelectModel::divider(),
        SelectModel{.id = "card", .title = QStringLiteral("Thẻ"), .enabled = false}};
}

// A page of an app bar over an empty body.
QWidget* appBarTestPage(CAppBar* bar) {
    auto* page = new QWidget;
    bar->setParent(page);
    bar->setGeometry(0, 0, 800, CAppBar::kHeight);
    return page;
}

QCoro::Task<bool> appBarTestAnswer(bool value) {
    co_return value;
}
}  // namespace

class AppBarTest : public KitHostTest {};

TEST_F(AppBarTest, BackButtonAsksOnBackFirst) {
    bool allow = false;
    int asked = 0;
    auto* bar = new CAppBar({.title = QStringLiteral("Chi tiết"), .onBack = [&] {
                                 ++asked;
                                 return appBarTestAnswer(allow);
                             }});
    auto page = nav()->push(appBarTestPage(bar));
    kitProcessEvents();
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_FALSE(bar->showsCloseButton());
    EXPECT_EQ(bar->titleInset(), 0);
    // The handler refuses: the page stays and nothing is recorded.
    kitTap(bar->backButton());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nav()->depth(), 2);
    EXPECT_TRUE(activities.empty());
    allow = true;
    kitTap(bar->backButton());
    EXPECT_EQ(nav()->depth(), 1);
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].target, QStringLiteral("CAppBar.back"));
    EXPECT_FALSE(QCoro::waitFor(std::move(page)).isValid());
}

TEST_F(AppBarTest, BackControlFollowsWhereTheBarStands) {
    // The first page: no back button, the title 16 in.
    auto* first = new CAppBar({.title = QStringLiteral("Trang chủ")});
    first->setParent(home);
    first->show();
    kitProcessEvents();
    EXPECT_EQ(first->backButton(), nullptr);
    EXPECT_EQ(first->titleInset(), 16);

    // A page shown as a dialog: a cross on a tablet, the arrow on a phone.
    for (int width : {800, 420}) {
        SCOPED_TRACE(width);
        resizeHost(width, 700);
        auto* bar = new CAppBar({.title = QStringLiteral("Máy in")});
        auto shown = ViewUtils::openPageAsDialog(host.get(), appBarTestPage(bar));
        kitProcessEvents();
        ASSERT_NE(bar->backButton(), nullptr);
        EXPECT_EQ(bar->showsCloseButton(), width > 450);
        kitTap(bar->backButton());
        EXPECT_FALSE(QCoro::waitFor(std::move(shown)).isValid());
    }
}

TEST_F(AppBarTest, ActionInsetsOnTabletsAndPhones) {
    for (int width : {800, 420}) {
        SCOPED_TRACE(width);
        resizeHost(width, 600);
        auto* bar = new CAppBar({.title = QStringLiteral("Đơn hàng"),
                                 .actions = {CAppBarAction::search([] {}), CAppBarAction::print(),
                                             CAppBarAction::setup([] {})},
                                 .rightPadding = 12});
        nav()->openPage(appBarTestPage(bar));
        kitProcessEvents();
        const int gap = width > 450 ? 4 : 0;
        EXPECT_EQ(bar->actionInsets(),
                  (std::vector<std::pair<int, int>>{{gap, 0}, {gap, 0}, {gap, 12}}));
        nav()->pop();
    }
}

TEST_F(AppBarTest, ReadyMadeActionsRecordTheirTaps) {
    struct Case {
        std::function<CAppBarAction*(std::function<void()>)> make;
        QString target;
    };
    const Case cases[] = {
        {[](auto f) { return CAppBarAction::setup(f); }, "CAppBarAction.setup"},
        {[](auto f) { return CAppBarAction::search(f); }, "CAppBarAction.search"},
        {[](auto f) { return CAppBarAction::save(f); }, "CAppBarAction.save"},
        {[](auto f) { return CAppBarAction::delete_(f); }, "CAppBarAction.delete"},
        {[](auto f) { return CAppBarAction::create(f); }, "CAppBarAction.create"},
        {[](auto f) { return CAppBarAction::scan(f); }, "CAppBarAction.scan"},
        {[](auto f) { return CAppBarAction::notification(QStringLiteral("3"), f); },
         "CAppBarAction.notification"},
        {[](auto f) { return CAppBarAction::label(QStringLiteral("Gộp"), f); },
         "CAppBarAction Gộp"},
        {[](auto f) { return CAppBarAction::icon(CIconSpec::svg("assets/svg/filter.svg"), f); },
         "CAppBarAction svg_icon_filter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        activities.clear();
        int ran = 0;
        std::unique_ptr<CAppBarAction> a(c.make([&] { ++ran; }));
        a->tap();
        EXPECT_EQ(ran, 1);
        ASSERT_EQ(activities.size(), 1u);
        EXPECT_EQ(activities[0].target, c.target);
    }
}

TEST_F(AppBarTest, IconActionShapeBadgeAndDot) {
    std::unique_ptr<CAppBarAction> bell(CAppBarAction::notification(QStringLiteral("3"), [] {}));
    bell->adjustSize();
    EXPECT_EQ(bell->button()->size(), QSize(38, 38));
    ASSERT_NE(bell->badgeView(), nullptr);
    EXPECT_EQ(kitFind<CText>(bell->badgeView(), [](CText*) { return true; })->text(),
              QStringLiteral("3"));
    std::unique_ptr<CAppBarAction> captioned(
        CAppBarAction::icon(CIconSpec::svg("assets/svg/print.svg", 18, 18), [] {},
                            {.title = QStringLiteral("In tạm tính dài")}));
    captioned->adjustSize();
    EXPECT_GT(captioned->button()->width(), 38);
    EXPECT_EQ(captioned->button()->height(), 38);
    std::unique_ptr<CAppBarAction> filter(CAppBarAction::filter({.onTap = [] {}, .redDot = true}));
    EXPECT_NE(filter->redDotView(), nullptr);
    EXPECT_EQ(bell->redDotView(), nullptr);
}

TEST_F(AppBarTest, LongBadgesShowWholeOnTheIcon) {
    for (const char* count : {"3", "12", "99+"}) {
        SCOPED_TRACE(count);
        auto* bell = CAppBarAction::notification(QString::fromLatin1(count), [] {});
        auto* bar = new CAppBar({.actions = {bell}, .rightPadding = 16});
        nav()->openPage(appBarTestPage(bar));
        kitProcessEvents();
        QWidget* badge = bell->badgeView();
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(badge->isVisible());
        EXPECT_EQ(kitUncutRect(badge, bar), badge->rect());
        auto* label = kitFind<CText>(badge, [](CText*) { return true; });
        EXPECT_GE(label->width(), label->sizeHint().width());
        // Still over the icon's top right, not somewhere else in the bar.
        const QRect onButton(badge->mapTo(bell->button(), QPoint(0, 0)), badge->size());
        EXPECT_TRUE(bell->button()->rect().contains(onButton));
        EXPECT_GT(onButton.right(), bell->button()->width() / 2);
        nav()->pop();
        kitProcessEvents();
    }
}

TEST_F(AppBarTest, SingleChoiceHandsOnTheFirstSelectedEntryElseTheFirst) {
    struct Case {
        const char* name;
        std::vector<bool> selected;  // per entry of appBarTestEntries
        const char* expected;        // id; nullptr: no call
    };
    const Case cases[] = {
        {"none selected", {false, false, false, false}, "cash"},
        {"second selected", {false, true, false, false}, "bank"},
        {"several selected", {false, true, false, true}, "bank"},
        {"only the last", {false, false, false, true}, "card"},
        {"empty list", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool viaPrint : {false, true}) {
            std::optional<SelectModel> picked;
            const auto pick = [&](const SelectModel& e) { picked = e; };
            std::unique_ptr<CAppBarAction> action(
                viaPrint ? CAppBarAction::print(
                               {.onSelected = pick, .options = [] { return appBarTestEntries(); }})
                         : CAppBarAction::more(pick, [] { return appBarTestEntries(); }));
            QList<SelectModel> entries = appBarTestEntries();
            if (c.selected.empty()) entries.clear();
            for (std::size_t i = 0; i < c.selected.size(); ++i) {
                entries[qsizetype(i)].isSelected = c.selected[i];
            }
            activities.clear();
            action->fields().onSelected(entries);
            if (!c.expected) {
                EXPECT_FALSE(picked);
                EXPECT_TRUE(activities.empty());
                continue;
            }
            ASSERT_TRUE(picked);
            EXPECT_EQ(picked->id, QString::fromLatin1(c.expected));
            ASSERT_FALSE(activities.empty());
            EXPECT_EQ(activities.back().extra, picked->title);
        }
    }
    // Through the menu's own choice: picking the second entry hands on the second one.
    std::optional<SelectModel> picked;
    std::unique_ptr<CAppBarAction> more(CAppBarAction::more(
        [&](const SelectModel& e) { picked = e; }, [] { return appBarTestEntries(false); }));
    more->choose(QStringLiteral("bank"));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id, QStringLiteral("bank"));
    EXPECT_TRUE(picked->isSelected);
}

TEST_F(AppBarTest, MoreMenuHandsOnThePickedEntryAlone) {
    std::optional<SelectModel> picked;
    auto* more = CAppBarAction::more([&](const SelectModel& e) { picked = e; },
                                     [] { return appBarTestEntries(true); });
    auto* bar = new CAppBar({.actions = {more}});
    nav()->openPage(appBarTestPage(bar));
    kitProcessEvents();
    more->tap();  // no tap action of its own: opens the menu
    kitProcessEvents();
    ASSERT_EQ(nav()->currentRoute()->kind(), RouteKind::popup);
    auto* menu = qobject_cast<CPopupMenu*>(nav()->currentRoute()->content());
    ASSERT_NE(menu, nullptr);
    const auto entries = menu->entries();
    ASSERT_EQ(entries.size(), 3u);  // the divider is no entry
    EXPECT_NE(entries[1]->checkIcon(), nullptr);
    // A disabled entry cannot be chosen.
    kitTap(entries[2]);
    EXPECT_EQ(nav()->currentRoute()->kind(), RouteKind::popup);
    kitTap(entries[0]);
    kitProcessEvents();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id, QStringLiteral("cash"));
    EXPECT_TRUE(picked->isSelected);
    EXPECT_EQ(activities.back().target, QStringLiteral("CAppBarAction.more"));
    EXPECT_EQ(activities.back().extra, QStringLiteral("Tiền mặt"));
    EXPECT_EQ(nav()->currentRoute()->kind(), RouteKind::page);
}

TEST_F(AppBarTest, FilterChoiceRecordsTheSelectedTitles) {
    QList<SelectModel> got;
    std::unique_ptr<CAppBarAction> filter(
        CAppBarAction::filter({.onSelected = [&](const QList<SelectModel>& l) { got = l; },
                               .options = [] { return appBarTestEntries(false); }}));
    filter->choose(QStringLiteral("bank"));
    ASSERT_EQ(got.size(), 4);
    EXPECT_FALSE(got[0].isSelected);
    EXPECT_TRUE(got[1].isSelected);
    EXPECT_EQ(activities.back().extra, QStringLiteral("Chuyển khoản"));

    // The same record for two selected entries.
    activities.clear();
    std::unique_ptr<CAppBarAction> other(
        CAppBarAction::filter({.onSelected = [](const QList<SelectModel>&) {}}));
    const auto list = other->fields().onSelected;
    QList<SelectModel> two = appBarTestEntries(true);
    two[0].isSelected = true;
    list(two);
    EXPECT_EQ(activities.back().extra, QStringLiteral("Tiền mặt, Chuyển khoản"));
}

TEST_F(AppBarTest, MultiChoiceDialogConfirmsOrLeavesTheSelection) {
    int calls = 0;
    QList<SelectModel> got;
    auto* config = CAppBarAction::config({.multiselect = true,
                                          .onSelected =
                                              [&](const QList<SelectModel>& l) {
                                                  ++calls;
                                                  got = l;
                                              },
                                          .options = [] { return appBarTestEntries(true); }});
    nav()->openPage(appBarTestPage(new CAppBar({.actions = {config}})));
    kitProcessEvents();
    // Cancel: nothing changes, nobody is called.
    config->tap();
    kitProcessEvents();
    auto* dialog = qobject_cast<CDialog*>(nav()->currentRoute()->content());
    ASSERT_NE(dialog, nullptr);
    kitTap(kitFind<CButton>(dialog, [](CButton* b) { return b->label() == "Hủy bỏ"; }));
    kitProcessEvents();
    EXPECT_EQ(calls, 0);
    // Tick "Tiền mặt", untick "Chuyển khoản", confirm.
    config->tap();
    kitProcessEvents();
    dialog = qobject_cast<CDialog*>(nav()->currentRoute()->content());
    const auto tiles = dialog->findChildren<CCheckboxListTile*>();
    ASSERT_EQ(tiles.size(), 3);  // the divider has no tile
    kitTap(tiles[0]);
    kitTap(tiles[1]);
    EXPECT_TRUE(tiles[0]->value());
    kitTap(kitFind<CButton>(dialog, [](CButton* b) { return b->label() == "Xác nhận"; }));
    kitProcessEvents();
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 4);
    EXPECT_TRUE(got[0].isSelected);
    EXPECT_FALSE(got[1].isSelected);
    EXPECT_EQ(activities.back().target, QStringLiteral("CAppBarAction.config"));
    EXPECT_EQ(activities.back().extra, QStringLiteral("Tiền mặt"));
    EXPECT_EQ(nav()->depth(), 2);
}

TEST_F(AppBarTest, InfoOpensItsTooltipByTapOnlyWithoutAction) {
    auto* content = CText::body(QStringLiteral("Giải thích"));
    std::unique_ptr<CAppBarAction> plain(CAppBarAction::info({.tooltipWidget = content}));
    EXPECT_EQ(plain->element().triggerMode, CTooltipTriggerMode::tap);
    std::unique_ptr<CAppBarAction> acting(
        CAppBarAction::info({.onTap = [] {}, .tooltipWidget = CText::body("x")}));
    EXPECT_EQ(acting->element().triggerMode, CTooltipTriggerMode::longPress);
    ASSERT_NE(plain->tooltipView(), nullptr);
    EXPECT_EQ(plain->tooltipView()->shaped()->position(), ShapedTooltipPosition::bottomLeft);
}
