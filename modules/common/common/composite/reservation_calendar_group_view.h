#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/calendar/reservation_calendar_group.h"

namespace QCoro {
template <typename T>
class Task;
}

// One area of the booking board's date-by-table calendar: a grey title bar with the area's name,
// the tables' names down the side, and the grid of days by tables with a tile per booking and
// table. A tap on a tile opens its booking (a tile too narrow to read lists its cell's bookings
// first); a long press on a cell starts a new booking there unless the day is past. Without
// tables or days the group shows nothing.
class ReservationCalendarGroupView : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        ReservationCalendarGroupLayout::Input layout;
        QString areaName;
        std::vector<QString> tableNames;  // by row; empty for a table without one
        // The booking's tile at the given size; a plain box when not given.
        std::function<QWidget*(int booking, double width, double height)> tileBuilder;
        std::function<void(int booking, std::int64_t tableId)> onTapReservation;
        // Lists the cell's bookings and gives the one chosen; none when the list was closed.
        std::function<QCoro::Task<std::optional<int>>(std::vector<int> bookings)> chooseFromCell;
        std::function<void(const QDateTime& date, std::int64_t tableId)> onLongTapCell;
        // The toast about a past day; "Ngày/giờ đặt lịch không hợp lệ" when not given.
        std::function<void()> notifyInvalidTime;
    };

    explicit ReservationCalendarGroupView(Fields fields, QWidget* parent = nullptr);
    ~ReservationCalendarGroupView() override;

    const ReservationCalendarGroupLayout& layout() const { return layout_; }
    QWidget* grid() const { return grid_; }
    const std::vector<QWidget*>& tileWidgets() const { return tiles_; }

    // What a tap on tile `index` of layout().tiles() does.
    void tapTile(int index);
    // What a long press that ended at `position` (grid coordinates) does.
    void longPressAt(QPointF position);

private:
    QCoro::Task<void> openFromCell(int index);

    Fields f_;
    ReservationCalendarGroupLayout layout_;
    QWidget* grid_ = nullptr;
    std::vector<QWidget*> tiles_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
