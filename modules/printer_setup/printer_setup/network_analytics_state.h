#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class AnalyticsResult { excellent, fair, poor };

// What the reachability page shows: the samples of the run, its losses and the last verdict.
struct NetworkAnalyticsState {
    QList<double> pings;  // milliseconds; -1 for a reply without a time
    std::optional<QString> targetIP;
    bool isPinging = false;
    int dataLostCount = 0;
    double dataLostRate = 0;
    double averagePing = 0;
    std::optional<AnalyticsResult> result;

    friend bool operator==(const NetworkAnalyticsState&, const NetworkAnalyticsState&) = default;
};

// The chart's left axis: its top and the interval of its grid lines and labels.
struct NetworkChartAxis {
    double top = 12;
    double interval = 2;

    static double roundToNearest(double x);
    static double findYInterval(double x);
    // From the samples other than -1; the interval is never 0, so the grid always ends.
    static NetworkChartAxis of(const QList<double>& pings);
};

AnalyticsResult analyticsVerdict(double averagePing, double dataLostRate);
