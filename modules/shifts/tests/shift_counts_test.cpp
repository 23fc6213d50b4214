#include "data/entities/fund/asset_info_dto.h"
#include "data/entities/shift/shift_working_hours.h"
#include "shifts/cash_denomination_count.h"
#include "shifts/discrepancy_reason_dto.h"
#include "shifts/fund_figures.h"
#include "shifts/working_shift_choice.h"

#include <QDateTime>

#include <gtest/gtest.h>

// The pure rules of opening and closing: which work shift a time falls in, the cash count, the
// reasons note and a fund's expected and counted figures.
namespace {

ShiftWorkingHours countsWorkShift(std::int64_t id, const char* start, const char* end,
                                  QList<qint64> days = {0, 1, 2, 3, 4, 5, 6}) {
    ShiftWorkingHours row;
    row.shiftId = id;
    row.startTime = QString::fromLatin1(start);
    row.endTime = QString::fromLatin1(end);
    row.dateOfWeek = std::move(days);
    return row;
}

TEST(WorkingShiftChoice, PicksTheShiftCoveringTheTimeIncludingOvernightOnes) {
    // 2026-12-20 is a Sunday.
    const QList<ShiftWorkingHours> rows{countsWorkShift(1, "08:00:00", "22:00:00"),
                                        countsWorkShift(2, "22:00:00", "06:00:00", {0}),
                                        countsWorkShift(3, "06:00:00", "08:00:00", {1})};
    struct Case {
        const char* name;
        QDateTime at;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"midday", QDateTime(QDate(2026, 12, 20), QTime(12, 0)), 1},
        {"the end second belongs to the day shift", QDateTime(QDate(2026, 12, 20), QTime(22, 0)), 1},
        {"Sunday night", QDateTime(QDate(2026, 12, 20), QTime(23, 30)), 2},
        {"after midnight, still Sunday's night", QDateTime(QDate(2026, 12, 21), QTime(1, 0)), 2},
        {"Monday early morning", QDateTime(QDate(2026, 12, 21), QTime(7, 0)), 3},
        {"Monday night has no night shift: the first row", QDateTime(QDate(2026, 12, 21), QTime(23, 30)), 1},
        {"Tuesday early morning: none, the first row", QDateTime(QDate(2026, 12, 22), QTime(7, 0)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chosen = WorkingShiftChoice::choose(rows, c.at);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->shiftId, c.expected);
    }
    EXPECT_FALSE(WorkingShiftChoice::choose({}, QDateTime::currentDateTime()));
    ShiftWorkingHours untimed = countsWorkShift(9, "", "22:00:00");
    EXPECT_FALSE(WorkingShiftChoice::covers(untimed, QDateTime(QDate(2026, 12, 20), QTime(12, 0))));
}

TEST(CashDenominationCount, CountsNotesLargestFirstWithTheDefaultsForACurrencyWithoutAny) {
    CashDenominationCount defaults({});
    EXPECT_EQ(defaults.denominations(),
              (QList<double>{500000, 200000, 100000, 50000, 20000, 10000, 5000, 2000, 1000}));
    EXPECT_EQ(defaults.total(), 0);

    CashDenominationCount count({1, 100, 10});
    EXPECT_EQ(count.denominations(), (QList<double>{100, 10, 1}));
    count.setCount(100, 3);
    count.setCount(10, 2);
    count.setCount(1, -4);   // a count below zero counts nothing
    count.setCount(50, 7);   // not a note of this currency
    EXPECT_EQ(count.total(), 320);
    count.setCount(100, 0);
    EXPECT_EQ(count.total(), 20);
}

TEST(DiscrepancyReason, TheNoteListsSelectedReasonsWithTheirTypedQuantities) {
    const QList<DiscrepancyReasonDto> reasons = DiscrepancyReasonDto::listFromText(QStringLiteral(
        R"([{"local_id":"a","name":"Đổ vỡ","is_selected":true},
            {"local_id":"b","name":"Tặng khách","is_selected":true,"have_quantity":true},
            {"local_id":"c","name":"Khác","is_selected":false},
            {"local_id":"d","name":"Hỏng","is_selected":true,"have_quantity":1},
            {"local_id":"e","name":"Thiếu","is_selected":true,"have_quantity":true},
            "not a reason"])"));
    ASSERT_EQ(reasons.size(), 5);
    EXPECT_TRUE(reasons[3].haveQuantity);
    const QHash<QString, QString> typed{{"b", "3"}, {"d", "0"}, {"e", "x"}};
    EXPECT_EQ(DiscrepancyReasonDto::composeNote(reasons, typed),
              QStringLiteral("Đổ vỡ\nTặng khách 3\nHỏng 0\nThiếu"));

    QList<DiscrepancyReasonDto> none = reasons;
    for (auto& reason : none) reason = reason.copyWith(false);
    EXPECT_FALSE(DiscrepancyReasonDto::composeNote(none, typed));
    EXPECT_TRUE(DiscrepancyReasonDto::listFromText(QStringLiteral("{oops")).isEmpty());
    EXPECT_EQ(DiscrepancyReasonDto::fromJson(Json{{"name", 5}, {"is_selected", "yes"}}),
              DiscrepancyReasonDto{});
}

TEST(FundFigures, ExpectedAndCountedFiguresOfAFund) {
    AssetInfoDto fund;
    fund.saleAmount = 100000;
    fund.incomeAmount = 20000;
    fund.expenseAmount = 5000;
    fund.beginingBalance = 50000;
    fund.numberOrder = 4;
    fund.beginingNumberOfOrder = 2;
    AssetInfoDto partner = fund;
    partner.partnerDiscountPrice = 10000;
    partner.beforePartnerDiscount = 110000;
    partner.afterPartnerDiscount = 100000;
    AssetInfoDto after = partner;
    after.partnerType = QStringLiteral("after");

    struct Case {
        const char* name;
        AssetInfoDto fund;
        QString amount, orders;
        double expected;
        std::optional<double> amountDifference, ordersDifference;
        FundDifferenceTone tone;
    };
    const Case cases[] = {
        {"nothing counted", fund, "", "", 165000, std::nullopt, std::nullopt, FundDifferenceTone::none},
        {"matched", fund, "165,000", "6", 165000, 0, 0, FundDifferenceTone::matched},
        {"short", fund, "160000", "5", 165000, -5000, -1, FundDifferenceTone::shortfall},
        {"partner discount, before", partner, "180000", "", 175000, 5000, std::nullopt,
         FundDifferenceTone::surplus},
        {"partner discount, after", after, "165000", "", 165000, 0, std::nullopt,
         FundDifferenceTone::matched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FundFigures figures = FundFigures::of(c.fund, c.amount, c.orders);
        EXPECT_EQ(figures.expectedAmount, c.expected);
        EXPECT_EQ(figures.expectedOrders, 6);
        EXPECT_EQ(figures.amountDifference, c.amountDifference);
        EXPECT_EQ(figures.ordersDifference, c.ordersDifference);
        EXPECT_EQ(FundFigures::tone(figures.amountDifference), c.tone);
    }
    EXPECT_TRUE(FundFigures::differenceText(std::nullopt, true).isEmpty());
    EXPECT_TRUE(FundFigures::differenceText(3, false).startsWith('+'));
    EXPECT_FALSE(FundFigures::differenceText(0, false).startsWith('+'));
    EXPECT_TRUE(FundFigures::differenceText(-3, false).startsWith('-'));
}

}  // namespace
