#include "common/controls/fields/c_form.h"
#include "common/controls/menus/c_dropdown.h"
#include "common/controls/menus/c_menu_item_card.h"
#include "common/controls/menus/c_multi_dropdown_form_field.h"
#include "common/controls/menus/dropdown_menu_entry.h"
#include "kit_window_test.h"

namespace {
class ChoosersTest : public KitWindowTest {};
const std::vector<QString> kChooserItems = {QStringLiteral("Tiền mặt"), QStringLiteral("Thẻ"),
                                            QStringLiteral("Chuyển khoản")};
const auto kChooserLabel = [](const QString& s) { return s; };
}  // namespace

TEST_F(ChoosersTest, FormFieldEntriesHintsAndTheDisabledState) {
    std::vector<std::optional<QString>> chosen;
    CDropdownFormField<QString> both(
        {.items = kChooserItems,
         .itemLabel = kChooserLabel,
         .onChanged = [&](const std::optional<QString>& v) { chosen.push_back(v); },
         .showAll = true,
         .showNone = true});
    ASSERT_EQ(both.entries().size(), 4u);
    EXPECT_EQ(both.entries()[0].label, QStringLiteral("Tất cả"));
    EXPECT_EQ(both.shownText(), QStringLiteral("Tất cả"));  // "all" stands for no value
    both.chooseEntry(0);
    both.chooseEntry(2);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_FALSE(chosen[0]);
    EXPECT_EQ(chosen[1], QStringLiteral("Thẻ"));
    EXPECT_TRUE(activities.empty());  // form-field choices are not recorded

    CDropdownFormField<QString> none({.items = kChooserItems,
                                      .itemLabel = kChooserLabel,
                                      .onChanged = [](const std::optional<QString>&) {},
                                      .showNone = true});
    EXPECT_TRUE(none.entries()[0].secondary);
    EXPECT_EQ(none.entries()[0].label, QStringLiteral("Không chọn"));

    CDropdownFormField<QString> bare({.items = kChooserItems,
                                      .itemLabel = kChooserLabel,
                                      .onChanged = [](const std::optional<QString>&) {}});
    EXPECT_EQ(bare.shownText(), QStringLiteral("Chọn"));
    CDropdownFormField<QString> titled({.items = kChooserItems,
                                        .title = QStringLiteral("Phương Thức"),
                                        .itemLabel = kChooserLabel,
                                        .onChanged = [](const std::optional<QString>&) {}});
    EXPECT_EQ(titled.shownText(), QStringLiteral("Chọn phương thức"));

    auto* disabled =
        new CDropdownFormField<QString>({.items = kChooserItems,
                                         .value = QStringLiteral("Thẻ"),
                                         .enabled = false,
                                         .itemLabel = kChooserLabel,
                                         .onChanged = [](const std::optional<QString>&) {}},
                                        home);
    disabled->show();
    disabled->open();
    EXPECT_EQ(disabled->openList(), nullptr);
    EXPECT_EQ(disabled->shownText(), QStringLiteral("Thẻ"));
}

TEST_F(ChoosersTest, ButtonOpensRecordsAndReports) {
    std::vector<QString> chosen;
    auto* button =
        new CDropdownButton<QString>({.value = QStringLiteral("Thẻ"),
                                      .items = kChooserItems,
                                      .itemLabel = kChooserLabel,
                                      .onChanged = [&](const QString& v) { chosen.push_back(v); }},
                                     home);
    button->show();
    button->open();
    DropdownMenuList* list = button->openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    list->choose(2);
    kitProcessEvents();
    EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("Chuyển khoản")});
    ASSERT_FALSE(activities.empty());
    EXPECT_EQ(activities.back().type, ActivityType::select);
    EXPECT_EQ(activities.back().target, QStringLiteral("CDropdownButton"));
    EXPECT_EQ(activities.back().extra, QStringLiteral("Chuyển khoản"));

    COutlineDropdown<QString> outline(
        {.items = kChooserItems, .itemLabel = kChooserLabel, .onChanged = [&](const QString& v) {
             chosen.push_back(v);
         }});
    outline.chooseEntry(7);  // an entry that carries no item
    EXPECT_EQ(activities.back().target, QStringLiteral("COutlineDropdown"));
    EXPECT_EQ(activities.back().extra, QStringLiteral("null"));
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(ChoosersTest, FormFieldValidatesWithItsForm) {
    auto* box = new QWidget;
    CForm form(box);
    auto* field = new CDropdownFormField<QString>(
        {.items = kChooserItems,
         .itemLabel = kChooserLabel,
         .onChanged = [](const std::optional<QString>&) {},
         .validator = [](const std::optional<QString>& v) -> std::optional<QString> {
             if (!v) return QStringLiteral("Chọn một phương thức");
             return std::nullopt;
         }},
        box);
    EXPECT_FALSE(field->hasError());
    EXPECT_FALSE(form.validate());
    EXPECT_EQ(field->errorText(), QStringLiteral("Chọn một phương thức"));
}

TEST_F(ChoosersTest, MultiSelectChoosesShowsAndReseeds) {
    std::vector<std::vector<QString>> reports;
    auto* field = new CMultiDropdownFormField<QString>(
        {.items = kChooserItems,
         .itemLabel = kChooserLabel,
         .onChanged = [&](const std::vector<QString>& v) { reports.push_back(v); },
         .validator = [](const std::vector<QString>& v) -> std::optional<QString> {
             if (v.empty()) return QStringLiteral("Bắt buộc");
             return std::nullopt;
         }},
        home);
    field->show();
    EXPECT_EQ(field->hintText(), QStringLiteral("Chọn"));
    EXPECT_FALSE(field->hasError());  // only a form's validation shows it
    field->open();
    ASSERT_NE(field->openList(), nullptr);
    field->openList()->toggle(0);
    field->openList()->toggle(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(),
              (std::vector<QString>{QStringLiteral("Tiền mặt"), QStringLiteral("Chuyển khoản")}));
    EXPECT_EQ(field->shownText(), QStringLiteral("Tiền mặt, Chuyển khoản"));
    EXPECT_EQ(field->openList()->selectAllText(), QStringLiteral("Tất cả"));
    field->openList()->toggleAll();
    EXPECT_EQ(field->openList()->selectAllText(), QStringLiteral("Bỏ chọn tất cả"));

    // Same items, same owner choice: the user's choice stays.
    field->rebuildWith(kChooserItems, {});
    kitProcessEvents();
    EXPECT_EQ(field->chosenValues().size(), 3u);
    // Another owner choice: re-seeded after the frame.
    field->rebuildWith(kChooserItems, {QStringLiteral("Thẻ")});
    EXPECT_EQ(field->chosenValues().size(), 3u);
    kitProcessEvents();
    EXPECT_EQ(field->chosenValues(), std::vector<QString>{QStringLiteral("Thẻ")});

    CMultiDropdownFormField<QString> titled(
        {.items = kChooserItems, .title = QStringLiteral("Nhóm"), .itemLabel = kChooserLabel});
    EXPECT_EQ(titled.hintText(), QStringLiteral("Chọn nhóm"));
    EXPECT_FALSE(titled.validate() == false);  // no validator: valid
}

TEST_F(ChoosersTest, MenuCardBadgesAndTaps) {
    struct Case {
        bool removable, selected;
        const char* badge;
    };
    for (const Case& c : {Case{true, true, "assets/svg/close_circle.svg"},
                          Case{false, true, "assets/svg/tick_circle.svg"},
                          Case{false, false, "assets/svg/add_circle.svg"}}) {
        CMenuItemCard card({.label = QStringLiteral("Bán hàng"),
                            .width = 80,
                            .selected = c.selected,
                            .editing = true,
                            .removable = c.removable});
        EXPECT_EQ(card.badgeAsset(), QString::fromLatin1(c.badge));
    }
    CMenuItemCard calm({.label = QStringLiteral("Bán hàng"), .width = 80, .selected = true});
    EXPECT_TRUE(calm.badgeAsset().isEmpty());

    int taps = 0;
    std::unique_ptr<CMenuItemCard> save(CMenuItemCard::save(
        false, [&] { ++taps; }, 100));
    save->tapAt(save->buttonRect().center());  // inactive still taps
    save->tapAt(QPointF(1, save->sizeHint().height() + 5));
    EXPECT_EQ(taps, 1);
    std::unique_ptr<CMenuItemCard> slot(CMenuItemCard::none([&] { ++taps; }, 100));
    slot->tapAt(QPointF(2, 2));  // anywhere
    EXPECT_EQ(taps, 2);
    const auto [first, second] = slot->placeholderBars();
    EXPECT_DOUBLE_EQ(first.width(), 60);
    EXPECT_DOUBLE_EQ(second.width(), 80);

    CDropdownMenuEntry grey(true, QStringLiteral("Không chọn"), {.secondary = true});
    EXPECT_TRUE(grey.isSecondary());
    EXPECT_FALSE(grey.value().isValid());
}
