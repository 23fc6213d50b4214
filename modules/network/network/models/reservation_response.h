#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/inventory_transaction_master_response.h"
#include "network/models/product_master_unit_response.h"
#include "network/models/product_warehouse_unit_response.h"
#include "network/models/transaction_response.h"

// One product line of a stock reservation.
struct ReservationDetailResponse {
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<double> productPrice;
    std::optional<double> quantity;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> primaryUnitConvert;
    std::optional<double> lastInputPrice;
    std::optional<double> sentQuantity;
    std::optional<double> debitQuantity;
    std::optional<QString> note;
    std::optional<double> productTaxPercent;
    std::optional<double> productTaxPrice;
    std::optional<QList<ProductMasterUnitResponse>> productMasterUnit;
    std::optional<QList<ProductWarehouseUnitResponse>> units;

    static ReservationDetailResponse fromJson(const Json& json);

    bool operator==(const ReservationDetailResponse&) const = default;
};

// One stock reservation: goods to be received into stock from a partner.
struct ReservationResponse {
    std::optional<QString> id;
    std::optional<QString> code;
    std::optional<std::int64_t> transactionWithId;  // the partner
    std::optional<QString> transactionWithName;
    std::optional<QString> reservationDate;
    std::optional<double> total;
    std::optional<double> paidTotal;
    std::optional<std::int64_t> status;
    std::optional<double> sentQuantity;
    std::optional<double> debitQuantity;
    std::optional<std::int64_t> shopIdProvided;
    std::optional<std::int64_t> shopIdReceive;
    std::optional<std::int64_t> systemFlg;
    std::optional<QList<ReservationDetailResponse>> reservationDetail;
    std::optional<QList<InventoryTransactionMasterResponse>> inventoryTransactionMaster;
    std::optional<QList<TransactionResponse>> transactions;
    std::optional<QString> note;
    std::optional<double> discountPrice;
    std::optional<double> discountPercent;
    std::optional<double> surchargePrice;
    std::optional<double> surchargePercent;
    std::optional<double> taxPrice;
    std::optional<double> taxPercent;
    std::optional<double> shipFee;
    std::optional<double> grandTotal;
    std::optional<QString> createdAt;

    static ReservationResponse fromJson(const Json& json);

    bool operator==(const ReservationResponse&) const = default;
};
