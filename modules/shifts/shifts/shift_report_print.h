#pragma once

#include <QDateTime>

struct CloseShiftState;
struct PrintData;
class CloseShiftParam;

// The hand-over report of a close as print data of the shift hand-over kind, which the print
// queue sends to the bill printer: the header names who hands over to whom, the shift and its
// times; one line per figure (expected and counted cash, sales, other income and expenses, the
// order counts by kind) and one per fund with its counted amount.
class ShiftReportPrint {
public:
    static PrintData build(const CloseShiftState& state, const CloseShiftParam& param,
                           const QDateTime& now);
};
