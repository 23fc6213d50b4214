#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/product_master_unit_response.h"

// One unit of a document line's product.
struct UnitProductResponse {
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> unitExchange;
    std::optional<std::int64_t> isPrimary;
    std::optional<std::int64_t> sellFlg;
    std::optional<QString> productBarcode;

    static UnitProductResponse fromJson(const Json& json);

    bool operator==(const UnitProductResponse&) const = default;
};

// The product of a document line: its units.
struct TransactionDetailProductResponse {
    std::optional<QList<ProductMasterUnitResponse>> productMasterUnit;

    static TransactionDetailProductResponse fromJson(const Json& json);

    bool operator==(const TransactionDetailProductResponse&) const = default;
};

// One product line of a stock document.
struct TransactionDetailResponse {
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<double> productPrice;
    std::optional<bool> batchFlg;
    std::optional<std::int64_t> batchId;
    std::optional<QString> batchNo;
    std::optional<QString> batchExpireDate;
    std::optional<double> quantity;
    std::optional<double> stocktakeQuanity;  // the stock-take quantity, spelt so on the wire
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> primaryUnitConvert;
    std::optional<double> costprice;
    std::optional<double> discount;
    std::optional<double> total;
    std::optional<QString> note;
    std::optional<double> lastInputPrice;
    std::optional<double> debitQuantity;
    std::optional<QString> packageId;
    std::optional<double> realTotal;
    std::optional<QString> inputLog;
    std::optional<QString> skuIds;
    std::optional<QList<UnitProductResponse>> units;
    std::optional<double> quantityBeforeChecking;
    std::optional<double> productTaxPercent;
    std::optional<double> productTaxPrice;
    std::optional<TransactionDetailProductResponse> product;

    static TransactionDetailResponse fromJson(const Json& json);

    bool operator==(const TransactionDetailResponse&) const = default;
};

// One stock document: an import or export receipt, a stock check, a transfer or a purchase bill.
struct InventoryTransactionResponse {
    std::optional<QString> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> billRegdate;
    std::optional<QString> code;
    std::optional<QString> invSeries;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> subType;
    std::optional<std::int64_t> transactionWithId;  // the partner
    std::optional<QString> transactionWithName;
    std::optional<QString> orderDateTime;
    std::optional<QString> discountReason;
    std::optional<double> discountPrice;
    std::optional<double> discountPercent;
    std::optional<QString> surchargeReason;
    std::optional<double> surchargePrice;
    std::optional<double> surchargePercent;
    std::optional<double> total;
    std::optional<double> grandTotal;
    std::optional<double> taxPrice;
    std::optional<double> taxPercent;
    std::optional<double> shipping;
    std::optional<double> paidTotal;
    std::optional<QString> note;
    std::optional<std::int64_t> status;
    std::optional<QString> dateCreated;
    std::optional<std::int64_t> facilityId;  // the warehouse
    std::optional<QString> facilityName;
    std::optional<std::int64_t> shopIdProvided;
    std::optional<std::int64_t> shopIdReceive;
    std::optional<std::int64_t> facilityIdReceive;
    std::optional<QString> facilityReceiveName;
    std::optional<QString> shopName;
    std::optional<QString> shopIdReceiveName;
    std::optional<QString> warehouseReservationId;
    std::optional<QList<Json>> changelog;
    std::optional<bool> calculateOriginalPriceFlg;
    std::optional<QList<TransactionDetailResponse>> transactionDetail;  // the document's lines

    static InventoryTransactionResponse fromJson(const Json& json);

    bool operator==(const InventoryTransactionResponse&) const = default;
};
