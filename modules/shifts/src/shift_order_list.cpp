#include "shifts/shift_order_list.h"

#include "common/utils/number_format_utils.h"
#include "shifts/shift_report_rules.h"

#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

class ShiftOrderCard : public QWidget {
public:
    ShiftOrderCard(const Order& order, const QString& statusName, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("shiftOrderCard"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 16, 8);
        auto* left = new QVBoxLayout;
        auto* code = new QLabel(order.code.value_or(order.localId));
        code->setStyleSheet(QStringLiteral("font-weight: 500;"));
        left->addWidget(code);
        const auto time = ShiftReportRules::parseShiftTime(order.regdateLocal);
        QStringList details;
        if (time) details << time->toString(QStringLiteral("HH:mm"));
        if (order.tableName && !order.tableName->isEmpty()) details << *order.tableName;
        if (!statusName.isEmpty()) details << statusName;
        left->addWidget(new QLabel(details.join(QStringLiteral(" · "))));
        row->addLayout(left, 1);
        auto* total = new QLabel(NumberFormatUtils::format(order.grandTotal));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(total);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
    }

private:
    std::function<void()> onTap_;
};

QWidget* shiftOrderDivider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #EEEEEE; margin: 0 16px;"));
    return line;
}

}  // namespace

QString ShiftOrderList::dayOf(const Order& order) {
    const auto time = ShiftReportRules::parseShiftTime(order.regdateLocal);
    return time ? time->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

ShiftOrderList::ShiftOrderList(Fields fields, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Each entry: the day and the orders under it, in showing order.
    QList<QPair<QString, QList<Order>>> sections;
    if (fields.grouped) {
        QMap<QDate, QList<Order>> byDay;
        QList<Order> unreadable;
        for (const Order& order : fields.orders) {
            const auto time = ShiftReportRules::parseShiftTime(order.regdateLocal);
            if (time) {
                byDay[time->date()].push_back(order);
            } else {
                unreadable.push_back(order);
            }
        }
        if (!unreadable.isEmpty()) sections.push_back({QString(), unreadable});
        for (auto it = byDay.begin(); it != byDay.end(); ++it) {
            sections.push_back({it.key().toString(QStringLiteral("dd/MM/yyyy")), it.value()});
        }
    } else {
        for (const Order& order : fields.orders) {
            const QString day = dayOf(order);
            if (sections.isEmpty() || sections.last().first != day) sections.push_back({day, {}});
            sections.last().second.push_back(order);
        }
    }
    for (const auto& [day, orders] : sections) {
        auto* header = new QLabel(day);
        header->setObjectName(QStringLiteral("dayHeader"));
        header->setStyleSheet(QStringLiteral("background: #F5F5F5; padding: 6px 16px; font-weight: 500;"));
        column->addWidget(header);
        shown_ << QStringLiteral("# ") + day;
        for (int i = 0; i < orders.size(); ++i) {
            const Order order = orders[i];
            QString statusName;
            for (const OrderStatus& status : fields.statuses) {
                if (status.statusId && order.status && *status.statusId == *order.status) {
                    statusName = status.name;
                    break;
                }
            }
            auto onTap = fields.onTap;
            column->addWidget(new ShiftOrderCard(order, statusName, [onTap, order] {
                if (onTap) onTap(order);
            }));
            shown_ << order.code.value_or(order.localId);
            if (i + 1 < orders.size()) column->addWidget(shiftOrderDivider());
        }
    }
    column->addStretch();
    scroll->setWidget(holder);
    outer->addWidget(scroll);
}
