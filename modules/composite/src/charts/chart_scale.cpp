#include "composite/charts/chart_scale.h"

#include <cmath>

ChartAxisScale calculateMaxAndNiceInterval(bool isValueAxis, double maxValue, double extent) {
    if (!(maxValue > 0) || !std::isfinite(maxValue)) return {};
    double budget = isValueAxis ? extent * 0.03 : extent / 50;
    if (!(budget >= 1) || !std::isfinite(budget)) budget = std::isfinite(budget) ? 1 : 1e6;
    const double raw = maxValue / budget;
    const double magnitude = raw == 0 ? 1 : std::pow(10.0, std::floor(std::log(raw) / std::log(10.0)));
    double interval = 0;
    for (const double factor : {10.0, 5.0, 2.0, 1.0}) {
        if (maxValue / (magnitude * factor) > budget) break;
        interval = magnitude * factor;
    }
    if (interval == 0) interval = magnitude * 10;  // even the widest step gives too many labels
    double maximum = maxValue + maxValue / 20;
    const double rest = std::fmod(maximum, interval);
    if (0.365 * interval >= interval - rest) maximum += interval;
    const double over = std::fmod(maximum, interval);
    if (over > 0) maximum += interval - over;
    if (!isValueAxis) interval = std::max(1.0, std::floor(interval));
    if (interval == 0 || !std::isfinite(interval) || !std::isfinite(maximum)) return {};
    return {interval, maximum};
}

ChartAxisScale chartValueScale(double minValue, double maxValue, double extent) {
    if (!std::isfinite(minValue) || minValue >= 0) return calculateMaxAndNiceInterval(true, maxValue, extent);
    const double top = std::isfinite(maxValue) && maxValue > 0 ? maxValue : 0;
    const double span = top - minValue;
    const ChartAxisScale spanScale = calculateMaxAndNiceInterval(true, span, extent);
    if (!std::isfinite(span)) return {};
    ChartAxisScale scale = top > 0 ? calculateMaxAndNiceInterval(true, top, extent) : ChartAxisScale{};
    if (scale.interval < spanScale.interval) {
        scale.interval = spanScale.interval;
        scale.maximum = std::ceil(scale.maximum / scale.interval) * scale.interval;
    }
    return scale;
}

QList<double> chartAxisLabels(double minValue, double maximum, double interval, int maxLabels) {
    QList<double> labels;
    if (!std::isfinite(minValue) || !std::isfinite(maximum) || !(interval > 0) || maximum < minValue) return labels;
    const double first = std::ceil(minValue / interval);
    const double last = std::floor(maximum / interval);
    if (!std::isfinite(first) || !std::isfinite(last) || last - first + 1 > maxLabels) {
        // Too many multiples for the space: spread the allowed number evenly.
        const int n = std::max(2, maxLabels);
        for (int i = 0; i < n; ++i) labels << minValue + (maximum - minValue) * i / (n - 1);
        return labels;
    }
    const int count = static_cast<int>(last - first);
    for (int i = 0; i <= count; ++i) labels << (first + i) * interval;
    return labels;
}

QString chartCompactNumber(double value) {
    if (!std::isfinite(value)) return QStringLiteral("-");
    const double magnitude = std::abs(value);
    const auto shortForm = [value](double unit, const char* suffix) {
        QString text = QString::number(value / unit, 'f', 1);
        if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
        return text + QLatin1String(suffix);
    };
    if (magnitude >= 1e12) return shortForm(1e12, "T");
    if (magnitude >= 1e9) return shortForm(1e9, "B");
    if (magnitude >= 1e6) return shortForm(1e6, "M");
    if (magnitude >= 1e3) return shortForm(1e3, "K");
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
    return text;
}
