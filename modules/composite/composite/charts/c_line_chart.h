#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "composite/charts/chart_scale.h"

// A line chart of one or more series over consecutive points, 250 units high, painted by hand:
// a compact value axis on the left, index labels below, a grid, a dot on every point. A tap on
// a point selects it (a second tap deselects) and shows its tooltip on the highest line there;
// a tap elsewhere clears the selection. The selection outlives new data.
class CLineChart : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QList<QList<double>> series;  // each series' values in point order
        std::function<QString(int index)> bottomLabel;
        std::function<QString(int index)> tooltipLabel;
        double maxX = 0;  // number of points
        double maxY = 0;
        double minY = 0;
        bool loading = false;  // skeleton placeholders shown around the chart
    };

    // Builds the series from the callers' own items.
    template <class Item>
    static QList<QList<double>> seriesOf(const QList<QList<Item>>& lines, const std::function<double(const Item&)>& yValue) {
        QList<QList<double>> out;
        for (const auto& line : lines) {
            QList<double> values;
            for (const Item& item : line) values << yValue(item);
            out << values;
        }
        return out;
    }

    static constexpr int kHeight = 250;
    static constexpr int kBottomReserve = 42;

    explicit CLineChart(Config config, QWidget* parent = nullptr);

    void setConfig(Config config);
    const QList<int>& selectedIndices() const { return selected_; }
    // The width reserved for the value labels: the widest label's text plus 10.
    int getMaxWidth(double value) const;
    ChartAxisScale valueScale() const;
    ChartAxisScale indexScale() const;
    QRectF plotArea() const;
    // Where a point is drawn, in the chart's coordinates.
    QPointF pointPosition(int series, int index) const;
    // The series whose point carries the tooltip at `index`: the highest, the longest series
    // first among equals.
    int tooltipSeries(int index) const;
    // The point under `position`, if any.
    std::optional<int> hitIndex(const QPointF& position) const;
    void tapAt(const QPointF& position);

    QSize sizeHint() const override { return {400, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Config config_;
    QList<int> selected_;
    bool phone_;
};
