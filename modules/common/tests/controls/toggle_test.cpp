#include "common/controls/feedback/c_loading.h"
#include "common/controls/text/c_text.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/controls/toggles/c_radio.h"
#include "common/controls/toggles/c_switch.h"
#include "kit_test_support.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <memory>

class ToggleTest : public KitTest {};

namespace {
// A row that counts the taps that reach it.
class TapCountingRow : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};
}  // namespace

TEST_F(ToggleTest, SwitchReportsAndWaitsForItsOwner) {
    std::vector<bool> reported;
    CSwitch sw({.value = false, .onChanged = [&](bool v) { reported.push_back(v); }});
    sw.resize(sw.sizeHint());
    sw.show();
    kitTap(&sw);
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_FALSE(sw.showsOn());
    EXPECT_EQ(sw.knobOffset(), 0);
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].type, ActivityType::toggle);
    EXPECT_EQ(activities[0].target, QStringLiteral("CSwitch"));
    EXPECT_EQ(activities[0].extra, QStringLiteral("true"));
    // The owner passes the value back: now it moves.
    sw.setValue(true);
    EXPECT_TRUE(sw.showsOn());
    EXPECT_EQ(sw.knobOffset(), 16);
    kitTap(&sw);
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, DisabledSwitchIgnoresTapsAndDisplayOnlyLetsThemThrough) {
    int reports = 0;
    CSwitch disabled({.value = true, .onChanged = [&](bool) { ++reports; }, .enabled = false});
    disabled.resize(disabled.sizeHint());
    disabled.show();
    kitTap(&disabled);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(activities.empty());

    TapCountingRow row;
    row.resize(200, 40);
    auto* sw = new CSwitch(
        {.value = false, .onChanged = [&](bool) { ++reports; }, .displayOnly = true}, &row);
    sw->setGeometry(10, 10, 36, 20);
    row.show();
    kitTapAt(&row, QPoint(20, 20));
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(row.presses, 1);
}

TEST_F(ToggleTest, CheckboxProposesTheNextState) {
    struct Case {
        std::optional<bool> value;
        bool tristate;
        bool reported;
        const char* recorded;
    };
    for (const Case& c :
         {Case{false, false, true, "true"}, Case{true, false, false, "false"},
          Case{true, true, false, "null"}, Case{std::nullopt, true, false, "false"}}) {
        activities.clear();
        std::vector<bool> got;
        CCheckbox box({.value = c.value,
                       .onChanged = [&](bool v) { got.push_back(v); },
                       .tristate = c.tristate});
        box.tap();
        EXPECT_EQ(got, std::vector<bool>{c.reported});
        ASSERT_EQ(activities.size(), 1u);
        EXPECT_EQ(activities[0].extra, QString::fromLatin1(c.recorded));
        // Controlled: it still shows what its owner gave it.
        EXPECT_EQ(box.value(), c.value);
    }
    int reports = 0;
    CCheckbox disabled({.value = false, .onChanged = [&](bool) { ++reports; }, .enabled = false});
    disabled.tap();
    EXPECT_EQ(reports, 0);
}

TEST_F(ToggleTest, CheckboxRowTakesTapsOnItsBox) {
    std::vector<bool> got;
    CCheckboxListTile tile({.value = false,
                            .onChanged = [&](bool v) { got.push_back(v); },
                            .title = QStringLiteral("In hóa đơn")});
    tile.resize(300, 48);
    tile.show();
    kitTap(tile.box());
    EXPECT_EQ(got, std::vector<bool>{true});
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].target, QStringLiteral("CCheckboxListTile In hóa đơn"));
    EXPECT_EQ(activities[0].extra, QStringLiteral("true"));
    EXPECT_EQ(tile.titleText()->maxLines(), 2);

    activities.clear();
    CCheckboxListTile readOnly({.value = false,
                                .onChanged = [&](bool v) { got.push_back(v); },
                                .title = QStringLiteral("x"),
                                .displayOnly = true});
    readOnly.resize(300, 48);
    readOnly.show();
    kitTap(&readOnly);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(activities.empty());

    CCheckboxListTile bare({.value = true});
    EXPECT_EQ(bare.titleText(), nullptr);
}

TEST_F(ToggleTest, RadioReportsOnlyANewChoice) {
    std::vector<int> got;
    CRadio<int> two(
        {.value = 2, .groupValue = 1, .onChanged = [&](const int& v) { got.push_back(v); }});
    two.tap();
    EXPECT_EQ(got, std::vector<int>{2});
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].target, QStringLiteral("CRadio"));
    EXPECT_EQ(activities[0].extra, QStringLiteral("2"));
    EXPECT_FALSE(two.isSelected());
    two.setGroupValue(2);
    EXPECT_TRUE(two.isSelected());
    two.tap();  // already chosen
    EXPECT_EQ(got.size(), 1u);

    CRadio<QString> disabled({.value = QStringLiteral("a"),
                              .onChanged = [&](const QString&) { got.push_back(-1); },
                              .enabled = false});
    disabled.tap();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(ToggleTest, RadioRowReportsEvenWhenChosen) {
    QStringList got;
    CRadioListTile<QString> row({.value = QStringLiteral("cash"),
                                 .groupValue = QStringLiteral("cash"),
                                 .onChanged = [&](const QString& v) { got.push_back(v); },
                                 .titleBuilder = [](const QString& v) { return v.toUpper(); }});
    row.resize(300, 44);
    row.show();
    kitTap(row.radio());
    EXPECT_EQ(got, QStringList{QStringLiteral("cash")});
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].type, ActivityType::tap);
    EXPECT_EQ(activities[0].target, QStringLiteral("CRadioListTile CASH"));

    CRadioListTile<QString> disabled({.value = QStringLiteral("card"),
                                      .onChanged = [&](const QString& v) { got.push_back(v); },
                                      .enabled = false});
    disabled.tap();
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(disabled.titleText(), nullptr);
}

TEST_F(ToggleTest, TogglesDrawPlaceholdersInsideALoadingSkeleton) {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* sw = new CSwitch({.value = true});
    auto* radio = new CRadio<int>({.value = 1});
    l->addWidget(sw);
    l->addWidget(radio);
    std::unique_ptr<CLoading> skeleton(CLoading::skeleton(content, true));
    EXPECT_TRUE(isSkeletonLoading(sw));
    EXPECT_TRUE(isSkeletonLoading(radio));
    EXPECT_TRUE(content->testAttribute(Qt::WA_TransparentForMouseEvents));
    skeleton->setLoading(false);
    EXPECT_FALSE(isSkeletonLoading(sw));
    EXPECT_FALSE(content->testAttribute(Qt::WA_TransparentForMouseEvents));
    CLoading standard;
    auto* inside = new QWidget(&standard);
    EXPECT_FALSE(isSkeletonLoading(inside));
}
