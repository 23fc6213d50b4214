#pragma once

#include <QList>
#include <QString>

// An axis's label step and its top value.
struct ChartAxisScale {
    double interval = 1;
    double maximum = 5;
    bool operator==(const ChartAxisScale&) const = default;
};

// The smallest of 10, 5, 2 or 1 times a power of ten that keeps the labels of [0, maxValue]
// within the axis's budget (one per 33 units of height, one per 50 of width), and the maximum
// with 5 % headroom rounded up to that step (one step more when it lies close below one). A
// value that is not a positive finite number gives step 1 and maximum 5.
ChartAxisScale calculateMaxAndNiceInterval(bool isValueAxis, double maxValue, double extent);

// The value axis of a chart whose values may go below zero: the scale above when the bottom
// is 0 or more, else the step of the whole span from `minValue` to the top, so the number of
// labels stays within the budget however far below zero the values reach.
ChartAxisScale chartValueScale(double minValue, double maxValue, double extent);

// The values at which the value axis is labelled: the multiples of the step from `minValue`
// to `maximum`, at most `maxLabels` of them. Counted by index, never by adding the step to a
// running value, which stops moving once the step is below the value's precision.
QList<double> chartAxisLabels(double minValue, double maximum, double interval, int maxLabels = 64);

// A value in short notation: "950", "1.2K", "3.5M", "2B", "-40K".
QString chartCompactNumber(double value);
