#include "common/composite/checkbox_group.h"
#include "common/composite/checkbox_list_page.h"
#include "common/composite/c_selected_page.h"
#include "common/composite/search_paging.h"

#include <gtest/gtest.h>

using OptInt = std::optional<int>;

TEST(CheckboxChoice, MultipleChoiceTogglesAndAppendsLast) {
    EXPECT_EQ(CheckboxChoice::toggled<int>({1, 3}, 3), (std::vector<int>{1}));
    EXPECT_EQ(CheckboxChoice::toggled<int>({3, 1}, 2), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(CheckboxChoice::single<int>(2, 2), std::nullopt);
    EXPECT_EQ(CheckboxChoice::single<int>(1, 2), 2);
}

TEST(CheckboxListTap, TheAllEntryAndSingleChoice) {
    const std::vector<OptInt> items{std::nullopt, 1, 2, 3};
    struct Case {
        const char* name;
        std::vector<OptInt> selected;
        OptInt tapped;
        bool single;
        std::vector<OptInt> expected;
    };
    const Case cases[] = {
        {"all, unchosen, chooses every entry", {2}, std::nullopt, false, items},
        {"all, chosen, empties", items, std::nullopt, false, {}},
        {"all in single choice empties", {}, std::nullopt, true, {}},
        {"a chosen item leaves", {1, 2}, 1, false, {2}},
        {"an item joins at the end", {2}, 1, false, {2, 1}},
        {"single: another item replaces", {2}, 1, true, {1}},
        {"single: the chosen item again chooses none", {2}, 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkboxListTap<int>(items, c.selected, c.tapped, c.single), c.expected);
    }
}

TEST(CheckboxListPage, SingleChoiceReportsNoneWhenTheChosenItemIsTappedAgain) {
    std::vector<OptInt> reported;
    auto args = CheckboxListPageArgs<int>::single(
        {1, 2}, [](const OptInt& i) { return i ? QString::number(*i) : QStringLiteral("all"); },
        [&](const OptInt& v) { reported.push_back(v); }, 2);
    CheckboxListPage<int> page(std::move(args));
    page.tapRow(1);
    page.tapRow(0);
    EXPECT_EQ(reported, (std::vector<OptInt>{std::nullopt, 1}));
}

TEST(SelectedPageFilter, FindsLabelsWithDiacriticsFromPlainTextInAnyCase) {
    const std::vector<QString> items{QString::fromUtf8("Cà phê sữa"), QStringLiteral("Trà đào"),
                                     QString::fromUtf8("Ca cao")};
    const std::function<QString(const QString&)> label = [](const QString& s) { return s; };
    EXPECT_EQ(selectedPageFilter(items, label, "CA PHE"), (std::vector<QString>{items[0]}));
    EXPECT_EQ(selectedPageFilter(items, label, "dao"), (std::vector<QString>{items[1]}));
    EXPECT_EQ(selectedPageFilter(items, label, "ca"), (std::vector<QString>{items[0], items[2]}));
    EXPECT_EQ(selectedPageFilter(items, label, ""), items);
    // Decomposed marks (as some keyboards send them) match too.
    const QString decomposed = QString::fromUtf8("Cà phê").normalized(QString::NormalizationForm_D);
    EXPECT_EQ(selectedPageFilter(items, label, decomposed), (std::vector<QString>{items[0]}));
}

TEST(SearchPaging, LoadsEachPageOnceAndKeepsTheOrderOfChoice) {
    std::vector<std::pair<QString, int>> fetched;
    SearchPaging paging([&](const QString& k, int p) { fetched.push_back({k, p}); });
    paging.refresh("");
    paging.itemsHanded(20);
    paging.loadMore();
    paging.loadMore();  // before the caller hands new items: ignored
    paging.itemsHanded(40);
    paging.loadMore();
    EXPECT_EQ(fetched, (std::vector<std::pair<QString, int>>{{"", 1}, {"", 2}, {"", 3}}));

    paging.itemsHanded(3);
    paging.setChosen(2, true);
    EXPECT_EQ(paging.setChosen(0, true), (std::vector<int>{2, 0}));
    EXPECT_EQ(paging.setChosen(2, false), (std::vector<int>{0}));
    paging.setChosen(2, true);
    paging.itemsHanded(1);  // a shorter list: rows past its end are skipped
    EXPECT_EQ(paging.setChosen(0, true), (std::vector<int>{0}));
    paging.refresh("tea");
    EXPECT_TRUE(paging.chosen().empty());
    EXPECT_EQ(fetched.back(), (std::pair<QString, int>{"tea", 1}));
}
