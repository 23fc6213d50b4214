#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The master record of one document of a stock reservation ("paid_total", "date_created" and
// "orderdate" where a document says "paidTotal", "dateCreated" and "order_date_time").
struct InventoryTransactionMasterResponse {
    std::optional<QString> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> billRegdate;
    std::optional<std::int64_t> versionCode;
    std::optional<QString> code;
    std::optional<std::int64_t> sourceType;
    std::optional<std::int64_t> sourceId;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> subType;
    std::optional<std::int64_t> assetId;
    std::optional<QString> assetName;
    std::optional<std::int64_t> transactionWithId;
    std::optional<QString> transactionWithName;
    std::optional<QString> orderdate;
    std::optional<std::int64_t> accountId;
    std::optional<QString> accountName;
    std::optional<double> total;
    std::optional<double> taxPrice;
    std::optional<double> taxPercent;
    std::optional<double> paidTotal;
    std::optional<double> paymentPaidTotal;
    std::optional<std::int64_t> invalid;
    std::optional<QString> note;
    std::optional<std::int64_t> status;
    std::optional<QString> dateCreated;
    std::optional<QString> lastUpdate;
    std::optional<QString> masterLocalRegdate;
    std::optional<std::int64_t> paymentStatus;
    std::optional<std::int64_t> facilityId;
    std::optional<std::int64_t> shopIdProvided;
    std::optional<std::int64_t> shopIdReceive;
    std::optional<std::int64_t> facilityIdReceive;
    std::optional<QString> sourceId2;
    std::optional<double> debitQuantity;
    std::optional<QString> shopIdReceiveName;
    std::optional<QString> warehouseReservationId;
    std::optional<QList<Json>> changelog;

    static InventoryTransactionMasterResponse fromJson(const Json& json);

    bool operator==(const InventoryTransactionMasterResponse&) const = default;
};
