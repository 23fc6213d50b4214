#include "common/composite/reservation_calendar_group_view.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"

namespace {

constexpr int kCalendarLongPressMs = 500;

// The grid's lines, and the long press that ends on it.
class CalendarGroupGrid : public QWidget {
public:
    CalendarGroupGrid(const ReservationCalendarGroupLayout& layout,
                      std::function<void(QPointF)> onLongPress)
        : layout_(layout), onLongPress_(std::move(onLongPress)) {
        setFixedSize(int(std::ceil(layout.gridWidth())), int(std::ceil(layout.gridHeight())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QColor(0xFFD8D8D8));
        for (int c = 0; c <= layout_.columnCount(); ++c) {
            const double x = c * (layout_.cellWidth() + 1);
            painter.drawLine(QPointF(x, 0), QPointF(x, layout_.gridHeight()));
        }
        for (int r = 0; r <= layout_.rowCount(); ++r) {
            const double y = r * (layout_.rowHeight() + 1);
            painter.drawLine(QPointF(0, y), QPointF(layout_.gridWidth(), y));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        held_.start();
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (held_.isValid() && held_.elapsed() >= kCalendarLongPressMs) onLongPress_(event->position());
        held_.invalidate();
    }

private:
    const ReservationCalendarGroupLayout& layout_;
    std::function<void(QPointF)> onLongPress_;
    QElapsedTimer held_;
};

class CalendarGroupTile : public QWidget {
public:
    explicit CalendarGroupTile(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

QLabel* calendarBoldLabel(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-weight:bold;") + style);
    return label;
}

}  // namespace

ReservationCalendarGroupView::ReservationCalendarGroupView(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)), layout_(f_.layout) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (layout_.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    const double side = layout_.sideWidth();
    auto* title = calendarBoldLabel(f_.areaName, QStringLiteral("color:white;background:#B0B0B0;padding-left:8px;"));
    title->setObjectName(QStringLiteral("areaTitle"));
    title->setFixedWidth(int(std::ceil(side + layout_.gridWidth())));
    column->addWidget(title);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(0);
    for (int r = 0; r < layout_.rowCount(); ++r) {
        const QString name = std::size_t(r) < f_.tableNames.size() ? f_.tableNames[std::size_t(r)] : QString();
        auto* label = calendarBoldLabel(name, QString());
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFixedSize(int(side), int(layout_.rowHeight() + 1));
        labels->addWidget(label);
    }
    labels->addStretch(1);
    row->addLayout(labels);
    grid_ = new CalendarGroupGrid(layout_, [this](QPointF at) { longPressAt(at); });
    row->addWidget(grid_, 0, Qt::AlignTop);
    row->addStretch(1);
    column->addLayout(row);

    const auto& tiles = layout_.tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto& t = tiles[i];
        auto* tile = new CalendarGroupTile([this, i] { tapTile(int(i)); });
        tile->setParent(grid_);
        auto* inner = f_.tileBuilder ? f_.tileBuilder(t.booking, t.width, t.height) : new QWidget;
        if (!f_.tileBuilder) inner->setStyleSheet(QStringLiteral("background:#E3F2FD;border-radius:4px;"));
        inner->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* fill = new QVBoxLayout(tile);
        fill->setContentsMargins(1, 1, 1, 1);
        fill->addWidget(inner);
        tile->setGeometry(QRectF(t.left, t.top, t.width, t.height).toRect());
        tiles_.push_back(tile);
    }
}

ReservationCalendarGroupView::~ReservationCalendarGroupView() {
    *alive_ = false;
}

void ReservationCalendarGroupView::tapTile(int index) {
    const auto& tiles = layout_.tiles();
    if (index < 0 || std::size_t(index) >= tiles.size()) return;
    const auto& tile = tiles[std::size_t(index)];
    if (tile.width >= ReservationCalendarGroupLayout::kMinDirectTapWidth || !f_.chooseFromCell) {
        if (f_.onTapReservation) f_.onTapReservation(tile.booking, tile.tableId);
        return;
    }
    runGuarded(openFromCell(index), "ReservationCalendarGroupView.tap");
}

QCoro::Task<void> ReservationCalendarGroupView::openFromCell(int index) {
    const auto tile = layout_.tiles()[std::size_t(index)];
    std::weak_ptr<bool> alive = alive_;
    auto choose = f_.chooseFromCell;
    auto open = f_.onTapReservation;
    const std::optional<int> chosen = co_await choose(tile.cellBookings);
    if (alive.expired()) co_return;
    if (open) open(chosen.value_or(tile.booking), tile.tableId);
}

void ReservationCalendarGroupView::longPressAt(QPointF position) {
    // A press that ended after the finger left the grid names no cell: ignored.
    const auto cell = layout_.cellAt(position);
    if (!cell) return;
    if (!ReservationCalendarGroupLayout::acceptsNewBooking(cell->date, Clock::instance().now())) {
        if (f_.notifyInvalidTime) {
            f_.notifyInvalidTime();
        } else {
            ViewUtils::showToastError(
                Texts::text({"invalidReservationDateTime", "Ngày/giờ đặt lịch không hợp lệ"}));
        }
        return;
    }
    if (f_.onLongTapCell) f_.onLongTapCell(cell->date, cell->tableId);
}
