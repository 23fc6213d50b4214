#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "data/entities/fund/asset_info_dto.h"
#include "shifts/shift_report_rules.h"

struct CloseShiftState;
struct PrintData;
struct RecentlyShift;
class CloseShiftParam;

// The hand-over report as print data of the shift hand-over kind, which the print queue sends to
// the bill printer: the header names who hands over to whom, the shift and its times; then the
// cash lines as the cash box shows them (opening cash, sales, other income and expenses, the
// total handed over, expected and counted end cash), the overview's rows, and one line per fund.
// The close page and the shift detail print through the same figures, so one shift prints
// the same report from either.
class ShiftReportPrint {
public:
    struct Figures {
        QString handingOver;
        QString takingOver;
        QString shiftName;
        std::int64_t shiftLocalId = 0;
        std::optional<QDateTime> opened;
        QString note;
        double openingCash = 0;
        double sales = 0;
        double otherIncome = 0;
        double otherExpenses = 0;
        double expectedEnd = 0;
        std::optional<double> counted;
        ShiftReportRules::OverviewFigures overview;
        QList<AssetInfoDto> funds;
    };

    static Figures fromClose(const CloseShiftState& state, const CloseShiftParam& param);
    static Figures fromShift(const RecentlyShift& shift);
    static PrintData print(const Figures& figures, const QDateTime& now);

    static PrintData build(const CloseShiftState& state, const CloseShiftParam& param,
                           const QDateTime& now);
};
