#include "data/order/server_order_page.h"

#include "common/clock.h"
#include "common/enums/order_enums.h"
#include "common/session/common_func.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/parse_utils.h"
#include "data/request_payload_extensions.h"
#include "network/models/model_parse_error.h"

#include <type_traits>

namespace {

Json serverOrderPageIds(const QList<std::int64_t>& ids) {
    Json list = Json::array();
    for (std::int64_t id : ids) list.push_back(id);
    return list;
}

template <class T>
Json serverOrderPageOrNull(const std::optional<T>& value) {
    if (!value) return Json();
    if constexpr (std::is_same_v<T, QString>) {
        return Json(value->toStdString());
    } else {
        return Json(*value);
    }
}

QString serverOrderPageJoin(const QList<std::int64_t>& ids) {
    QStringList parts;
    for (std::int64_t id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

std::int64_t serverOrderPageInt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? 0 : ParseUtils::getInt(*it).value_or(0);
}

QList<Json> serverOrderPageItems(const Json& list) {
    QList<Json> items;
    if (!list.is_array()) return items;
    for (const Json& item : list) {
        if (item.is_object()) items.push_back(item);
    }
    return items;
}

}  // namespace

ServerOrderPage ServerOrderPage::fromPagedJson(const Json& data) {
    if (!data.is_object()) {
        throw ModelParseError(QStringLiteral("PagedList"), QStringLiteral("data"),
                              QStringLiteral("is no object"));
    }
    ServerOrderPage page;
    const auto list = data.find("list_items");
    const auto orders = data.find("orders");
    if (list != data.end() && !list->is_null()) {
        page.orders = serverOrderPageItems(*list);
    } else if (orders != data.end()) {
        page.orders = serverOrderPageItems(*orders);
    }
    page.currentPage = serverOrderPageInt(data, "current_page");
    page.total = serverOrderPageInt(data, data.contains("total_page") ? "total_page" : "total");
    page.lastPage = page.total;
    return page;
}

ServerOrderPage ServerOrderPage::fromOrdersJson(const Json& data) {
    if (!data.is_object()) {
        throw ModelParseError(QStringLiteral("OrdersResponse"), QStringLiteral("data"),
                              QStringLiteral("is no object"));
    }
    ServerOrderPage page;
    const auto orders = data.find("orders");
    if (orders == data.end() || !orders->is_object()) return page;
    if (const auto items = orders->find("data"); items != orders->end()) {
        page.orders = serverOrderPageItems(*items);
    }
    page.currentPage = serverOrderPageInt(*orders, "current_page");
    page.total = serverOrderPageInt(*orders, "total");
    page.lastPage = serverOrderPageInt(*orders, "last_page");
    return page;
}

Json GetListOrderParam::toMap() const {
    Json map = Json::object();
    map["date_from"] = UseCaseParamMixin::formatDateTimeServer(dateFrom).toStdString();
    map["date_to"] = UseCaseParamMixin::formatDateTimeServer(dateTo).toStdString();
    map["customer_id"] = serverOrderPageOrNull(customerId);
    map["page"] = page;
    map["item_per_page"] = itemPerPage;
    map["area_id"] = serverOrderPageOrNull(areaId);
    map["table_id"] = serverOrderPageOrNull(tableId);
    map["account_id"] = serverOrderPageOrNull(accountId);
    map["asset_id"] = serverOrderPageOrNull(assetId);
    map["payment_status"] = serverOrderPageOrNull(paymentStatus);
    map["except_debt_flg"] = serverOrderPageOrNull(exceptDebtFlg);
    map["status"] = serverOrderPageOrNull(status);
    map["debt_flg"] = serverOrderPageOrNull(debtFlg);
    map["customer_keyword"] = serverOrderPageOrNull(keyword);
    if (orderIds && !orderIds->isEmpty()) {
        map["list_ids"] = orderIds->join(QLatin1Char(',')).toStdString();
    }
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

Json GetOrdersByStatusParam::toMap() const {
    Json map = Json::object();
    map["status"] = statusIds.size() == 1 ? Json(QString::number(statusIds.front()).toStdString())
                                          : serverOrderPageIds(statusIds);
    map["status_display"] = serverOrderPageJoin(statusFilterIds).toStdString();
    map["limit"] = limit;
    map["status_filter"] = serverOrderPageIds(statusFilterIds);
    QList<std::int64_t> channels;
    for (int id : externalAppIds()) channels.push_back(id);
    map["external_app_identify_id"] = serverOrderPageJoin(channels).toStdString();
    map["date_start"] = UseCaseParamMixin::formatDateTimeServer(start).toStdString();
    map["date_end"] = UseCaseParamMixin::formatDateTimeServer(end).toStdString();
    map["search_key"] = searchKey.toStdString();
    map["type"] = serverOrderPageIds(orderTypes);
    map["page"] = page;
    map["with_transaction_pushes"] = true;
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

Json GetOrdersParam::toMap() const {
    return toMap(Clock::instance().now());
}

Json GetOrdersParam::toMap(const QDateTime& now) const {
    // The current month, from its first moment to its last second.
    const QDate first(now.date().year(), now.date().month(), 1);
    const QDateTime from = dateFrom.value_or(QDateTime(first, QTime(0, 0)));
    const QDateTime to = dateTo.value_or(
        QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59)));
    Json map = Json::object();
    const bool byOrderDate = dateType == 0;
    map[byOrderDate ? "order_date_start" : "confirm_date_start"] =
        UseCaseParamMixin::formatDateTimeServer(from).toStdString();
    map[byOrderDate ? "order_date_end" : "confirm_date_end"] =
        UseCaseParamMixin::formatDateTimeServer(to).toStdString();
    const Json general = RequestPayloadExtensions::withGeneralParams(Json::object());
    map["target_shop_id"] = targetShopId ? Json(*targetShopId) : general.value("shop_id", Json());
    const std::optional<std::int64_t> account = accountId ? accountId : CommonFunc::getAccountId();
    map["account_id"] = account ? Json(*account) : Json();
    map["with_order_product"] = 1;
    map["payment_status"] = -1;
    map["order_type"] = serverOrderPageIds(orderTypeIds);
    map["area_id"] = serverOrderPageIds(areaIds);
    map["table_id"] = serverOrderPageIds(tableIds);
    map["cashier_id"] = serverOrderPageIds(cashierIds);
    map["asset_id_only"] = serverOrderPageIds(assetIds);
    Json filters = Json::array();
    auto filter = [&filters](const char* key, const char* op, const QList<std::int64_t>& values) {
        Json entry = Json::object();
        entry["key"] = key;
        entry["operator"] = Json{{"key", op}};
        entry["value"] = serverOrderPageIds(values);
        filters.push_back(std::move(entry));
    };
    if (!statusIds.isEmpty()) {
        filter("status", "is", statusIds);
    } else if (!exceptStatusIds.isEmpty()) {
        filter("status", "not_in", exceptStatusIds);
    }
    if (!paymentStatusIds.isEmpty()) filter("payment_status", "is", paymentStatusIds);
    if (!channelIds.isEmpty()) filter("sales_channel", "in", channelIds);
    Json manage = Json::object();
    manage["filter_type"] = 11;
    manage["keyword"] = searchKeyword.toStdString();
    manage["sort_by"] = 1;
    manage["data"] = std::move(filters);
    map["filter_manage"] = manage.dump();
    map["page"] = page;
    map["limit"] = limit;
    map["do_not_count_order"] = 1;
    return map;
}
