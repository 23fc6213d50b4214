#include "sales_core/promotion/select_promotion_item.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/clock.h"
#include "data/entities/promotion/promotion_ext.h"
#include "resources/s.h"

namespace {

std::optional<QDate> selectPromotionItemDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    const QString t = text->trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime at = QDateTime::fromString(t, QLatin1String(format));
        if (at.isValid()) return at.date();
        const QDate day = QDate::fromString(t, QLatin1String(format));
        if (day.isValid()) return day;
    }
    return std::nullopt;
}

void selectPromotionItemFade(QWidget* widget, double opacity) {
    if (opacity >= 1) return;
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

}  // namespace

QString SelectPromotionItem::titleOf(const Promotion& promotion,
                                     const std::optional<Promotion>& child) {
    QStringList parts;
    const QString own = PromotionExt::displayName(promotion);
    if (!own.isEmpty()) parts << own;
    if (child) {
        const QString childName = PromotionExt::displayName(*child);
        if (!childName.isEmpty()) parts << childName;
    }
    return parts.join(QStringLiteral(" - "));
}

std::optional<qint64> SelectPromotionItem::daysLeft(const Promotion& promotion,
                                                    const QDateTime& now) {
    const std::optional<QDate> start = selectPromotionItemDate(promotion.startDate);
    const std::optional<QDate> end = selectPromotionItemDate(promotion.endDate);
    if (!start || !end) return std::nullopt;
    const QDateTime endAt = QDateTime(*end, QTime(0, 0));
    // Whole days, truncated toward zero as the count was always shown.
    return now.secsTo(endAt) / (24 * 3600);
}

SelectPromotionItem::SelectPromotionItem(Fields fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    const Promotion& p = fields_.promotion;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    auto* column = new QVBoxLayout;
    row->addLayout(column, 1);

    auto* title = new QLabel(titleOf(p, fields_.selectedChild), this);
    title->setObjectName(QStringLiteral("promotionTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    title->setWordWrap(true);
    column->addWidget(title);
    const double faded = fields_.enabled ? 1.0 : 0.6;
    selectPromotionItemFade(title, fields_.enabled ? 1.0 : 0.5);
    if (p.promotionDesc && !p.promotionDesc->isEmpty()) {
        auto* desc = new QLabel(*p.promotionDesc, this);
        desc->setStyleSheet(QStringLiteral("color: grey"));
        desc->setWordWrap(true);
        selectPromotionItemFade(desc, faded);
        column->addWidget(desc);
    }
    if (const std::optional<qint64> days = daysLeft(p, Clock::instance().now())) {
        const QDate start = *selectPromotionItemDate(p.startDate);
        const QDate end = *selectPromotionItemDate(p.endDate);
        const QString dates = fields_.tablet
                                  ? start.toString(QStringLiteral("dd/MM/yyyy")) +
                                        QStringLiteral(" ~ ") + end.toString(QStringLiteral("dd/MM/yyyy"))
                                  : end.toString(QStringLiteral("dd/MM/yyyy"));
        auto* line = new QLabel(S::current().shortExpiryDate() + QStringLiteral(": ") + dates +
                                    QStringLiteral("     ") +
                                    S::current().daysLeft(QString::number(*days)),
                                this);
        selectPromotionItemFade(line, faded);
        column->addWidget(line);
    }
    if (!fields_.reason.isEmpty()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("reasonBox"));
        box->setMinimumHeight(30);
        box->setStyleSheet(QStringLiteral("background: #FFF3E0; border-radius: 4px"));
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(8, 4, 8, 4);
        auto* reason = new QLabel(fields_.reason, box);
        reason->setObjectName(QStringLiteral("reason"));
        reason->setWordWrap(true);
        reason->setStyleSheet(QStringLiteral("color: grey; font-size: 11px"));
        boxRow->addWidget(reason, 1);
        if (fields_.canBuyMore) {
            auto* more = new QPushButton(S::current().buyMore(), box);
            more->setObjectName(QStringLiteral("buyMore"));
            more->setFlat(true);
            connect(more, &QPushButton::clicked, this, [this] {
                if (fields_.onBuyMore) fields_.onBuyMore();
            });
            boxRow->addWidget(more);
        }
        column->addWidget(box);
    }
    if (fields_.selected) {
        auto* mark = new QLabel(*fields_.selected ? QStringLiteral("✓") : QStringLiteral("+"), this);
        mark->setObjectName(QStringLiteral("mark"));
        mark->setFixedSize(26, 26);
        mark->setAlignment(Qt::AlignCenter);
        mark->setStyleSheet(*fields_.selected
                                ? QStringLiteral("background: #1E88E5; color: white; border-radius: 13px")
                                : QStringLiteral("background: rgba(30,136,229,77); color: #1E88E5; "
                                                 "border-radius: 13px"));
        selectPromotionItemFade(mark, faded);
        row->addWidget(mark, 0, fields_.tablet ? Qt::AlignVCenter : Qt::AlignTop);
    }
    setCursor(fields_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SelectPromotionItem::tap() {
    if (fields_.enabled && fields_.onTap) fields_.onTap();
}

void SelectPromotionItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    QWidget::mouseReleaseEvent(event);
}
