#pragma once

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/json.h"

struct Order;
struct RecentlyShift;
struct RecentlyShiftDto;
struct ShiftInfoDto;
struct ShiftInventoryDto;
struct ShiftOrderProductDto;
struct ShiftWorkingHours;
class ShiftRepository;
class OpenShiftParam;
class CloseShiftParam;

namespace QCoro {
template <typename T>
class Task;
}

// A shift may not be opened or closed in nobody's name.
class ShiftNotSignedInError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cash-register shifts: opening and closing on the server, recorded in ShiftManager only
// after the server accepted them; the local copy of the shop's open shifts; the shop's work
// shifts; and the report calls of a shift. Server failures pass to the caller unchanged, and
// then nothing local has changed.
class ShiftUseCase {
public:
    explicit ShiftUseCase(std::shared_ptr<ShiftRepository> repository);

    // Refused with ShiftNotSignedInError, before anything is sent, while no account (id of 1 or
    // more) is signed in. On success ShiftManager holds the new shift and "shiftInfo" is stored.
    QCoro::Task<bool> openShift(const OpenShiftParam& param);
    // As openShift; on success ShiftManager is emptied and "shiftInfo" removed when the closed
    // shift is this device's own (or names none); another shift's close leaves it as it is.
    QCoro::Task<bool> closeShift(const CloseShiftParam& param);

    // The shop's shifts without a closing time replace the box in one transaction; an empty
    // list empties it, an answer that is no list keeps it (ShiftAnswerFormatError).
    QCoro::Task<void> syncRecentlyShifts();
    // Shifts of the filter; an empty list for an answer that is no list.
    QCoro::Task<QList<RecentlyShift>> getRecentlyShiftNotClosed(Json filter);
    QCoro::Task<std::optional<RecentlyShift>> getRecentlyShift(Json shiftLocalId,
                                                               std::int64_t shopId);
    QCoro::Task<RecentlyShiftDto> getAllRecentlyShift(Json filter);
    void insertRecentlyShifts(const QList<RecentlyShift>& shifts);
    void deleteAllRecentlyShift();
    QList<RecentlyShift> loadAllRecentlyShift();

    // The shop's work shifts replace the box in one transaction; an empty list empties it, an
    // answer without a readable list keeps it (ShiftAnswerFormatError).
    QCoro::Task<void> syncShiftWorkingHours();
    QCoro::Task<QList<ShiftWorkingHours>> getShiftWorkingHours(Json filter);
    void insertShiftWorkingHours(const QList<ShiftWorkingHours>& rows);
    void deleteAllShiftWorkingHours();
    QList<ShiftWorkingHours> loadAllShiftWorkingHours();

    // The reports of a shift. The caller's "shop_id" wins over the current shop's.
    QCoro::Task<QList<Order>> getReportOrderShiftLocal(Json map);
    QCoro::Task<QList<ShiftOrderProductDto>> getReportOrderProductShiftLocal(Json map);
    QCoro::Task<ShiftInfoDto> getInfoCloseShiftLocal(Json map);
    QCoro::Task<QList<ShiftInventoryDto>> getInventoryTransactionsByShift(Json map);
    QCoro::Task<QList<ShiftInventoryDto>> getInventoryByProductIdsShiftLocal(Json map);

    // The product ids of a stock-check setup as the report maps send them ("12,15,40").
    static QString joinProductIds(const QList<ShiftInventoryDto>& lines);

private:
    std::shared_ptr<ShiftRepository> repository_;
};
