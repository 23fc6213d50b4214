#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/transaction_response.h"

// Voucher counters by state.
struct TransactionAmount {
    std::int64_t all = 0;
    std::int64_t waitForConfirmation = 0;
    std::int64_t confirmed = 0;
    std::int64_t canceled = 0;

    static TransactionAmount fromJson(const Json& json);

    bool operator==(const TransactionAmount&) const = default;
};

// The period's totals and the page's vouchers. Reading fails (ModelParseError) without a non-empty
// "transaction_amount". A voucher that cannot be read is left out of listItem and counted in
// unreadableItems, so that the page keeps the others and the screen can tell that the list is
// short.
struct SubData {
    double preAmount = 0.0;
    double totalExp = 0.0;
    double totalRev = 0.0;
    double totalExpCancel = 0.0;
    double totalRevCancel = 0.0;
    double totalTransfer = 0.0;
    double totalTran = 0.0;
    TransactionAmount transactionAmount;
    QList<TransactionResponse> listItem;  // "list_item"
    int unreadableItems = 0;

    static SubData fromJson(const Json& json);

    bool operator==(const SubData&) const = default;
};

// One page of the cash book. Reading fails (ModelParseError) without a usable "sub_data".
struct GetTransactionsResponse {
    std::int64_t totalItem = 0;
    std::int64_t totalPage = 0;
    std::int64_t itemPerPage = 0;
    std::int64_t currentPage = 0;
    SubData subData;

    static GetTransactionsResponse fromJson(const Json& json);

    bool operator==(const GetTransactionsResponse&) const = default;
};
