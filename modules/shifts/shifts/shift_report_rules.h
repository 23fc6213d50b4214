#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/entities/fund/asset_info_dto.h"
#include "data/entities/shop/funds_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "common/json.h"

#include <QSet>

struct RecentlyShift;
struct ShiftInfoDto;
struct ShiftOrderProductDto;

// The figures of the shift report, computed once here so that the close page, the shift
// detail, the history cards and the printed report can never disagree about them.
namespace ShiftReportRules {

// The order counts and totals of a shift, as the overview shows them (absent figures are 0).
struct OverviewFigures {
    std::int64_t paidCount = 0, unpaidCount = 0, cancelledCount = 0, promotionCount = 0,
                 surchargeCount = 0, debtCount = 0, partlyPaidCount = 0, returnedCount = 0;
    double returnedTotal = 0, paidTotal = 0, unpaidTotal = 0, cancelledTotal = 0,
           promotionTotal = 0, surchargeTotal = 0, debtTotal = 0;
    std::int64_t customerCount = 0;

    static OverviewFigures of(const ShiftInfoDto& info);
    static OverviewFigures of(const RecentlyShift& shift);
    bool operator==(const OverviewFigures&) const = default;
};

// One row of the overview. `orderType` is the server's order kind behind the row; the last
// row (the customers) has none and cannot be tapped.
struct OverviewRow {
    QString label;
    std::optional<std::int64_t> count;
    std::optional<double> amount;
    std::optional<int> orderType;
    QString title;  // the order list's title
    QString value;  // the right-hand text
};
QList<OverviewRow> overviewRows(const OverviewFigures& figures);

// What the cashier hands over: sales and other income less other expenses, without the
// opening cash.
double handoverTotal(double sales, double otherIncome, double otherExpenses);

// Whether a fund's revenue is shown before or after the partner discount. A fund that no sale
// channel pays into has no partner discount to apply, so it reads "before" everywhere: on the
// close page, in the shift detail and in the printed report. `channelAfterDiscount` answers for
// the first channel paying into the fund, or none when no channel does.
QString partnerTypeOf(std::optional<bool> channelAfterDiscount);

// The stock-check lines of a shift with the quantity used: every movement of a product counts,
// not only the first one found, and the expected end stock follows the shop's method (opening
// less used for a non-zero method, the opening stock for 0). Lines without movements keep
// what the summary gave.
QList<ShiftInventoryDto> stockLinesWithMovements(const QList<ShiftInventoryDto>& lines,
                                                 const QList<ShiftInventoryDto>& movements,
                                                 std::int64_t inventoryMethod);

// The ids of a list of fund references.
QSet<std::int64_t> fundIds(const QList<FundsDto>& funds);
// Whether a key of "shift_show_options_flag" is on: a whole number 1; a missing key is off.
bool showFlagOn(const Json& flags, const char* key);

// The sum of the quantities of the sales lines (absent as 0).
double quantityTotal(const QList<ShiftOrderProductDto>& lines);

// A shift's local time as the server writes it ("yyyy-MM-dd HH:mm:ss" or ISO with
// milliseconds); none when it does not parse.
std::optional<QDateTime> parseShiftTime(const std::optional<QString>& text);

// The history card of a shift.
struct CardFigures {
    double totalIncome = 0;
    double totalExpense = 0;
    double actualIncome = 0;
    std::optional<double> difference;
    bool operator==(const CardFigures&) const = default;
};
CardFigures cardFigures(const RecentlyShift& shift);
// The card's date row ("dd-MM-yyyy") and time row ("HH:mm"): an open shift shows its opening
// alone; a closed one both joined by " ~ ", except one date when both fall on the same day.
QString cardDateRange(const RecentlyShift& shift);
QString cardTimeRange(const RecentlyShift& shift);

}  // namespace ShiftReportRules
