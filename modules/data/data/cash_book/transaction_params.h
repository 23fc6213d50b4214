#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/base_param.h"

// The query of one page of the cash book. Missing dates are sent as empty texts; the id lists
// are sent joined with "," and only when set.
class GetTransactionParam : public BaseParam {
public:
    struct Named {
        std::optional<QString> code;
        std::int64_t createAccountingFlg = 0;
        std::optional<std::int64_t> createdShopId = 0;
        std::optional<std::int64_t> customerGroupId;
        std::optional<QDateTime> receiveDateFrom;
        std::optional<QDateTime> receiveDateTo;
        std::optional<QString> searchCustomer;
    };
    GetTransactionParam(std::int64_t page, std::optional<std::int64_t> shopId);
    GetTransactionParam(std::int64_t page, std::optional<std::int64_t> shopId, Named named);

    Json toMap() const override;

    std::int64_t page = 1;
    std::int64_t limit = 20;
    std::int64_t status = 0;
    std::int64_t invalid = 0;
    std::optional<QString> code;
    std::optional<QDateTime> receiveDateFrom;
    std::optional<QDateTime> receiveDateTo;
    std::optional<QDateTime> accountingDateFrom;
    std::optional<QDateTime> accountingDateTo;
    std::optional<QDateTime> confirmDateFrom;
    std::optional<QDateTime> confirmDateTo;
    std::int64_t createAccountingFlg = 0;
    std::optional<std::int64_t> customerGroupId;
    std::optional<QString> searchCustomer;
    std::optional<std::int64_t> createdShopId = 0;
    std::int64_t isCalculatePreAmount = 1;
    QString sortColumn = QStringLiteral("regdate_local");
    std::optional<std::int64_t> isTransfer;
    std::optional<QList<std::int64_t>> types;
    std::optional<QList<std::int64_t>> categories;
    std::optional<QList<std::int64_t>> assetIds;
};

// The staff commission payments of the commission report: a short body of its own.
class GetCommissionTransactionParam : public GetTransactionParam {
public:
    using GetTransactionParam::GetTransactionParam;
    Json toMap() const override;
};

// One voucher to create or update. `id` is chosen by the client and kept across retries: the
// server stores a voucher once per id, so sending it again after a lost answer cannot make a
// second voucher.
class CreateTransactionParam : public BaseParam {
public:
    struct Required {
        QString id;
        std::int64_t type = 1;
        std::int64_t assetId = 0;
        QString assetName;
        std::int64_t category = 0;
        std::int64_t whowithType = 0;
        std::optional<QDateTime> receiveDate;
        std::optional<QDateTime> accountingDate;
        std::int64_t createAccountingFlg = 0;
        double amount = 0;
    };
    // `regDateLocal` and `updateLocal` default to the clock's time of construction.
    explicit CreateTransactionParam(Required required);

    Json toMap() const override;

    QString id;
    std::int64_t type = 1;
    std::int64_t assetId = 0;
    QString assetName;
    std::int64_t category = 0;
    std::int64_t whowithType = 0;
    std::optional<QDateTime> receiveDate;
    std::optional<QDateTime> accountingDate;
    std::int64_t createAccountingFlg = 0;
    double amount = 0;

    std::optional<std::int64_t> accountId;
    std::optional<QString> accountName;
    std::int64_t autoDebtCollectionFlg = 0;
    double billAmount = 0;
    std::optional<QString> code;
    std::optional<std::int64_t> createFromCommissionTransaction;
    QStringList imageUrls;
    std::int64_t isTransfer = 0;
    std::int64_t masterShopId = 0;
    QString note;
    std::int64_t receiveAssetId = 0;
    QString receiveAssetName;
    std::int64_t receiveShopId = 0;
    QString receiveShopName;
    std::optional<QDateTime> regDateLocal;
    std::optional<std::int64_t> shiftId;
    Json shiftLocalId;  // null when unset
    std::optional<QString> soureId;
    std::optional<std::int64_t> soureType;
    std::int64_t status = 1;
    std::int64_t subType = 0;
    Json transactionCommissionData;  // left out when null
    Json typeOrder;
    std::optional<QDateTime> updateLocal;
    std::int64_t versionCode = 1;
    Json whowithId;
    std::optional<QString> whowithName;
    std::int64_t withdrawCustomerTreatmentFlg = 0;
    Json withdrawPrepaidCardId;  // left out when null
    // The record id of the one card a refund pays out, so that the server withdraws that card
    // and checks the amount against its own balance; left out when null.
    Json withdrawCustomerTreatmentCardId;
    std::optional<QString> transactionReferIds;
    std::optional<QString> debtType;
};
