#include "reservation/reservation_calendar_date_time_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/clock.h"
#include "common/utils/number_format_utils.h"
#include "data/reservation/recurring_date_dto.h"
#include "data/reservation/reservation_dtos.h"
#include "reservation/reservation_calendar_layout.h"

namespace calendar_date_time_view_detail {
constexpr qint64 kLongPressMs = 500;
constexpr double kMinTileWidth = 20;

void paintTile(QPainter& p, const QRectF& r, const ReservationDto& b, ReservationDisplayStatus s) {
    const QColor frame = ReservationDisplayStatuses::color(s);
    // The status colour at 20 % over white, mixed once instead of painting two layers.
    const QColor fill(255 - (255 - frame.red()) / 5, 255 - (255 - frame.green()) / 5,
                      255 - (255 - frame.blue()) / 5);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);
    p.fillRect(QRectF(r.left(), r.top(), 2, r.height()), frame);
    if (r.width() < 12 || r.height() < 12) return;
    // Single lines, each cut at the tile's edge: no paragraph layout per tile.
    p.setPen(Qt::black);
    const double lineHeight = p.fontMetrics().height();
    QStringList lines{b.customerName.value_or(QString()),
                      b.fromTime().formattedString() + u'-' + b.toTime().formattedString()};
    if (const auto note = b.eventNote(); note && !note->isEmpty()) lines << *note;
    double y = r.top() + 2;
    for (const QString& line : lines) {
        if (y + lineHeight > r.bottom() + 2) break;
        p.drawText(QRectF(r.left() + 4, y, r.width() - 6, lineHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
        y += lineHeight;
    }
}
}  // namespace calendar_date_time_view_detail

ReservationCalendarDateTimeView::ReservationCalendarDateTimeView(QWidget* parent)
    : QWidget(parent), layout_(std::make_unique<DateTimeGridLayout>()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ReservationCalendarDateTimeView::~ReservationCalendarDateTimeView() = default;

void ReservationCalendarDateTimeView::setInputs(Inputs inputs) {
    inputs_ = std::move(inputs);
    relayout();
}

void ReservationCalendarDateTimeView::relayout() {
    *layout_ =
        DateTimeGridLayout::build(inputs_.from, inputs_.to, inputs_.workingTimes, inputs_.bookings,
                                  inputs_.setting, width(), Clock::instance().now());
    updateGeometry();
    update();
}

QSize ReservationCalendarDateTimeView::sizeHint() const {
    return QSize(int(layout_->metrics.axisWidth + layout_->gridWidth),
                 int(layout_->metrics.headerHeight + layout_->gridHeight));
}

void ReservationCalendarDateTimeView::resizeEvent(QResizeEvent*) {
    relayout();
}

QPointF ReservationCalendarDateTimeView::toGrid(const QPointF& p) const {
    return p - QPointF(layout_->metrics.axisWidth, layout_->metrics.headerHeight);
}

bool ReservationCalendarDateTimeView::isShaded(const QDate& day, TimeOfDay time) const {
    const int weekday = day.dayOfWeek();
    const TimeRange open = inputs_.workingTimes.value(weekday, TimeRange({0, 0}, {24, 0}));
    if (time < open.start || time >= open.end) return true;
    if (inputs_.breakTimes.contains(weekday)) {
        const TimeRange br = inputs_.breakTimes.value(weekday, open);
        if (time >= br.start && time < br.end) return true;
    }
    return false;
}

void ReservationCalendarDateTimeView::paintTo(QPainter& p) {
    namespace d = calendar_date_time_view_detail;
    namespace g = CalendarGeometry;
    const DateTimeGridLayout& l = *layout_;
    p.fillRect(QRectF(0, 0, width(), height()), Qt::white);
    // Header: weekday and day of the month per column.
    const QDate today = Clock::instance().now().date();
    for (int c = 0; c < l.days.size(); ++c) {
        const QRectF cell(l.metrics.axisWidth + g::columnLeft(c, l.columnWidth), 0, l.columnWidth,
                          l.metrics.headerHeight);
        p.setPen(l.days[c] == today ? QColor(0x44, 0x8E, 0xF6) : Qt::black);
        p.drawText(
            cell, Qt::AlignCenter,
            l.days[c].toString(QStringLiteral("ddd")) + u'\n' + QString::number(l.days[c].day()));
    }
    p.save();
    p.translate(0, l.metrics.headerHeight);
    // Time axis, each label on the line where its hour begins.
    p.setPen(Qt::black);
    for (int r = 0; r < l.rows.size(); ++r)
        p.drawText(QRectF(0, r * (l.metrics.cellHeight + 1) - l.metrics.cellHeight / 2,
                          l.metrics.axisWidth, l.metrics.cellHeight),
                   Qt::AlignCenter, l.rows[r].formattedString());
    p.translate(l.metrics.axisWidth, 0);
    // Grid lines, then the shading of closed hours and breaks.
    const QColor line(0xE0, 0xE0, 0xE0);
    for (int c = 0; c <= l.days.size(); ++c)
        p.fillRect(QRectF(c * (l.columnWidth + 1), 0, 1, l.gridHeight), line);
    for (int r = 0; r <= l.rows.size(); ++r)
        p.fillRect(QRectF(0, r * (l.metrics.cellHeight + 1), l.gridWidth, 1), line);
    QColor shade = Qt::gray;
    shade.setAlphaF(0.3);
    for (int c = 0; c < l.days.size(); ++c) {
        const int weekday = l.days[c].dayOfWeek();
        const TimeRange open = inputs_.workingTimes.value(weekday, TimeRange({0, 0}, {24, 0}));
        const double left = g::columnLeft(c, l.columnWidth);
        const double openY =
            g::timeToPosition(open.start, l.minTime, l.maxTime, l.metrics.cellHeight);
        const double closeY =
            g::timeToPosition(open.end, l.minTime, l.maxTime, l.metrics.cellHeight);
        p.fillRect(QRectF(left, 0, l.columnWidth, openY), shade);
        p.fillRect(QRectF(left, closeY, l.columnWidth, l.gridHeight - closeY), shade);
        if (inputs_.breakTimes.contains(weekday)) {
            const TimeRange br = inputs_.breakTimes.value(weekday, open);
            const double top =
                g::timeToPosition(br.start, l.minTime, l.maxTime, l.metrics.cellHeight);
            const double bottom =
                g::timeToPosition(br.end, l.minTime, l.maxTime, l.metrics.cellHeight);
            p.fillRect(QRectF(left, top, l.columnWidth, bottom - top), shade);
        }
    }
    for (const auto& tile : l.tiles)
        d::paintTile(p, tile.rect, inputs_.bookings[tile.booking], tile.status);
    p.restore();
}

void ReservationCalendarDateTimeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintTo(p);
}

void ReservationCalendarDateTimeView::mousePressEvent(QMouseEvent* e) {
    pressedAt_ = Clock::instance().nowMs();
    e->accept();
}

void ReservationCalendarDateTimeView::mouseReleaseEvent(QMouseEvent* e) {
    namespace d = calendar_date_time_view_detail;
    const qint64 held = pressedAt_ < 0 ? 0 : Clock::instance().nowMs() - pressedAt_;
    pressedAt_ = -1;
    const QPointF point = toGrid(e->position());
    if (point.x() < 0 || point.y() < 0) return;
    const int index = layout_->tileAt(point);
    if (index >= 0) {
        const CalendarTile& tile = layout_->tiles[index];
        QList<ReservationDto> crowded;
        if (tile.rect.width() < d::kMinTileWidth)
            for (int i : tile.cluster) crowded << inputs_.bookings[i];
        if (onOpen) onOpen(inputs_.bookings[tile.booking], crowded);
        return;
    }
    if (held < d::kLongPressMs) return;
    const auto [day, rowTime] = layout_->slotAt(point);
    TimeOfDay start = rowTime;
    TimeOfDay end = rowTime + std::chrono::hours(1);
    if (inputs_.workingTimes.contains(day.dayOfWeek())) {
        const TimeRange open =
            inputs_.workingTimes.value(day.dayOfWeek(), TimeRange({0, 0}, {24, 0}));
        if (start < open.start) start = open.start;
        if (open.end <= end) end = open.end;
    }
    const QDateTime from = dateAtTime(day, start);
    if (from < Clock::instance().now() || isShaded(day, start)) {
        if (onInvalidTime) onInvalidTime();
        return;
    }
    if (onCreate) onCreate(from, dateAtTime(day, end));
}
