#include "table_orders/table_floor_plan.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "resources/s.h"
#include "src/table_card_painting.h"
#include "table_orders/floor_plan_layout.h"
#include "table_orders/table_orders_bloc.h"

namespace {

const QColor kFloorPlanWall(0x97, 0x97, 0x97);
const QColor kFloorPlanFreeFill(0xE8, 0xF5, 0xE9);
const QColor kFloorPlanFreeBorder(0x4C, 0xAF, 0x50);
const QColor kFloorPlanFreeText(0x2E, 0x7D, 0x32);
constexpr char32_t kFloorPlanPersonGlyph = 0xe7fd;  // person

QColor floorPlanAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

// A door: its frame and the swing of its leaf, drawn to fill the box.
void floorPlanDrawDoor(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(kFloorPlanWall, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
}

}  // namespace

TableFloorPlan::TableFloorPlan(TableOrdersViewContextPtr context, std::vector<TableMapCard> cards,
                               Area area, double gridSize, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      cards_(std::move(cards)),
      area_(std::move(area)),
      gridSize_(gridSize > 0 ? gridSize : 50) {
    setMinimumHeight(300);
    setMouseTracking(false);
}

void TableFloorPlan::setContent(std::vector<TableMapCard> cards, Area area) {
    const bool otherArea = area.areaId != area_.areaId || area.width != area_.width ||
                           area.height != area_.height;
    cards_ = std::move(cards);
    area_ = std::move(area);
    if (otherArea) {
        laidOut_ = false;
        shown_ = false;
        layOut(size());
    }
    update();
}

void TableFloorPlan::resizeEvent(QResizeEvent*) { layOut(size()); }

void TableFloorPlan::layOut(const QSizeF& available) {
    QSizeF size = available;
    if (!(size.width() > 0) || !std::isfinite(size.width())) size.setWidth(areaWidth() + 2 * kMargin);
    if (!(size.height() > 0) || !std::isfinite(size.height())) size.setHeight(areaHeight() + 2 * kMargin);
    const bool changed = std::abs(size.width() - viewport_.width()) > 1 ||
                         std::abs(size.height() - viewport_.height()) > 1;
    if (!laidOut_) {
        viewport_ = size;
        laidOut_ = true;
        QPointer<TableFloorPlan> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->fitToScreen();
        });
    } else if (changed && !viewport_.isEmpty()) {
        // Only the next fit uses the new size: a resize keeps the user's zoom and pan.
        viewport_ = size;
    }
}

void TableFloorPlan::fitToScreen() {
    if (!(viewport_.width() > 0) || !(viewport_.height() > 0)) return;
    const double canvasWidth = areaWidth() + 2 * kMargin;
    const double canvasHeight = areaHeight() + 2 * kMargin;
    const double scale = std::min(viewport_.width() / canvasWidth, viewport_.height() / canvasHeight);
    transform_ = QTransform::fromTranslate((viewport_.width() - canvasWidth * scale) / 2,
                                           (viewport_.height() - canvasHeight * scale) / 2)
                     .scale(scale, scale);
    if (!shown_) shown_ = true;
    update();
}

QTransform TableFloorPlan::tableTransform(const Table& table) const {
    const double w = table.planWidth();
    const double h = table.planHeight();
    QTransform t;
    t.translate(kMargin + table.planX(), kMargin + table.planY());
    t.translate(w / 2, h / 2);
    t.rotate(double(table.planRotation()));
    t.translate(-w / 2, -h / 2);
    return t;
}

std::optional<TableMapCard> TableFloorPlan::cardAt(const QPointF& point) const {
    if (!shown_) return std::nullopt;
    bool invertible = false;
    const QPointF canvas = transform_.inverted(&invertible).map(point);
    if (!invertible) return std::nullopt;
    for (auto it = cards_.rbegin(); it != cards_.rend(); ++it) {
        if (!it->table) continue;
        const QPointF local = tableTransform(*it->table).inverted().map(canvas);
        if (QRectF(0, 0, it->table->planWidth(), it->table->planHeight()).contains(local)) return *it;
    }
    return std::nullopt;
}

void TableFloorPlan::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform_);

    // The grid passes through the area's origin and every step from it.
    painter.setPen(QPen(floorPlanAlpha(QColor(0x9E, 0x9E, 0x9E), 0.3), 0.5));
    const double gridStart = -2500;
    for (double x = 0; x <= 5000; x += gridSize_) {
        painter.drawLine(QPointF(gridStart + x + kMargin, gridStart + kMargin),
                         QPointF(gridStart + x + kMargin, gridStart + 5000 + kMargin));
    }
    for (double y = 0; y <= 5000; y += gridSize_) {
        painter.drawLine(QPointF(gridStart + kMargin, gridStart + y + kMargin),
                         QPointF(gridStart + 5000 + kMargin, gridStart + y + kMargin));
    }
    if (!shown_) return;

    const double aw = areaWidth();
    const double ah = areaHeight();
    QPen wall(kFloorPlanWall, 10);
    wall.setCapStyle(Qt::RoundCap);
    painter.setPen(wall);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(kMargin, kMargin, aw, ah));

    for (const AreaElement& element : area_.areaElements()) {
        painter.save();
        if (element.isWall()) {
            painter.translate(kMargin + element.drawX(), kMargin + element.drawY());
            if (element.drawRotation() != 0) painter.rotate(element.drawRotation());
            painter.fillRect(QRectF(0, 0, element.drawWidth(), element.drawHeight()), kFloorPlanWall);
        } else if (element.isDoor()) {
            const double w = element.drawWidth();
            const double h = element.drawHeight();
            painter.translate(kMargin + element.drawX() + w / 2, kMargin + element.drawY() + h / 2);
            const ElementProperties props = element.properties.value_or(ElementProperties{});
            // Turned first, then mirrored in the plan's axes.
            painter.scale(props.flipX ? -1 : 1, props.flipY ? -1 : 1);
            painter.rotate(element.drawRotation());
            floorPlanDrawDoor(painter, QRectF(-w / 2, -h / 2, w, h));
        }
        painter.restore();
    }
    for (const TableMapCard& card : cards_) {
        if (card.table) paintTable(painter, card);
    }
}

void TableFloorPlan::paintTable(QPainter& painter, const TableMapCard& card) const {
    const Table& table = *card.table;
    const double w = table.planWidth();
    const double h = table.planHeight();
    const bool taken = !card.orders.empty();
    QColor tableColor = Qt::white;
    if (taken && context_ && context_->bloc) {
        tableColor = table_card::toQColor(context_->bloc->state().statusColorOf(card.orders.front()));
    }
    const QColor fill = taken ? floorPlanAlpha(tableColor, 0.3) : kFloorPlanFreeFill;
    const QColor border = taken ? floorPlanAlpha(tableColor, 0.5) : kFloorPlanFreeBorder;
    const QColor text = taken ? QColor(Qt::white) : kFloorPlanFreeText;
    const QColor seat = taken ? tableColor : kFloorPlanFreeText;

    painter.save();
    painter.setTransform(tableTransform(table) * transform_);
    for (const FloorPlanSeat& marker : FloorPlanLayout::seats(table)) {
        painter.save();
        painter.translate(marker.box.center());
        if (marker.rotation != 0) painter.rotate(marker.rotation);
        const QRectF box(-marker.box.width() / 2, -marker.box.height() / 2, marker.box.width(),
                         marker.box.height());
        painter.setPen(QPen(seat, 1));
        painter.setBrush(floorPlanAlpha(seat, 0.3));
        painter.drawRoundedRect(box, 6, 6);
        painter.restore();
    }
    const double radius = table.isRound() ? std::min(w, h) / 2 : 10;
    const QRectF body(0, 0, w, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 26));
    painter.drawRoundedRect(body.translated(2, 2), radius, radius);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, radius, radius);

    double top = 5;
    if (taken) {
        const Order& order = card.orders.front();
        const QRectF row(5, 5, w - 10, 14);
        painter.setFont(table_card::textFont(12, true));
        const QString guests = QString::number(order.personNum);
        const double textWidth = painter.fontMetrics().horizontalAdvance(guests);
        const double startX = table.isRound() ? (w - textWidth - 12) / 2 : 5;
        table_card::drawGlyph(painter, QRectF(startX, row.top(), 10, 14), kFloorPlanPersonGlyph, 10, Qt::white);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(startX + 12, row.top(), textWidth + 2, 14), Qt::AlignVCenter, guests);
        top = row.bottom();
    }
    const double statusHeight = taken ? 16 : 0;
    const QRectF middle(2, top, w - 4, h - top - statusHeight - 5);
    painter.setPen(text);
    painter.setFont(table_card::textFont(14, true));
    const QString name = table.name.value_or(QString());
    if (taken) {
        const Order& order = card.orders.front();
        painter.drawText(middle.adjusted(0, 0, 0, -middle.height() / 2), Qt::AlignHCenter | Qt::AlignBottom,
                         painter.fontMetrics().elidedText(name, Qt::ElideRight, int(middle.width())));
        painter.setFont(table_card::textFont(12));
        painter.setPen(Qt::white);
        painter.drawText(middle.adjusted(0, middle.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         TableOrdersUtils::getDisplayDateString(order));
        const QString status = order.status == 10 ? S::current().booked()
                                                  : TableOrdersUtils::getOrderAccountName(order);
        painter.setPen(text);
        painter.drawText(QRectF(2, h - statusHeight - 5, w - 4, statusHeight), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(status, Qt::ElideRight, int(w - 4)));
    } else {
        painter.drawText(middle, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(name, Qt::ElideRight, int(middle.width())));
    }
    painter.restore();
}

void TableFloorPlan::wheelEvent(QWheelEvent* event) {
    const double current = transform_.m11();
    const double factor = std::pow(1.0015, event->angleDelta().y());
    const double next = std::clamp(current * factor, kMinScale, kMaxScale);
    if (next == current || current == 0) return;
    const QPointF at = event->position();
    const double ratio = next / current;
    // Zooms about the pointer: the point under it stays put.
    transform_ = transform_ * QTransform::fromTranslate(-at.x(), -at.y()) *
                 QTransform::fromScale(ratio, ratio) * QTransform::fromTranslate(at.x(), at.y());
    update();
    event->accept();
}

void TableFloorPlan::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position();
    lastDrag_ = event->position();
    dragged_ = false;
}

void TableFloorPlan::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_) return;
    if (!dragged_ && (event->position() - *pressAt_).manhattanLength() < 6) return;
    dragged_ = true;
    const QPointF delta = event->position() - lastDrag_;
    lastDrag_ = event->position();
    transform_ = transform_ * QTransform::fromTranslate(delta.x(), delta.y());
    update();
}

void TableFloorPlan::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = pressAt_ && !dragged_;
    pressAt_.reset();
    if (!tap || !context_) return;
    const std::optional<TableMapCard> card = cardAt(event->position());
    if (!card) return;
    TableOrdersTap request;
    request.table = card->table;
    request.name = card->name;
    request.orders = card->orders;
    context_->tap(std::move(request));
}
