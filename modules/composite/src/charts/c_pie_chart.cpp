#include "composite/charts/c_pie_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

#include "common/controls/theme/text_style.h"

const QList<QColor>& CPieChart::defaultColors() {
    static const QList<QColor> colors = [] {
        QList<QColor> out;
        for (const QRgb rgb : {0xFF2866DAu, 0xFFFFBC2Cu, 0xFFFA5477u, 0xFF0DCEBAu, 0xFF24CF85u, 0xFFE8E8E8u, 0xFFC23F31u,
                               0xFFCE43ABu, 0xFF2F6EC0u, 0xFF6F52EDu, 0xFFED33B9u, 0xFF5AC895u, 0xFF795548u, 0xFF9E9E9Eu,
                               0xFFFFA938u, 0xFF565656u, 0xFFFF9F03u, 0xFF0B66C8u, 0xFF109A47u, 0xFF6112F1u})
            out << QColor::fromRgba(rgb);
        return out;
    }();
    return colors;
}

CPieChart::CPieChart(QList<Slice> items, std::optional<QString> centerText, QList<QColor> colors, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), centerText_(std::move(centerText)), givenColors_(std::move(colors)) {
    setFixedHeight(kHeight);
    initColors();
}

void CPieChart::setItems(QList<Slice> items, std::optional<QString> centerText, QList<QColor> colors) {
    const bool itemsChanged = items.constData() != items_.constData() || items.size() != items_.size();
    const bool colorsChanged = colors.constData() != givenColors_.constData() || colors.size() != givenColors_.size();
    items_ = std::move(items);
    givenColors_ = std::move(colors);
    centerText_ = std::move(centerText);
    if (itemsChanged || colorsChanged) initColors();
    QWidget::update();
}

void CPieChart::initColors() {
    if (!givenColors_.isEmpty()) {
        colors_ = givenColors_;
        return;
    }
    colors_ = defaultColors();
    for (qsizetype i = colors_.size(); i < items_.size(); ++i) {
        const auto n = static_cast<QRgb>(std::floor(QRandomGenerator::global()->generateDouble() * 16777215));
        colors_ << QColor::fromRgb(n | 0xFF000000u);
    }
}

QColor CPieChart::sliceColor(int index) const {
    if (index < 0 || index >= colors_.size()) return QColor(0, 0, 255);
    QColor color = colors_[index];
    color.setAlpha(255);
    return color;
}

bool CPieChart::drawsRing() const {
    double sum = 0;
    for (const Slice& slice : items_) sum += slice.value;
    return sum > 0 && std::isfinite(sum);
}

QRectF CPieChart::ringRect() const {
    const double side = kHeight - 2.0;
    return QRectF((width() - side) / 2, 1, side, side);
}

void CPieChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = ringRect();
    if (drawsRing()) {
        double total = 0;
        for (const Slice& slice : items_)
            if (std::isfinite(slice.value)) total += std::abs(slice.value);
        const QRectF inner = outer.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
        // From twelve o'clock, clockwise.
        double angle = 90;
        const QFont caption = CTextStyle::caption().font();
        painter.setFont(caption);
        for (int i = 0; i < items_.size(); ++i) {
            const double value = std::isfinite(items_[i].value) ? std::abs(items_[i].value) : 0;
            if (value <= 0) continue;
            const double sweep = -360.0 * value / total;
            QPainterPath path;
            path.arcMoveTo(outer, angle);
            path.arcTo(outer, angle, sweep);
            path.arcTo(inner, angle + sweep, -sweep);
            path.closeSubpath();
            painter.setPen(Qt::NoPen);
            painter.setBrush(sliceColor(i));
            painter.drawPath(path);
            // The label beside the middle of its arc, outside the ring.
            if (!items_[i].label.isEmpty()) {
                const double mid = (angle + sweep / 2) * M_PI / 180;
                const QPointF centre = outer.center();
                const double r = outer.width() / 2 + 6;
                const QPointF at(centre.x() + r * std::cos(mid), centre.y() - r * std::sin(mid));
                const QFontMetricsF metrics(caption);
                const double w = metrics.horizontalAdvance(items_[i].label);
                const QRectF box(std::cos(mid) >= 0 ? at.x() : at.x() - w, at.y() - metrics.height() / 2, w,
                                 metrics.height());
                painter.setPen(QColor(0xFF424242));
                painter.drawText(box, Qt::AlignCenter, items_[i].label);
            }
            angle += sweep;
        }
    }
    if (centerText_ && !centerText_->isEmpty()) {
        const double boxWidth = kHeight / 2.5;
        QFont font = CTextStyle::caption().font();
        const QRectF box(outer.center().x() - boxWidth / 2, outer.center().y() - boxWidth / 2, boxWidth, boxWidth);
        // Scaled down until three lines hold it.
        for (int i = 0; i < 8; ++i) {
            const QRectF needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, *centerText_);
            if (needed.height() <= QFontMetricsF(font).lineSpacing() * 3 && needed.width() <= boxWidth) break;
            if (font.pixelSize() > 0)
                font.setPixelSize(std::max(4, int(font.pixelSize() * 0.85)));
            else
                font.setPointSizeF(std::max(4.0, font.pointSizeF() * 0.85));
        }
        painter.setFont(font);
        painter.setPen(QColor(0xFF1A1A1A));
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, *centerText_);
    }
}
