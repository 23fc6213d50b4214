#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/shop_branch.h"

// The cash book's voucher kinds; the ids are the server's.
enum class TransactionType { receipt, expense, transfer };
template <>
struct EnumTable<TransactionType> {
    static constexpr std::string_view typeName = "TransactionType";
    using T = TransactionType;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::receipt, "receipt", 1},
        EnumIdRow<T>{T::expense, "expense", 2},
        EnumIdRow<T>{T::transfer, "transfer", 3},
    };
};

// Vouchers by their accounting flag.
enum class AccountingOptionFilter { all, accounting, notAccounting };
template <>
struct EnumTable<AccountingOptionFilter> {
    static constexpr std::string_view typeName = "AccountingOptionFilter";
    using T = AccountingOptionFilter;
    static constexpr std::array rows = {
        EnumIdTitleRow<T>{T::all, "all", 0, {"all", "Tất cả"}},
        EnumIdTitleRow<T>{T::accounting, "accounting", 1, {"accounting", "Hạch toán"}},
        EnumIdTitleRow<T>{T::notAccounting, "notAccounting", 2, {"notAccounted", "Không hạch toán"}},
    };
};

// Which date of a voucher a date range applies to.
enum class DateFilterType { accounting, confirm, receive };
template <>
struct EnumTable<DateFilterType> {
    static constexpr std::string_view typeName = "DateFilterType";
    using T = DateFilterType;
    static constexpr std::array rows = {
        EnumIdTitleRow<T>{T::accounting, "accounting", 0, {"accountingDate", "Ngày hạch toán"}},
        EnumIdTitleRow<T>{T::confirm, "confirm", 1, {"confirmDate", "Ngày xác nhận"}},
        EnumIdTitleRow<T>{T::receive, "receive", 2, {"dateExpenseIncome", "Ngày chi/nhận tiền"}},
    };
};

// A cash-book category; filters compare it by its id. `type` is 1 for receipts (income), 2 for
// expenses.
struct TransactionCategoryDto {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> type;
    bool operator==(const TransactionCategoryDto&) const = default;
};

// A group of cash-book recipients.
struct Group {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    bool operator==(const Group&) const = default;
};

// The filter of the cash book's voucher list. Two filters are the same choice when their lists
// hold the same ids, in any order and with repeats, and every other field is equal.
struct FilterState {
    AccountingOptionFilter accountingOptionFilter = AccountingOptionFilter::all;
    QList<TransactionType> selectedTransactionType;
    QList<Asset> selectedAsset;
    QList<TransactionCategoryDto> selectedRevCategories;
    QList<TransactionCategoryDto> selectedExpCategories;
    DateFilterType dateFilterType = DateFilterType::receive;
    std::optional<ShopBranch> createdByBranch;
    std::optional<Group> selectedGroup;
    QString receiverName;
    QString transactionCode;
    std::int64_t status = 0;  // 0 all, 1 pending, 2 confirmed, -9 cancelled

    // Each given value replaces its field; an absent one keeps it (a copy never clears one).
    struct Changes {
        std::optional<AccountingOptionFilter> accountingOptionFilter;
        std::optional<QList<TransactionType>> selectedTransactionType;
        std::optional<QList<Asset>> selectedAsset;
        std::optional<QList<TransactionCategoryDto>> selectedRevCategories;
        std::optional<QList<TransactionCategoryDto>> selectedExpCategories;
        std::optional<DateFilterType> dateFilterType;
        std::optional<ShopBranch> createdByBranch;
        std::optional<Group> selectedGroup;
        std::optional<QString> receiverName;
        std::optional<QString> transactionCode;
        std::optional<std::int64_t> status;
    };
    FilterState copyWith(const Changes& changes) const;

    friend bool operator==(const FilterState& a, const FilterState& b);
};

// The daily report's receipts-and-payments filter, handed to its list when confirmed.
struct Filter {
    QList<TransactionType> selectedTransactionType;
    QList<TransactionCategoryDto> selectedCategories;
};
