#pragma once

#include <QDateTime>

struct CloseShiftState;
struct PrintData;
struct RecentlyShift;
struct ShiftTransferData;
class CloseShiftParam;

// The hand-over report's figures, from the close page (what is about to be closed) or from a
// stored shift (its detail's print). Both read the same kinds of figures, so one shift prints
// the same report from either page; the layout itself is the print queue's (ShiftTemplateBuilder).
class ShiftReportPrint {
public:
    static ShiftTransferData fromClose(const CloseShiftState& state, const CloseShiftParam& param,
                                       const QDateTime& now);
    static ShiftTransferData fromShift(const RecentlyShift& shift, const QDateTime& now);

    static PrintData build(const CloseShiftState& state, const CloseShiftParam& param,
                           const QDateTime& now);
    static PrintData build(const RecentlyShift& shift, const QDateTime& now);
};
