#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One area of the revenue-by-area report, or the total of all areas.
struct ReportAreaDetailResponse {
    double revenue = 0.0;
    double netRevenue = 0.0;
    double numberOfOrders = 0.0;
    std::int64_t id = 0;
    QString name;

    static ReportAreaDetailResponse fromJson(const Json& json);

    bool operator==(const ReportAreaDetailResponse&) const = default;
};

// The revenue-by-area report. Reading fails (ModelParseError) without a usable "summary".
struct ReportAreaResponse {
    QList<ReportAreaDetailResponse> details;
    ReportAreaDetailResponse summary;

    static ReportAreaResponse fromJson(const Json& json);

    bool operator==(const ReportAreaResponse&) const = default;
};
