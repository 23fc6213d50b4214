#include "table_orders/fixed_item.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/controls/theme/app_dimen.h"
#include "src/table_card_painting.h"
#include "table_orders/table_orders_bloc.h"
#include "table_orders/table_orders_more_button.h"

FixedItem::FixedItem(TableOrdersViewContextPtr context, TableMapFixedCard card, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), card_(std::move(card)) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(100);
    if (hasOrders()) {
        TableOrdersMoreButton::Fields fields;
        fields.orders = card_.orders;
        fields.actionType = card_.actionType;
        fields.showAddOrder = true;
        more_ = new TableOrdersMoreButton(context_, std::move(fields), this);
    }
}

QColor FixedItem::backgroundColor() const {
    if (!hasOrders() || !context_ || !context_->bloc) return Qt::white;
    return table_card::toQColor(context_->bloc->state().statusColorOf(card_.orders.front()));
}

void FixedItem::resizeEvent(QResizeEvent*) {
    table_card::placeMoreButton(more_, rect());
}

void FixedItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = table_card::cardBox(rect());
    const bool tablet = AppDimen::current().isTablet();
    const bool orders = hasOrders();
    const QColor grey = tablet ? QColor(0xB0, 0xB0, 0xB0) : table_card::kFreeGrey;
    table_card::paintShape(painter, box, backgroundColor(),
                           orders ? table_card::darkened(backgroundColor()) : grey);
    const QRectF lower = box.adjusted(0, table_card::kHeaderHeight, 0, 0);
    if (!orders && !tablet) {
        painter.setPen(QPen(table_card::kFreeGrey, 2));
        painter.drawRect(lower.adjusted(1, 0, -1, -1));
    }
    const QColor iconColor = orders ? QColor(Qt::white) : QColor(0x97, 0x97, 0x97);
    table_card::drawGlyph(painter, QRectF(lower.left(), lower.top() + 8, lower.width(), 28),
                          card_.glyph, 25, iconColor);
    painter.setFont(table_card::textFont(14, true));
    painter.setPen(orders ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    painter.drawText(lower.adjusted(0, 36, 0, 0), Qt::AlignHCenter | Qt::AlignTop, card_.title);
    if (card_.orders.size() > 1) table_card::drawCountBadge(painter, rect(), int(card_.orders.size()));
}

void FixedItem::mouseReleaseEvent(QMouseEvent* event) {
    if (!table_card::isTap(this, event) || !context_) return;
    TableOrdersTap tap;
    tap.orders = card_.orders;
    tap.actionType = card_.actionType;
    context_->tap(std::move(tap));
}
