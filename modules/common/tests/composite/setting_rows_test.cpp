#include "common/composite/checkbox_group.h"
#include "common/composite/dropdown_tile.h"
#include "common/composite/navigation_tile.h"
#include "common/composite/switch_tile.h"
#include "common/composite/wrap_layout.h"
#include "common/controls/kit/kit_activity.h"

#include <gtest/gtest.h>

namespace {
struct SettingRowsTrail {
    QStringList lines;
    SettingRowsTrail() {
        KitActivity::setSink([this](ActivityType type, const QString& target,
                                    const std::optional<QString>& extra) {
            lines << activityTypeText(type) + u'|' + target + u'|' + extra.value_or("-");
        });
    }
    ~SettingRowsTrail() { KitActivity::setSink({}); }
};
}  // namespace

TEST(SettingRows, EnabledRowsRecordThenCallBackAndDisabledRowsDoNothing) {
    SettingRowsTrail trail;
    int taps = 0;
    std::vector<bool> changes;
    NavigationTile on({.tile = {.title = QStringLiteral("Printer")}, .value = QStringLiteral("LAN"),
                       .onTap = [&] { ++taps; }});
    NavigationTile off({.tile = {.title = QStringLiteral("Printer")}, .onTap = [&] { ++taps; },
                        .enabled = false});
    SwitchTile sw({.tile = {}, .value = true, .onChanged = [&](bool v) { changes.push_back(v); }});
    SwitchTile swOff({.tile = {.title = QStringLiteral("Tip")}, .value = false,
                      .onChanged = [&](bool v) { changes.push_back(v); }, .enabled = false});
    on.tap();
    off.tap();
    sw.tap();
    swOff.tap();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_TRUE(on.showsChevron());
    EXPECT_FALSE(off.showsChevron());
    EXPECT_EQ(swOff.switchOpacity(), 0.5);
    EXPECT_EQ(trail.lines,
              (QStringList{"tap|NavigationTile Printer|-", "toggle|SwitchTile null|false"}));
}

TEST(SettingRows, ADropdownShowsTheOwnersValueOnly) {
    SettingRowsTrail trail;
    std::vector<int> chosen;
    DropdownTile<int>::Fields f{.tile = {.title = QStringLiteral("Size")},
                                .items = {1, 2},
                                .itemLabel = [](const int& i) { return QStringLiteral("S%1").arg(i); },
                                .onChanged = [&](const int& i) { chosen.push_back(i); }};
    DropdownTile<int> unset(f);
    EXPECT_EQ(unset.shownText(), QString::fromUtf8("Chưa chọn"));
    unset.choose(1);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(unset.shownText(), QString::fromUtf8("Chưa chọn"));
    f.value = 2;
    f.enabled = false;
    DropdownTile<int> disabled(f);
    EXPECT_EQ(disabled.shownText(), "S2");
    disabled.choose(0);
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(trail.lines, QStringList{"select|DropdownTile Size|-"});
}

TEST(SettingRows, ACheckboxGroupReportsTheNewChoiceWithoutChangingItself) {
    SettingRowsTrail trail;
    std::vector<std::vector<QString>> multi;
    CheckboxGroup<QString> group({.title = QStringLiteral("Days"),
                                  .items = {"Mon", "Tue", "Wed"},
                                  .selectedValues = {"Wed", "Mon"},
                                  .itemLabel = [](const QString& s) { return s; },
                                  .onMultiChanged = [&](const std::vector<QString>& v,
                                                        const QString&) { multi.push_back(v); }});
    EXPECT_TRUE(group.cards()[0]->isSelected());
    EXPECT_FALSE(group.cards()[1]->isSelected());
    group.tapItem(0);
    group.tapItem(1);
    EXPECT_EQ(multi, (std::vector<std::vector<QString>>{{"Wed"}, {"Wed", "Mon", "Tue"}}));
    EXPECT_TRUE(group.cards()[0]->isSelected());
    EXPECT_EQ(trail.lines.first(), "select|CheckboxGroup Days|Mon");

    std::vector<std::optional<QString>> single;
    CheckboxGroup<QString> one({.items = {"A", "B"},
                                .selectedValue = QStringLiteral("A"),
                                .itemLabel = [](const QString& s) { return s; },
                                .onChanged = [&](const std::optional<QString>& v) { single.push_back(v); }});
    one.tapItem(0);
    one.tapItem(1);
    EXPECT_EQ(single, (std::vector<std::optional<QString>>{std::nullopt, QStringLiteral("B")}));
    EXPECT_EQ(trail.lines.size(), 2);
}

TEST(SettingRows, OptionCardsWrapIntoRunsThatFitTheWidth) {
    QWidget box;
    auto* wrap = new WrapLayout(12, 10, &box);
    for (int i = 0; i < 5; ++i) {
        auto* card = new QWidget;
        card->setFixedSize(100, 30);
        wrap->addWidget(card);
    }
    // 100 + 12 + 100 + 12 + 100 = 324: three a run in 330 px, then the remaining two below.
    EXPECT_EQ(wrap->heightForWidth(330), 30 + 10 + 30);
    EXPECT_EQ(wrap->heightForWidth(323), 30 * 3 + 10 * 2);
    box.resize(330, 200);
    box.show();
    EXPECT_EQ(wrap->itemAt(3)->geometry().topLeft(), QPoint(0, 40));
}
