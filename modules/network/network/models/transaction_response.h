#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The images attached to a voucher: "image_urls" of its "attachments" object.
struct AttachmentsResponse {
    QList<QString> imageUrls;

    static AttachmentsResponse fromJson(const Json& json);

    bool operator==(const AttachmentsResponse&) const = default;
};

// One receipt, payment or transfer voucher. Reading fails (ModelParseError) without "id",
// "version_code", "code", "type", "sub_type", "status", "regdate" or "regdate_local". "soure_type"
// and "soure_id" are spelt so on the wire.
struct TransactionResponse {
    QString id;
    std::int64_t versionCode{};
    QString code;
    std::int64_t type{};
    std::int64_t subType{};
    std::optional<std::int64_t> accountId;
    std::optional<QString> accountName;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> assetId;  // the money fund
    std::optional<QString> assetName;
    std::int64_t status{};
    std::optional<double> preAmount;
    std::optional<double> amount;
    std::optional<double> debtAmount;
    std::optional<double> afterAmount;
    std::optional<double> inputAmount;
    std::optional<double> total;
    std::optional<std::int64_t> soureType;
    std::optional<QString> soureId;
    std::optional<std::int64_t> whowithId;  // the counterpart
    std::optional<QString> whowithName;
    std::optional<std::int64_t> category;
    std::optional<QString> note;
    QString regdate;
    QString regdateLocal;
    std::optional<QString> update;
    std::optional<QString> updateLocal;
    std::optional<QString> receiveDate;
    std::optional<QString> confirmDate;
    std::optional<std::int64_t> createAccountingFlg;
    std::optional<std::int64_t> whowithType;
    std::optional<std::int64_t> updatedAsset;
    std::optional<std::int64_t> createdShopId;
    std::optional<std::int64_t> isTransfer;
    std::optional<std::int64_t> receiveShopId;
    std::optional<QString> receiveShopName;
    std::optional<std::int64_t> receiveAssetId;
    std::optional<QString> receiveAssetName;
    std::optional<QString> accountingDate;
    std::optional<std::int64_t> confirmAccountId;
    std::optional<QString> confirmAccountName;
    std::optional<QString> ewalletTransactionId;
    std::optional<QString> ewalletRefundId;
    std::optional<std::int64_t> ewalletType;
    std::optional<std::int64_t> invalid;
    std::optional<std::int64_t> categoryId;
    std::optional<QString> categoryName;
    std::optional<std::int64_t> readOnly;
    std::optional<bool> editable;
    AttachmentsResponse attachments;  // always present
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
    std::optional<QString> orderCode;
    std::optional<QString> transactionReferIds;

    static TransactionResponse fromJson(const Json& json);

    bool operator==(const TransactionResponse&) const = default;
};
