#include "composite/charts/c_line_chart.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "common/controls/theme/text_style.h"

namespace {

const QColor kLineChartBlue(0xFF2866DA);
const QColor kLineChartTooltip(0xFF0A1F44);
constexpr double kLineChartHitRadius = 10;
constexpr int kLineChartTopPad = 8;

bool lineChartFinite(double v) {
    return std::isfinite(v);
}

}  // namespace

CLineChart::CLineChart(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    setFixedHeight(kHeight);
    setMouseTracking(true);
    phone_ = false;
    if (parent && parent->window()) phone_ = parent->window()->width() <= 450;
}

void CLineChart::setConfig(Config config) {
    config_ = std::move(config);
    update();
}

int CLineChart::getMaxWidth(double value) const {
    const QFontMetricsF metrics(CTextStyle::caption().font());
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(chartCompactNumber(value)))) + 10;
}

ChartAxisScale CLineChart::valueScale() const {
    return chartValueScale(config_.minY, config_.maxY, kHeight - kBottomReserve - kLineChartTopPad);
}

ChartAxisScale CLineChart::indexScale() const {
    const ChartAxisScale scale = valueScale();
    return calculateMaxAndNiceInterval(false, config_.maxX, width() - getMaxWidth(scale.maximum));
}

QRectF CLineChart::plotArea() const {
    const double left = getMaxWidth(valueScale().maximum);
    return QRectF(left, kLineChartTopPad, std::max(1.0, width() - left - 8.0),
                  kHeight - kBottomReserve - kLineChartTopPad);
}

QPointF CLineChart::pointPosition(int series, int index) const {
    const QRectF area = plotArea();
    const double xSpan = std::max(0.5, config_.maxX - 0.5);
    const ChartAxisScale scale = valueScale();
    const double bottom = lineChartFinite(config_.minY) ? std::min(config_.minY, scale.maximum) : 0;
    const double ySpan = scale.maximum - bottom;
    double value = 0;
    if (series >= 0 && series < config_.series.size() && index >= 0 && index < config_.series[series].size())
        value = config_.series[series][index];
    if (!lineChartFinite(value)) value = bottom;
    const double fraction = ySpan > 0 && std::isfinite(ySpan) ? (value - bottom) / ySpan : 0;
    return {area.left() + area.width() * index / xSpan, area.bottom() - area.height() * std::clamp(fraction, -0.1, 1.1)};
}

int CLineChart::tooltipSeries(int index) const {
    int best = -1;
    for (int s = 0; s < config_.series.size(); ++s)
        if (best < 0 || config_.series[s].size() > config_.series[best].size()) best = s;
    if (best < 0) return -1;
    const auto valueAt = [&](int s) {
        return index < config_.series[s].size() ? config_.series[s][index] : 0.0;
    };
    for (int s = 0; s < config_.series.size(); ++s)
        if (valueAt(s) > valueAt(best)) best = s;
    return best;
}

std::optional<int> CLineChart::hitIndex(const QPointF& position) const {
    for (int s = 0; s < config_.series.size(); ++s)
        for (int i = 0; i < config_.series[s].size(); ++i) {
            const QPointF d = pointPosition(s, i) - position;
            if (std::hypot(d.x(), d.y()) <= kLineChartHitRadius) return i;
        }
    return std::nullopt;
}

void CLineChart::tapAt(const QPointF& position) {
    const std::optional<int> hit = hitIndex(position);
    if (hit) {
        if (selected_.contains(*hit))
            selected_.clear();
        else
            selected_ = {*hit};
    } else if (!selected_.isEmpty()) {
        selected_.clear();
    }
    update();
}

void CLineChart::mouseReleaseEvent(QMouseEvent* event) {
    tapAt(event->position());
}

void CLineChart::mouseMoveEvent(QMouseEvent* event) {
    setCursor(hitIndex(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CLineChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    const ChartAxisScale scale = valueScale();
    const double bottom = lineChartFinite(config_.minY) ? std::min(config_.minY, scale.maximum) : 0;
    const QFont caption = CTextStyle::caption().font();
    painter.setFont(caption);
    const QColor grid(0xFFE8E8E8);
    const QColor labelColor(0xFF7A7A7A);

    // Value labels and horizontal grid lines.
    const QList<double> labels = chartAxisLabels(bottom, scale.maximum, scale.interval);
    const double ySpan = scale.maximum - bottom;
    for (const double value : labels) {
        const double y = area.bottom() - (ySpan > 0 ? area.height() * (value - bottom) / ySpan : 0);
        painter.setPen(QPen(grid, 0.5));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(labelColor);
        painter.drawText(QRectF(0, y - 8, area.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                         chartCompactNumber(value));
    }
    // Index labels and vertical grid lines, at the multiples of the index step.
    // The step is at least 1 and the count of points bounded, so a huge maxX cannot make the
    // loop run long or overflow.
    const double step = std::clamp(std::ceil(indexScale().interval), 1.0, 1e9);
    const double points = lineChartFinite(config_.maxX) ? std::clamp(config_.maxX, 0.0, 10000.0) : 0;
    const double xSpan = std::max(0.5, (lineChartFinite(config_.maxX) ? config_.maxX : 1) - 0.5);
    for (double xd = 0; xd < points; xd += step) {
        const int x = static_cast<int>(xd);
        const double px = area.left() + area.width() * x / xSpan;
        painter.setPen(QPen(grid, 0.5));
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        if (config_.bottomLabel) {
            painter.setPen(labelColor);
            painter.drawText(QRectF(px - 40, area.bottom() + 4, 80, kBottomReserve - 8), Qt::AlignHCenter | Qt::AlignTop,
                             config_.bottomLabel(x));
        }
    }
    // The frame; its left and bottom sides lighter under skeletons.
    painter.setPen(QPen(config_.loading ? grid : QColor(0xFFBDBDBD), 0.5));
    painter.drawRect(area);

    const QColor lineColor = config_.loading ? QColor(Qt::transparent) : kLineChartBlue;
    for (int s = 0; s < config_.series.size(); ++s) {
        QPainterPath path;
        for (int i = 0; i < config_.series[s].size(); ++i) {
            const QPointF p = pointPosition(s, i);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        painter.setPen(QPen(lineColor, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(Qt::white);
        for (int i = 0; i < config_.series[s].size(); ++i) {
            const bool selected = selected_.contains(i);
            const double radius = selected ? 4 : 2;
            if (selected) {
                painter.setPen(QPen(QColor(0xFF9E9E9E), 2));
                const double x = pointPosition(s, i).x();
                painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
            }
            painter.setPen(QPen(lineColor, 2));
            painter.drawEllipse(pointPosition(s, i), radius, radius);
        }
    }

    // The tooltip of the selected point, kept inside the chart.
    if (!selected_.isEmpty() && config_.tooltipLabel) {
        const int index = selected_.front();
        const int series = tooltipSeries(index);
        if (series >= 0) {
            QFont font = caption;
            font.setWeight(QFont::Medium);
            painter.setFont(font);
            const QFontMetricsF metrics(font);
            const QString text = config_.tooltipLabel(index);
            const double maxWidth = phone_ ? width() : std::min<double>(500, width());
            const double w = std::min(maxWidth, metrics.horizontalAdvance(text) + 16);
            const double h = metrics.height() + 10;
            const QPointF anchor = pointPosition(series, index);
            QRectF box(anchor.x() - w / 2, anchor.y() - h - 10, w, h);
            box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - w)));
            box.moveTop(std::clamp(box.top(), 0.0, std::max(0.0, double(height()) - h)));
            painter.setPen(Qt::NoPen);
            painter.setBrush(kLineChartTooltip);
            painter.drawRoundedRect(box, 4, 4);
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, w - 8));
        }
    }
}
