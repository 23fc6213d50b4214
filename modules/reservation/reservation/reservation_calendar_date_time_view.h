#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QWidget>

#include <functional>
#include <memory>

#include "common/models/time_range.h"
#include "reservation/reservation_setting_dto.h"

struct ReservationDto;
struct DateTimeGridLayout;

// The date-and-time grid: one column per day, one row per hour, each booking a tile framed in
// its status colour, the hours outside the working times and the breaks shaded. Everything is
// painted on one layer from a layout computed arithmetically.
class ReservationCalendarDateTimeView : public QWidget {
public:
    struct Inputs {
        QDateTime from;
        QDateTime to;
        QMap<int, TimeRange> workingTimes;
        QMap<int, TimeRange> breakTimes;
        QList<ReservationDto> bookings;
        ReservationSettingDto setting;
    };
    // A tap on a tile: the booking, with the bookings of its cluster when the tile is too
    // narrow to tell them apart.
    std::function<void(const ReservationDto&, const QList<ReservationDto>& crowded)> onOpen;
    // A long press on a free slot: the start and end of the asked hour.
    std::function<void(const QDateTime&, const QDateTime&)> onCreate;
    std::function<void()> onInvalidTime;

    explicit ReservationCalendarDateTimeView(QWidget* parent = nullptr);
    ~ReservationCalendarDateTimeView() override;

    void setInputs(Inputs inputs);
    const DateTimeGridLayout& layout() const { return *layout_; }
    // Paints the whole grid at the widget's width, also off screen.
    void paintTo(QPainter& painter);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void relayout();
    QPointF toGrid(const QPointF& p) const;
    bool isShaded(const QDate& day, TimeOfDay time) const;

    Inputs inputs_;
    std::unique_ptr<DateTimeGridLayout> layout_;
    qint64 pressedAt_ = -1;
};
