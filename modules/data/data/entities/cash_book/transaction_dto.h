#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/cash_book/receipts_filter_state.h"

struct TransactionResponse;
struct GetTransactionsResponse;

// The images attached to a voucher.
struct Attachments {
    QStringList imageUrls;
    bool operator==(const Attachments&) const = default;
};

// One cash-book voucher (receipt, payment, or one side of a transfer between funds) as the
// server keeps it. A date the server sent without a readable value stays absent: a voucher is
// never filed under "now" because its date could not be read.
struct TransactionDto {
    QString id;
    QString code;
    std::int64_t assetId = 0;
    QString assetName;
    std::optional<QDateTime> receiveDate;
    double total = 0;
    std::int64_t versionCode = 0;
    std::int64_t type = 0;  // 1 receipt, 2 payment
    std::int64_t subType = 0;
    std::int64_t accountId = 0;
    QString accountName;
    std::int64_t shopId = 0;
    std::int64_t status = 0;  // 1 pending, 2 approved
    double preAmount = 0;
    double amount = 0;
    double debtAmount = 0;
    double afterAmount = 0;
    double inputAmount = 0;
    std::int64_t soureType = 0;
    QString soureId;
    std::int64_t whowithId = 0;
    QString whowithName;
    QString note;
    std::optional<QDateTime> regdate;
    std::optional<QDateTime> regdateLocal;
    std::optional<QDateTime> update;
    std::optional<QDateTime> updateLocal;
    std::optional<QDateTime> confirmDate;
    std::int64_t createAccountingFlg = 0;
    std::int64_t whowithType = 0;
    std::int64_t updatedAsset = 0;
    std::int64_t createdShopId = 0;
    std::int64_t isTransfer = 0;
    std::int64_t receiveShopId = 0;
    QString receiveShopName;
    std::int64_t receiveAssetId = 0;
    QString receiveAssetName;
    std::optional<QDateTime> accountingDate;
    std::int64_t confirmAccountId = 0;
    QString confirmAccountName;
    QString ewalletTransactionId;
    QString ewalletRefundId;
    std::int64_t ewalletType = 0;
    std::int64_t invalid = 0;  // 1 cancelled
    std::int64_t categoryId = 0;
    QString categoryName;
    std::int64_t readOnly = 0;
    bool editable = true;
    Attachments attachments;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
    std::optional<QString> orderCode;
    std::optional<QString> transactionReferIds;

    // The receiving voucher of a transfer between funds.
    bool isReceiver() const { return isTransfer == 1 && !soureId.isEmpty(); }
    TransactionDto copyWith(bool newEditable) const;

    // Throws ModelParseError when a required key ("id", "code", "version_code", "type",
    // "sub_type", "status", "regdate", "regdate_local") is missing or unreadable.
    static TransactionDto fromJson(const Json& json);
    static TransactionDto fromResponse(const TransactionResponse& response);
    // The shaded placeholder of a loading list.
    static TransactionDto fake();

    bool operator==(const TransactionDto&) const = default;
};

// The period's figures and the page's vouchers.
struct SubDataDto {
    double preAmount = 0;
    double totalExp = 0;
    double totalRev = 0;
    double totalExpCancel = 0;
    double totalRevCancel = 0;
    double totalTransfer = 0;
    double totalTran = 0;
    QList<TransactionDto> transactions;
    // Vouchers of the page the answer held but that could not be read; they are left out.
    int unreadableItems = 0;
    bool operator==(const SubDataDto&) const = default;
};

// One page of vouchers.
struct GetTransactionDto {
    std::int64_t currentPage = 0;
    SubDataDto subData;

    // Throws ModelParseError without a usable "sub_data" (with its "transaction_amount").
    static GetTransactionDto fromJson(const Json& json);
    static GetTransactionDto fromResponse(const GetTransactionsResponse& response);
    bool operator==(const GetTransactionDto&) const = default;
};

// The recipient groups, one super-group per key of the answer, addressed by position.
struct SuperGroup {
    QList<Group> groups;
    bool operator==(const SuperGroup&) const = default;
};

struct ThreeGroupsDto {
    QList<SuperGroup> superGroups;

    // Throws ModelParseError when the data is no object or one of its values no list.
    static ThreeGroupsDto fromJson(const Json& json);
    bool operator==(const ThreeGroupsDto&) const = default;
};

Q_DECLARE_METATYPE(TransactionDto)

// A category from the server: throws ModelParseError without "id", "name" or "type".
TransactionCategoryDto transactionCategoryFromJson(const Json& json);
