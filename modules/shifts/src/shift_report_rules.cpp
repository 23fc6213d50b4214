#include "shifts/shift_report_rules.h"

#include "common/utils/number_format_utils.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shift/shift_info_dto.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "resources/s.h"

#include <QHash>

namespace ShiftReportRules {

OverviewFigures OverviewFigures::of(const ShiftInfoDto& info) {
    OverviewFigures f;
    f.paidCount = info.saleServedNum;
    f.unpaidCount = info.saleServeNum;
    f.cancelledCount = info.saleCancelNum;
    f.promotionCount = info.saleDiscountNum;
    f.surchargeCount = info.saleSurchargeNum;
    f.debtCount = info.saleDebtNum;
    f.partlyPaidCount = info.salePaymentApartNum;
    f.returnedCount = info.saleReturnNum;
    f.returnedTotal = info.saleReturnGrandTotal;
    f.paidTotal = info.saleServedGrandTotal;
    f.unpaidTotal = info.saleServeGrandTotal;
    f.cancelledTotal = info.saleCancelGrandTotal;
    f.promotionTotal = info.saleDiscountGrandTotal;
    f.surchargeTotal = info.saleSurchargeGrandTotal;
    f.debtTotal = info.saleDebtGrandTotal;
    f.customerCount = info.customersNumber;
    return f;
}

OverviewFigures OverviewFigures::of(const RecentlyShift& shift) {
    OverviewFigures f;
    f.paidCount = shift.saleServedNum.value_or(0);
    f.unpaidCount = shift.saleServeNum.value_or(0);
    f.cancelledCount = shift.saleCancelNum.value_or(0);
    f.promotionCount = shift.saleDiscountNum.value_or(0);
    f.surchargeCount = shift.saleSurchargeNum.value_or(0);
    f.debtCount = shift.saleDebtNum.value_or(0);
    f.partlyPaidCount = shift.salePaymentApartNum.value_or(0);
    f.returnedCount = shift.saleReturnNum.value_or(0);
    f.returnedTotal = shift.saleReturnGrandTotal.value_or(0);
    f.paidTotal = shift.saleServedGrandTotal.value_or(0);
    f.unpaidTotal = shift.saleServeGrandTotal.value_or(0);
    f.cancelledTotal = shift.saleCancelGrandTotal.value_or(0);
    f.promotionTotal = shift.saleDiscountGrandTotal.value_or(0);
    f.surchargeTotal = shift.saleSurchargeGrandTotal.value_or(0);
    f.debtTotal = shift.saleDebtGrandTotal.value_or(0);
    f.customerCount = shift.customersNumber.value_or(0);
    return f;
}

QList<OverviewRow> overviewRows(const OverviewFigures& f) {
    const S s = S::current();
    auto money = [](double value) { return NumberFormatUtils::format(value); };
    QList<OverviewRow> rows;
    auto add = [&](const QString& label, std::int64_t count, std::optional<double> amount,
                   int type, const QString& title, bool shown) {
        if (!shown) return;
        rows.push_back(OverviewRow{label, count, amount, type, title,
                                   amount ? money(*amount) : QString()});
    };
    add(s.paided(), f.paidCount, f.paidTotal, 1, s.billPaid(), true);
    add(s.partialPaid(), f.partlyPaidCount, std::nullopt, 7, s.billPartialPaid(),
        f.partlyPaidCount > 0);
    add(s.unpaid(), f.unpaidCount, f.unpaidTotal, 2, s.billUnpaid(), true);
    add(s.cancelBill(), f.cancelledCount, f.cancelledTotal, 3, s.billCancel(),
        f.cancelledCount > 0);
    add(s.promotion(), f.promotionCount, f.promotionTotal, 4, s.billPromotion(),
        f.promotionCount > 0);
    add(s.surcharge(), f.surchargeCount, f.surchargeTotal, 6, s.billSurcharge(),
        f.surchargeCount > 0);
    add(s.customer_debt(), f.debtCount, f.debtTotal, 5, s.billDebt(), f.debtCount > 0);
    add(s.returnOrder1(), f.returnedCount, f.returnedTotal, 8, s.returnOrder(),
        f.returnedCount > 0);
    rows.push_back(OverviewRow{s.personNumber(), std::nullopt, std::nullopt, std::nullopt,
                               QString(),
                               NumberFormatUtils::format(double(f.customerCount),
                                                         {.isCurrency = false})});
    return rows;
}

double handoverTotal(double sales, double otherIncome, double otherExpenses) {
    return sales + otherIncome - otherExpenses;
}

QString partnerTypeOf(std::optional<bool> channelAfterDiscount) {
    return channelAfterDiscount.value_or(false) ? QStringLiteral("after")
                                                : QStringLiteral("before");
}

QList<ShiftInventoryDto> stockLinesWithMovements(const QList<ShiftInventoryDto>& lines,
                                                 const QList<ShiftInventoryDto>& movements,
                                                 std::int64_t inventoryMethod) {
    QHash<std::int64_t, double> used;
    for (const ShiftInventoryDto& movement : movements) {
        if (!movement.productId) continue;
        used[*movement.productId] += movement.sales.value_or(0);
    }
    QList<ShiftInventoryDto> out;
    out.reserve(lines.size());
    for (const ShiftInventoryDto& line : lines) {
        if (!line.productId || !used.contains(*line.productId)) {
            out.push_back(line);
            continue;
        }
        const double sold = used.value(*line.productId);
        const double opening = line.prestock.value_or(0);
        ShiftInventoryDto next = line;
        next.sales = sold;
        next.endstock = inventoryMethod != 0 ? opening - sold : opening;
        out.push_back(next);
    }
    return out;
}

QSet<std::int64_t> fundIds(const QList<FundsDto>& funds) {
    QSet<std::int64_t> ids;
    for (const FundsDto& fund : funds) {
        if (fund.id) ids.insert(*fund.id);
    }
    return ids;
}

bool showFlagOn(const Json& flags, const char* key) {
    if (!flags.is_object()) return false;
    const auto it = flags.find(key);
    return it != flags.end() && it->is_number_integer() && it->get<std::int64_t>() == 1;
}

double quantityTotal(const QList<ShiftOrderProductDto>& lines) {
    double total = 0;
    for (const ShiftOrderProductDto& line : lines) total += line.sumNum.value_or(0);
    return total;
}

std::optional<QDateTime> parseShiftTime(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    const QString value = text->trimmed();
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
        const QDateTime parsed = QDateTime::fromString(value, format);
        if (parsed.isValid()) return parsed;
    }
    const QDateTime iso = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (iso.isValid()) return iso.toLocalTime();
    return std::nullopt;
}

CardFigures cardFigures(const RecentlyShift& shift) {
    CardFigures card;
    if (shift.infactAmount) card.difference = *shift.infactAmount - shift.afterAmount.value_or(0);
    for (const AssetInfoDto& fund : shift.listAssetInfo) {
        if (fund.walletId == -1) continue;
        const double inflow = fund.saleAmount.value_or(0) + fund.incomeAmount.value_or(0);
        const double net = inflow - fund.expenseAmount.value_or(0);
        const double expectedEnd = net + fund.beginingBalance.value_or(0);
        std::optional<double> actualEnd = fund.actualEndingBalance;
        if (fund.partnerType == QStringLiteral("before") && actualEnd && *actualEnd != 0) {
            *actualEnd -= fund.partnerDiscountPrice.value_or(0);
        }
        card.totalIncome += inflow;
        card.totalExpense += fund.expenseAmount.value_or(0);
        if (actualEnd && fund.isVerify) {
            card.actualIncome += *actualEnd - fund.beginingBalance.value_or(0);
            card.difference = card.difference.value_or(0) + (*actualEnd - expectedEnd);
        } else {
            card.actualIncome += net;
        }
    }
    return card;
}

namespace {

QString shiftCardText(const std::optional<QDateTime>& time, const char* format) {
    return time ? time->toString(QString::fromLatin1(format)) : QStringLiteral("--");
}

QString shiftCardRange(const RecentlyShift& shift, const char* format, bool collapseSameDay) {
    const auto opened = parseShiftTime(shift.openLocalRegdate);
    const QString openText = shiftCardText(opened, format);
    if (shift.isOpen()) return openText;
    const auto closed = parseShiftTime(shift.closeLocalRegdate);
    const QString closeText = shiftCardText(closed, format);
    if (collapseSameDay && opened && closed && opened->date() == closed->date()) return closeText;
    return openText + QStringLiteral(" ~ ") + closeText;
}

}  // namespace

QString cardDateRange(const RecentlyShift& shift) {
    return shiftCardRange(shift, "dd-MM-yyyy", true);
}

QString cardTimeRange(const RecentlyShift& shift) {
    return shiftCardRange(shift, "HH:mm", false);
}

}  // namespace ShiftReportRules
