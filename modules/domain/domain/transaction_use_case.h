#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

#include "data/cash_book/transaction_repository.h"

namespace QCoro {
template <typename T>
class Task;
}

// The cash book's vouchers on the server: the list with its period totals, one voucher, the
// categories and recipient groups, and the writes. Failures reach the caller as the client's
// ErrorHandler, unreadable answers as ModelParseError.
class TransactionUseCase {
public:
    explicit TransactionUseCase(std::shared_ptr<TransactionRepository> repository);

    // A GetCommissionTransactionParam is sent as its own short body.
    QCoro::Task<GetTransactionDto> getTransaction(const GetTransactionParam& param);
    QCoro::Task<TransactionDto> getTransactionDetail(QString id, std::optional<std::int64_t> targetShopId);
    // "shop_id" only when the param carries one; "type" null for every kind.
    QCoro::Task<QList<TransactionCategoryDto>> getTransactionCategories(
        std::optional<BaseParam> param = std::nullopt, std::optional<std::int64_t> type = std::nullopt);
    QCoro::Task<ThreeGroupsDto> getThreeGroups(BaseParam param);

    // Creates or updates the voucher of `param.id`. The server stores one voucher per id, so
    // the caller retries a failed write with the same param. When the server accepted the
    // write but its answer does not read, the stored voucher is read back by that id instead of
    // reporting a failure that would invite a second voucher.
    QCoro::Task<TransactionDto> createTransaction(CreateTransactionParam param);
    QCoro::Task<bool> confirmTransaction(QString id, std::optional<std::int64_t> shopId);
    QCoro::Task<bool> deleteTransaction(QString id, std::optional<std::int64_t> shopId);

private:
    std::shared_ptr<TransactionRepository> repository_;
};

// The stored pictures of vouchers ("transaction"), shift reports ("shift") and products
// ("product").
class ImageHandleUseCase {
public:
    explicit ImageHandleUseCase(std::shared_ptr<ImageHandleRepository> repository);
    QCoro::Task<QStringList> uploadImages(QStringList files, QString context,
                                          std::optional<std::int64_t> shopId = std::nullopt);
    // Removes stored pictures: callers name only the URLs of the record they remove.
    QCoro::Task<bool> deleteImage(QStringList paths, std::optional<std::int64_t> shopId);

private:
    std::shared_ptr<ImageHandleRepository> repository_;
};

// Registered with the other services; no operation yet.
class AccountingBookUseCase {
public:
    explicit AccountingBookUseCase(std::shared_ptr<AccountingBookRepository> repository)
        : repository_(std::move(repository)) {}

private:
    std::shared_ptr<AccountingBookRepository> repository_;
};
