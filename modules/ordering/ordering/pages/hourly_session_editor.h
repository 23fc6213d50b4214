#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/entities/order/order_item.h"
#include "domain/order_engine/hourly_pricing.h"

// One row of the hourly page's breakdown: neighbouring bands of one rate, name and kind that
// touch are shown as one.
struct HourlyDisplayRow {
    QDateTime startTime;
    QDateTime endTime;
    std::int64_t minutes = 0;
    double rate = 0;
    double amount = 0;  // the band's price including any rounding charge
    QString name;
    bool isOpenDoorPrice = false;

    static HourlyDisplayRow fromBreakdown(const BreakdownItem& item);
    bool canMerge(const BreakdownItem& item) const;
};

// The working copy of one hourly line while the hourly page is open: its time session, the price
// of that session and the line's note. It never touches the caller's line; every change makes a
// new clone and reprices it. Times come from the caller, so the page passes the Clock's and tests
// pass their own.
class HourlySessionEditor {
public:
    // Prices a clone of the line (and fills its unit fields); may throw.
    using Pricer = std::function<HourlyPriceBreakdownResult(OrderItem& line)>;

    HourlySessionEditor(const OrderItem& line, Pricer pricer, const QDateTime& now);

    const OrderItem& item() const { return item_; }
    const std::optional<TimeServiceInfo>& info() const { return info_; }
    const HourlyPriceBreakdownResult& result() const { return result_; }

    // A session with a start and without an end.
    bool isRunning() const;
    // A session exists and has no end yet: what the pause acts on.
    bool canPause() const;

    // Ends the session at `now`; the line to save, or none when there was nothing to pause.
    std::optional<OrderItem> pause(const QDateTime& now);
    // Reopens the session (its start kept, so the pause counts as used time) or starts one at
    // `pressedAt`; the line to save, or none when there is no time record or it already runs (a
    // second confirmation of a double tap).
    std::optional<OrderItem> resume(const QDateTime& pressedAt);
    // A session corrected by hand, not saved at once. On a pricing error the line's time record
    // is put back and the error rethrown; nothing else changes.
    void adjust(const TimeSession& session);
    // Reprices the running session; false when it no longer runs.
    bool refresh();
    void setNote(const QString& note);

    std::vector<HourlyDisplayRow> displayRows() const;

    // "2 giờ 15 phút", "45 phút", "1 giờ".
    static QString durationText(std::int64_t minutes);
    // "HH:mm", followed by " dd/MM" when the row crosses midnight.
    static QString rowTimeText(const QDateTime& time, const HourlyDisplayRow& row);

private:
    void apply(const TimeSession& session);

    Pricer pricer_;
    OrderItem item_;
    std::optional<TimeServiceInfo> info_;
    HourlyPriceBreakdownResult result_;
};
