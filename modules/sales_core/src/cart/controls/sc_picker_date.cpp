#include "sales_core/cart/controls/sc_picker_date.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/fields/date_time_pickers.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "sales_core/cart/controls/cart_colors.h"

SCPickerDate::SCPickerDate(Settings settings, QWidget* parent)
    : QWidget(parent), s_(std::move(settings)) {
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(16, 8, 16, 8);
    auto* badge = new QLabel(QStringLiteral("📅"), this);
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    QColor tint = AppColors::current().primary;
    tint.setAlphaF(0.2);
    badge->setStyleSheet(QStringLiteral("background:%1;border-radius:6px;").arg(tint.name(QColor::HexArgb)));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout();
    if (s_.label) {
        auto* label = new QLabel(*s_.label, this);
        label->setObjectName(QStringLiteral("label"));
        label->setStyleSheet(QStringLiteral("color:%1;").arg(CartColors::kGrey.name()));
        texts->addWidget(label);
    }
    if (s_.date) {
        auto* date = new QLabel(dateText(*s_.date, s_.withTime), this);
        date->setObjectName(QStringLiteral("date"));
        texts->addWidget(date);
    }
    row->addLayout(texts, 1);
    row->addWidget(new QLabel(QStringLiteral("›"), this));
    outer->addLayout(row);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
    outer->addWidget(divider);
}

QString SCPickerDate::dateText(const QDateTime& date, bool withTime) {
    return date.toString(withTime ? QStringLiteral("dd/MM/yyyy, HH:mm") : QStringLiteral("dd-MM-yyyy"));
}

void SCPickerDate::pick() {
    auto run = [](QPointer<SCPickerDate> self, Settings s) -> QCoro::Task<void> {
        const QDateTime initial = s.date.value_or(QDateTime::currentDateTime());
        const std::optional<QDate> day = co_await DateTimePickers::pickDate(
            self, initial.date(), QDate(2000, 1, 1), QDate(2100, 12, 31));
        if (!self || !day) co_return;
        QTime time = s.withTime ? initial.time() : QTime(0, 0);
        if (s.withTime) {
            const std::optional<QTime> picked = co_await DateTimePickers::pickTime(self, time);
            if (!self || !picked) co_return;
            time = *picked;
        }
        if (s.onChanged) s.onChanged(QDateTime(*day, time));
    };
    runGuarded(run(QPointer<SCPickerDate>(this), s_), "SCPickerDate");
}

void SCPickerDate::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) pick();
}
