#include "composite/date_filter/date_filter_page.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/fields/date_time_pickers.h"
#include "sync_wait.h"
#include "widget_test_support.h"

namespace {

// Pickers that answer what the test prepared, recording how they were opened.
struct DateFilterPickers {
    std::optional<QDate> day;
    std::optional<std::pair<QDate, QDate>> range;
    QList<QDate> singleInitials;
    QList<std::optional<std::pair<QDate, QDate>>> rangeInitials;

    DateFilterPickers() {
        DateTimePickers::setPickers(
            [this](QWidget*, QDate initial, QDate, QDate, DateTimePickers::DayPredicate) -> QCoro::Task<std::optional<QDate>> {
                singleInitials << initial;
                co_return day;
            },
            {});
        CDatePickerDialog::setRangePicker(
            [this](QWidget*, std::optional<std::pair<QDate, QDate>> initial, std::optional<QDate>,
                   DateRangeValidator) -> QCoro::Task<std::optional<std::pair<QDate, QDate>>> {
                rangeInitials << initial;
                co_return range;
            });
    }
    ~DateFilterPickers() {
        DateTimePickers::setPickers({}, {});
        CDatePickerDialog::setRangePicker({});
    }
};

}  // namespace

TEST(DateFilterPage, CustomEntriesArePickedIntoTheCallersList) {
    ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    ScopedClockOverride override(clock);
    DateFilterPickers pickers;
    auto options = std::make_shared<QList<DateFilterOption>>(DateFilterOption::listB());
    QList<DateFilterOption> chosen;
    DateFilterPage page({[&](const DateFilterOption& o) { chosen << o; }, options, (*options)[1]});
    EXPECT_EQ(page.rowTexts()[1], QString::fromUtf8("✓ Hôm nay"));

    // Dismissed: nothing changes.
    syncWait(page.tapRow(0));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE((*options)[0].isUnset());
    ASSERT_EQ(pickers.rangeInitials.size(), 1);
    EXPECT_FALSE(pickers.rangeInitials[0]);  // an unset entry opens without a selection

    // A one-day range covers the whole day and replaces the caller's entry.
    pickers.range = std::make_pair(QDate(2026, 12, 1), QDate(2026, 12, 1));
    syncWait(page.tapRow(0));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_TRUE(chosen[0].sameAs((*options)[0]));
    EXPECT_EQ((*options)[0].from(), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ((*options)[0].to(), QDateTime(QDate(2026, 12, 1), QTime(23, 59, 59, 999)));
    EXPECT_EQ(page.rowTexts()[0], QString::fromUtf8("✓ Tùy chỉnh"));

    // Reopened on the picked range, the picker starts from it.
    syncWait(page.tapRow(0));
    ASSERT_EQ(pickers.rangeInitials.size(), 3);
    EXPECT_EQ(pickers.rangeInitials[2], std::make_pair(QDate(2026, 12, 1), QDate(2026, 12, 1)));

    // A plain entry is chosen at once.
    syncWait(page.tapRow(3));
    EXPECT_EQ(chosen.back().type(), DateFilterOptionType::prev7Days);

    // A single-day list: the picked day at midnight.
    auto single = std::make_shared<QList<DateFilterOption>>(DateFilterOption::listE());
    DateFilterPage days({[&](const DateFilterOption& o) { chosen << o; }, single, (*single)[1]});
    pickers.day = QDate(2026, 12, 24);
    syncWait(days.tapRow(0));
    EXPECT_EQ((*single)[0].from(), QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    EXPECT_FALSE(pickers.singleInitials.front().isValid());
}

TEST(DateFilterButton, PeriodTexts) {
    const QDate today(2026, 12, 15);
    const auto at = [](int d) { return QDateTime(QDate(2026, 12, d), QTime(0, 0)); };
    struct Case {
        const char* name;
        std::optional<QDateTime> from, to;
        const char* text;
    };
    const Case cases[] = {
        {"a range", at(1), at(15), "01/12/2026 ~ 15/12/2026"},
        {"today", at(15), QDateTime(QDate(2026, 12, 15), QTime(23, 59)), "Hôm nay, 15/12/2026"},
        {"another single day", at(14), at(14), "Thứ hai, 14/12/2026"},
        {"only a start", at(1), std::nullopt, "01/12/2026 ~ "},
        {"only an end", std::nullopt, at(1), " ~ 01/12/2026"},
        {"nothing", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateFilterButton::periodText(c.from, c.to, today), QString::fromUtf8(c.text));
    }
}

TEST(FilterRow, ShowsProductThenDateAndNeverTheBranchButton) {
    int previous = 0, taps = 0;
    auto* date = new DateFilterButton({QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 2), QTime(0, 0)),
                                       [&] { ++taps; }, [&] { ++previous; }, {}, false});
    auto* product = new ProductFilterButton(3, {});
    auto* branch = new BranchFilterButton(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {});
    FilterRow row({date, branch, product});
    EXPECT_EQ(row.shownButtons(), (QList<FilterButton*>{product, date}));
    EXPECT_EQ(product->text(), QString::fromUtf8("3 sản phẩm đã được chọn"));
    EXPECT_EQ(branch->text(), QString::fromUtf8("3 cửa hàng"));
    date->tapPrevious();
    date->tapNext();  // no callback: inert
    date->tap();
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(taps, 1);
}

TEST(CDatePickerDialog, RangeSelectionAndValidation) {
    ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    ScopedClockOverride override(clock);
    QList<std::pair<QDate, QDate>> submitted;
    int validations = 0;
    CDatePickerDialog::Config config;
    config.isRange = true;
    config.fillToday = true;
    config.blockedDates = {QDate(2026, 12, 20)};
    config.rangeValidator = [&](const QDate& s, const QDate& e) -> std::optional<QString> {
        ++validations;
        if (s.daysTo(e) > 7) return QStringLiteral("too long");
        return std::nullopt;
    };
    config.onSubmitRange = [&](const QDate& s, const QDate& e) { submitted << std::make_pair(s, e); };
    CDatePickerDialog dialog(config);
    EXPECT_EQ(dialog.start(), QDate(2026, 12, 15));
    EXPECT_EQ(dialog.end(), QDate(2026, 12, 15));

    // One tap is a one-day range.
    dialog.tapDay(QDate(2026, 12, 3));
    dialog.confirm();
    ASSERT_EQ(submitted.size(), 1);
    EXPECT_EQ(submitted[0], std::make_pair(QDate(2026, 12, 3), QDate(2026, 12, 3)));

    // A refused range is not submitted and stays selected.
    dialog.tapDay(QDate(2026, 12, 30));
    EXPECT_EQ(dialog.start(), QDate(2026, 12, 3));
    EXPECT_EQ(dialog.end(), QDate(2026, 12, 30));
    dialog.confirm();
    EXPECT_EQ(submitted.size(), 1);
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(dialog.end(), QDate(2026, 12, 30));

    // Blocked days cannot be chosen; a day before the start begins a new range.
    dialog.tapDay(QDate(2026, 12, 20));
    EXPECT_EQ(dialog.start(), QDate(2026, 12, 3));
    dialog.tapDay(QDate(2026, 12, 1));
    EXPECT_EQ(dialog.start(), QDate(2026, 12, 1));
    EXPECT_EQ(dialog.end(), QDate(2026, 12, 1));
}
