#include "domain/order_engine/order_date_report.h"

#include "data/entities/order/order.h"

OrderDateReportLimiter::OrderDateReportLimiter(std::int64_t minIntervalMs)
    : minIntervalMs_(minIntervalMs) {}

bool OrderDateReportLimiter::lacksOrderDate(const Order& order) {
    return !order.orderDate || order.orderDate->isEmpty() ||
           *order.orderDate == QLatin1String("0000-00-00 00:00:00");
}

std::optional<OrderDateReport> OrderDateReportLimiter::reportFor(const Order& order,
                                                                 std::int64_t nowMs) {
    if (!lacksOrderDate(order)) return std::nullopt;
    if (lastSentMs_ && nowMs - *lastSentMs_ < minIntervalMs_) {
        ++suppressed_;
        return std::nullopt;
    }
    lastSentMs_ = nowMs;
    OrderDateReport report;
    report.title = QStringLiteral("Order date is null or empty");
    report.message = report.title;
    report.details = Json::object();
    report.details["local_id"] = order.localId.toStdString();
    report.details["order_id"] = order.id ? Json(*order.id) : Json();
    report.details["shop_id"] = order.shopId;
    report.details["version_code"] = order.versionCode;
    report.details["suppressed_since_last_report"] = suppressed_;
    suppressed_ = 0;
    return report;
}
