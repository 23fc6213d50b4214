#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/shift/shift_service.h"

namespace QCoro {
template <typename T>
class Task;
}

// The kind of change given to ShiftManager::setShiftInfo; never stored.
enum class ShiftMode { open, closed, update };

// The cash-register shift open on this device, and the gate every order change asks first
// (canOrder). Restored from the preference "shiftInfo" at start-up, reconciled with the server's
// open shifts when the home page opens, recorded when a shift opens here and forgotten when it
// closes. Opening a shift moves the unpaid orders of closed shifts into it.
class ShiftManager : public QObject {
    Q_OBJECT
public:
    // Not an aggregate on purpose: g++ 12 destroys an aggregate temporary twice when it is
    // built inside a co_await expression, and callers write co_await setShiftInfo({...}).
    struct ShiftInfo {
        ShiftInfo(std::optional<std::int64_t> localId = std::nullopt,
                  std::optional<std::int64_t> workShiftId = std::nullopt,
                  std::optional<QString> name = std::nullopt,
                  std::optional<QString> opened = std::nullopt,
                  ShiftMode changeMode = ShiftMode::open)
            : shiftLocalId(localId),
              shiftId(workShiftId),
              shiftName(std::move(name)),
              openLocalRegdate(std::move(opened)),
              mode(changeMode) {}
        // The shift was closed or is unknown: every field becomes none.
        static ShiftInfo closed() { return ShiftInfo({}, {}, {}, {}, ShiftMode::closed); }

        std::optional<std::int64_t> shiftLocalId;
        std::optional<std::int64_t> shiftId;
        std::optional<QString> shiftName;
        std::optional<QString> openLocalRegdate;
        ShiftMode mode = ShiftMode::open;
    };

    static ShiftManager& instance();

    std::optional<std::int64_t> shiftLocalId() const { return shiftLocalId_; }
    std::optional<std::int64_t> shiftId() const { return shiftId_; }
    std::optional<QString> shiftName() const { return shiftName_; }
    std::optional<QString> openLocalRegdate() const { return openLocalRegdate_; }

    // A shift is set (local id other than -1) with its opening time.
    bool isOpen() const;
    // May this device take orders now: always on devices other than the cashier and when the
    // shop does not require a shift; otherwise only with an open shift. A refusal shows the
    // toast "pleaseOpenShiftToContinue".
    bool canOrder() const;

    // Restores the fields from the preference; a damaged one leaves the shift unset.
    void initShiftFromLocal();
    // Sets all four fields (a value not given becomes none), stores or removes the preference,
    // and for `open` with a work-shift id starts moving the unpaid orders (not awaited).
    QCoro::Task<void> setShiftInfo(ShiftInfo info);
    // At home-page start on the cashier device: keeps, restores or forgets the current shift by
    // the server's open shifts, then offers them in the shift chooser. When the server cannot
    // be reached the stored shift is kept and nothing is shown.
    QCoro::Task<void> checkAndShowDialog();
    // The shop's shifts that the server reports as not closed; empty on any failure.
    QCoro::Task<QList<RecentlyShiftInfo>> getRecentlyShiftNotClosed();
    // Moves the unpaid orders of closed shifts (or of no shift) into the current shift. Moves
    // nothing when the open shifts cannot be listed: an order of another device's open shift
    // must never be taken.
    QCoro::Task<void> changeShiftOrderNotPayment();
    QCoro::Task<void> onSaveShift();
    QCoro::Task<void> onClearShiftInfoLocal();

    // For the chooser: whether a listed shift is the current one (its tile shows "selected"),
    // whether the list holds the current shift (the exit button closes at once), and a choice.
    bool isCurrent(const RecentlyShiftInfo& shift) const;
    bool hasCurrentShiftIn(const QList<RecentlyShiftInfo>& shifts) const;
    QCoro::Task<void> chooseShift(RecentlyShiftInfo shift);

    // Back to no shift, without touching the preference (tests).
    void resetForTests();

signals:
    void shiftChanged();

private:
    ShiftManager() = default;
    // The open shifts, or none when the server could not be asked.
    QCoro::Task<std::optional<QList<RecentlyShiftInfo>>> fetchNotClosed();

    std::optional<std::int64_t> shiftLocalId_;
    std::optional<std::int64_t> shiftId_;
    std::optional<QString> shiftName_;
    std::optional<QString> openLocalRegdate_;
};
