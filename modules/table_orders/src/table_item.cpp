#include "table_orders/table_item.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/clock.h"
#include "common/controls/theme/app_dimen.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "src/table_card_painting.h"
#include "table_orders/table_orders_bloc.h"
#include "table_orders/table_orders_more_button.h"

namespace {
constexpr char32_t kTableItemPersonGlyph = 0xe7fd;  // person
}

TableItem::TableItem(TableOrdersViewContextPtr context, TableMapCard card, bool popOnTap,
                     QWidget* parent)
    : QWidget(parent), context_(std::move(context)), card_(std::move(card)), popOnTap_(popOnTap) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(100);
    TableOrdersMoreButton::Fields fields;
    fields.tableId = card_.table ? card_.table->tableId : std::nullopt;
    fields.orders = card_.orders;
    fields.actionType = TableOrdersActionType::normal;
    fields.showAddOrder = card_.showAddOrder;
    fields.productsText = card_.productsText;
    more_ = new TableOrdersMoreButton(context_, std::move(fields), this);
}

QString TableItem::formatTime(std::int64_t seconds) {
    return S::current().nMinutesShort(QString::number(std::max<std::int64_t>(0, seconds) / 60));
}

bool TableItem::isQrOpen() const {
    if (!context_ || !context_->bloc || !card_.table || !card_.table->tableId) return false;
    const TableOrdersState& state = context_->bloc->state();
    if (!state.showUnlockOrder) return false;
    const std::optional<TableLockState> lock = state.lockStateOf(*card_.table->tableId);
    return lock && !lock->isLocked;
}

QColor TableItem::backgroundColor() const {
    if (isEmpty() || !context_ || !context_->bloc) return Qt::white;
    return table_card::toQColor(context_->bloc->state().statusColorOf(card_.orders.front()));
}

QColor TableItem::headerColor() const {
    if (!isEmpty()) return table_card::darkened(backgroundColor());
    return isQrOpen() ? table_card::kQrGreen : table_card::kFreeGrey;
}

QStringList TableItem::texts() const {
    const S s = S::current();
    if (isEmpty()) {
        QStringList texts{s.emptyTable(), card_.name};
        if (isQrOpen()) {
            const std::optional<TableLockState> lock =
                context_->bloc->state().lockStateOf(*card_.table->tableId);
            const std::int64_t seconds =
                lock ? lock->remainingSeconds(Clock::instance().nowMs()).value_or(0) : 0;
            texts << s.tableUnLocked(formatTime(seconds));
        }
        return texts;
    }
    const Order& order = card_.orders.front();
    return {TableOrdersUtils::getOrderAccountName(order), card_.name,
            NumberFormatUtils::format(order.grandTotal), TableOrdersUtils::getDisplayDateString(order),
            QString::number(order.personNum)};
}

void TableItem::resizeEvent(QResizeEvent*) {
    table_card::placeMoreButton(more_, rect());
}

void TableItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = table_card::cardBox(rect());
    const bool empty = isEmpty();
    const bool qr = isQrOpen();
    const bool mobile = !AppDimen::current().isTablet();
    const QStringList lines = texts();

    const QPainterPath shape = table_card::paintShape(painter, box, backgroundColor(), headerColor());
    const QRectF header(box.left(), box.top(), box.width(), table_card::kHeaderHeight);
    if (mobile && empty) {
        painter.setPen(QPen(table_card::kFreeGrey, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }

    const QRectF headerText = header.adjusted(8, 0, -32, 0);
    painter.setFont(table_card::textFont(13, !empty));
    if (empty) {
        painter.setPen(qr ? Qt::white : table_card::kMutedText);
        painter.drawText(header, Qt::AlignCenter, lines[0]);
    } else {
        painter.setPen(Qt::white);
        painter.drawText(headerText, Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(lines[0], Qt::ElideRight, int(headerText.width())));
    }

    const QRectF middle(box.left() + 6, header.bottom(), box.width() - 12,
                        box.height() - table_card::kHeaderHeight - (empty ? 0 : 26));
    const QColor textColor = empty ? table_card::kDarkText : QColor(Qt::white);
    painter.setPen(textColor);
    painter.setFont(table_card::textFont(16, true));
    const bool twoLines = lines.size() > 2;
    const QRectF nameBox = twoLines ? middle.adjusted(0, 0, 0, -middle.height() / 2 + 2) : middle;
    painter.drawText(nameBox, Qt::AlignHCenter | (twoLines ? Qt::AlignBottom : Qt::AlignVCenter),
                     card_.name);
    if (twoLines) {
        painter.setFont(table_card::textFont(13));
        painter.setPen(empty ? table_card::kMutedText : QColor(Qt::white));
        painter.drawText(middle.adjusted(0, middle.height() / 2 + 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         lines[2]);
    }
    if (!empty) {
        const QRectF footer(box.left() + 8, box.bottom() - 26, box.width() - 16, 22);
        painter.setFont(table_card::textFont(12));
        painter.setPen(Qt::white);
        painter.drawText(footer, Qt::AlignVCenter | Qt::AlignLeft, lines[3]);
        const QRectF guests(footer.right() - 40, footer.top(), 40, footer.height());
        painter.drawText(guests, Qt::AlignVCenter | Qt::AlignRight, lines[4]);
        table_card::drawGlyph(painter, QRectF(guests.left() - 2, guests.top(), 18, guests.height()),
                              kTableItemPersonGlyph, 14, Qt::white);
    }
    if (card_.orders.size() > 1) table_card::drawCountBadge(painter, rect(), int(card_.orders.size()));
}

void TableItem::mouseReleaseEvent(QMouseEvent* event) {
    if (!table_card::isTap(this, event) || !context_) return;
    TableOrdersTap tap;
    tap.table = card_.table;
    tap.name = card_.name;
    tap.orders = card_.orders;
    tap.actionType = card_.actionType;
    tap.popOnTap = popOnTap_;
    tap.productsText = card_.productsText;
    context_->tap(std::move(tap));
}
