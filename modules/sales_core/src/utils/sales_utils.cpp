#include "sales_core/utils/sales_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <cmath>

#include "common/utils/parse_utils.h"
#include "data/entities/order/order.h"

namespace {

SalesUtils::SuggestionPicker& salesUtilsPicker() {
    static SalesUtils::SuggestionPicker picker;
    return picker;
}

double salesUtilsNumber(const Json& points, const char* key) {
    if (!points.is_object()) return 0;
    const auto it = points.find(key);
    if (it == points.end()) return 0;
    const double value = ParseUtils::getDouble(*it).value_or(0);
    return std::isfinite(value) ? value : 0;
}

std::optional<double> salesUtilsOptional(const Json& points, const char* key) {
    if (!points.is_object()) return std::nullopt;
    const auto it = points.find(key);
    if (it == points.end()) return std::nullopt;
    return ParseUtils::getDouble(*it);
}

}  // namespace

void SalesUtils::setSuggestionPicker(SuggestionPicker picker) {
    salesUtilsPicker() = std::move(picker);
}

QCoro::Task<std::optional<QString>> SalesUtils::getSuggestionByUser(QWidget* context,
                                                                    SuggestionEnum kind) {
    if (!salesUtilsPicker()) co_return std::nullopt;
    co_return co_await salesUtilsPicker()(context, kind);
}

CustomerLoyalty SalesUtils::calculateAvailablePoints(const Json& points, double amount) {
    CustomerLoyalty loyalty;
    loyalty.totalPoint = salesUtilsNumber(points, "total_point");
    loyalty.prepaidBalance = salesUtilsOptional(points, "prepaid_balance");
    if (salesUtilsNumber(points, "allow_conversion_point_flg") != 1) return loyalty;
    if (salesUtilsNumber(points, "allow_pay_after_order_num_flg") == 1 &&
        salesUtilsNumber(points, "order_count") < salesUtilsNumber(points, "pay_after_order_num"))
        return loyalty;
    const double pointValue = salesUtilsNumber(points, "conversion_point_value");
    const double pointCash = salesUtilsNumber(points, "conversion_point_cash");
    // A conversion without points or without cash per step converts nothing; dividing by it
    // would offer infinite or undefined points.
    if (!(pointValue > 0) || !(pointCash > 0) || !(amount > 0)) return loyalty;
    const double steps = std::floor(amount / pointCash);
    const double byAmount = steps * pointValue;
    const double available = std::max(0.0, std::min(loyalty.totalPoint, byAmount));
    loyalty.availablePoint = available;
    loyalty.availablePrice = pointCash * available / pointValue;
    return loyalty;
}

QString SalesUtils::getAppBarTitleFromOrder(const Order& order) {
    QStringList place;
    for (const std::optional<QString>& part : {order.areaName, order.tableName}) {
        if (part && !part->isEmpty()) place << *part;
    }
    QStringList title;
    if (order.code && !order.code->isEmpty()) title << *order.code;
    const QString placeText = place.join(QStringLiteral(" - "));
    if (!placeText.isEmpty()) title << placeText;
    return title.join(QStringLiteral("    "));
}
