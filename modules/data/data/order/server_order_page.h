#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/base_param.h"

// One page of server orders as the order-list endpoints answer it. The items stay the server's
// JSON objects; the use case maps them to orders.
struct ServerOrderPage {
    QList<Json> orders;
    std::int64_t currentPage = 0;
    std::int64_t total = 0;
    std::int64_t lastPage = 0;

    // "/api/getListOrder": the page fields and the items under "orders" (or "list_items").
    static ServerOrderPage fromPagedJson(const Json& data);
    // "/api/getOrdersByStatus" and "/api/getOrdersByPaymentStatus": the "orders" object with
    // "data", "current_page", "total" and "last_page"; all 0 and no orders when it is absent.
    // Data that is no object throws ModelParseError.
    static ServerOrderPage fromOrdersJson(const Json& data);
};

// The order history and customer list query ("/api/getListOrder").
class GetListOrderParam : public BaseParam {
public:
    GetListOrderParam(std::int64_t itemPerPage, std::int64_t page) : itemPerPage(itemPerPage), page(page) {}
    Json toMap() const override;

    std::int64_t itemPerPage;
    std::int64_t page;
    std::optional<QDateTime> dateFrom;
    std::optional<QDateTime> dateTo;
    std::optional<std::int64_t> customerId;
    std::optional<QString> status;
    std::optional<QString> paymentStatus;
    std::optional<std::int64_t> debtFlg;
    std::optional<std::int64_t> exceptDebtFlg;
    std::optional<QString> keyword;
    std::optional<std::int64_t> areaId;
    std::optional<std::int64_t> tableId;
    std::optional<std::int64_t> accountId;
    std::optional<std::int64_t> assetId;
    std::optional<QStringList> orderIds;
};

// The online-order board's query ("/api/getOrdersByStatus").
class GetOrdersByStatusParam : public BaseParam {
public:
    Json toMap() const override;

    QList<std::int64_t> statusIds;
    QList<std::int64_t> statusFilterIds;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    QString searchKey;
    QList<std::int64_t> orderTypes;
    std::int64_t page = 1;
    std::int64_t limit = 20;
};

// The report and background-fetch query ("/api/getOrdersByPaymentStatus").
class GetOrdersParam : public BaseParam {
public:
    GetOrdersParam(QList<std::int64_t> exceptStatusIds, std::int64_t limit)
        : exceptStatusIds(std::move(exceptStatusIds)), limit(limit) {}
    // `now` decides the default range (the current month); the Clock's now when not given.
    Json toMap() const override;
    Json toMap(const QDateTime& now) const;

    QList<std::int64_t> exceptStatusIds;
    std::int64_t limit;
    std::int64_t dateType = 0;
    std::optional<QDateTime> dateFrom;
    std::optional<QDateTime> dateTo;
    QList<std::int64_t> orderTypeIds;
    QList<std::int64_t> statusIds;
    QList<std::int64_t> paymentStatusIds;
    QList<std::int64_t> areaIds;
    QList<std::int64_t> tableIds;
    QList<std::int64_t> cashierIds;
    QList<std::int64_t> assetIds;
    QList<std::int64_t> channelIds;
    QString searchKeyword;
    std::int64_t page = 1;
    std::optional<std::int64_t> targetShopId;
    // The signed-in account ("account_id"); CommonFunc's when not set.
    std::optional<std::int64_t> accountId;
};
