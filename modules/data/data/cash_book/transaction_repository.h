#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "data/cash_book/transaction_params.h"
#include "data/entities/cash_book/transaction_dto.h"

class RestApiClient;
class ServiceLocator;

namespace QCoro {
template <typename T>
class Task;
}

// The stored shop id as the general request body carries it; null without one.
Json cashBookStoredShopId();

// The cash book's calls on the system family. Each gives the answer's "data"; transport and
// server failures are thrown as the client's ErrorHandler.
class TransactionRemote {
public:
    virtual ~TransactionRemote() = default;
    virtual QCoro::Task<Json> getTransactions(Json body) = 0;            // "/api/getTransaction"
    virtual QCoro::Task<Json> getTransactionDetail(Json body) = 0;       // "/api/getTransactionDetail"
    virtual QCoro::Task<Json> getListTransactionCategory(Json body) = 0;  // general body added
    virtual QCoro::Task<Json> getThreeGroup(Json body) = 0;               // "/api/getThreeGroup"
    virtual QCoro::Task<Json> syncTransaction(Json body) = 0;             // general body added
    virtual QCoro::Task<Json> confirmTransaction(Json body) = 0;          // general body added
    virtual QCoro::Task<Json> deleteTransaction(Json body) = 0;           // "/api/deleteTransaction"
};

class TransactionRemoteImpl : public TransactionRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit TransactionRemoteImpl(ClientSource client = {});
    QCoro::Task<Json> getTransactions(Json body) override;
    QCoro::Task<Json> getTransactionDetail(Json body) override;
    QCoro::Task<Json> getListTransactionCategory(Json body) override;
    QCoro::Task<Json> getThreeGroup(Json body) override;
    QCoro::Task<Json> syncTransaction(Json body) override;
    QCoro::Task<Json> confirmTransaction(Json body) override;
    QCoro::Task<Json> deleteTransaction(Json body) override;

private:
    QCoro::Task<Json> post(QString path, Json body);
    ClientSource client_;
};

// Builds the requests and reads the answers into the cash book's records; an answer that does
// not read throws ModelParseError.
class TransactionRepository {
public:
    virtual ~TransactionRepository() = default;
    virtual QCoro::Task<GetTransactionDto> getTransactions(const GetTransactionParam& param) = 0;
    virtual QCoro::Task<TransactionDto> getTransactionDetail(QString id, std::optional<std::int64_t> targetShopId) = 0;
    virtual QCoro::Task<QList<TransactionCategoryDto>> getListTransactionCategory(
        std::optional<std::int64_t> shopId, std::optional<std::int64_t> type) = 0;
    virtual QCoro::Task<ThreeGroupsDto> getThreeGroups(std::optional<std::int64_t> shopId) = 0;
    // The server's answer as it came: the use case decides what an unreadable one means.
    virtual QCoro::Task<Json> syncTransaction(const CreateTransactionParam& param) = 0;
    virtual QCoro::Task<bool> confirmTransaction(QString id, std::optional<std::int64_t> shopId) = 0;
    virtual QCoro::Task<bool> deleteTransaction(QString id, std::optional<std::int64_t> shopId) = 0;
};

class TransactionRepositoryImpl : public TransactionRepository {
public:
    explicit TransactionRepositoryImpl(std::shared_ptr<TransactionRemote> remote);
    QCoro::Task<GetTransactionDto> getTransactions(const GetTransactionParam& param) override;
    QCoro::Task<TransactionDto> getTransactionDetail(QString id, std::optional<std::int64_t> targetShopId) override;
    QCoro::Task<QList<TransactionCategoryDto>> getListTransactionCategory(
        std::optional<std::int64_t> shopId, std::optional<std::int64_t> type) override;
    QCoro::Task<ThreeGroupsDto> getThreeGroups(std::optional<std::int64_t> shopId) override;
    QCoro::Task<Json> syncTransaction(const CreateTransactionParam& param) override;
    QCoro::Task<bool> confirmTransaction(QString id, std::optional<std::int64_t> shopId) override;
    QCoro::Task<bool> deleteTransaction(QString id, std::optional<std::int64_t> shopId) override;

private:
    std::shared_ptr<TransactionRemote> remote_;
};

// The stored pictures of vouchers, shift reports and products ("/api/image-handle/...").
class ImageHandleRemote {
public:
    virtual ~ImageHandleRemote() = default;
    // Multipart: "context", one "files[]" part per file, "shop_id". Throws ErrorHandler when a
    // file cannot be read (nothing is sent then).
    virtual QCoro::Task<Json> uploadImage(QStringList files, QString context, std::optional<std::int64_t> shopId) = 0;
    // DELETE with the query "paths[]" and "shop_id".
    virtual QCoro::Task<Json> deleteImage(QStringList paths, std::optional<std::int64_t> shopId) = 0;
};

class ImageHandleRemoteImpl : public ImageHandleRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit ImageHandleRemoteImpl(ClientSource client = {});
    QCoro::Task<Json> uploadImage(QStringList files, QString context, std::optional<std::int64_t> shopId) override;
    QCoro::Task<Json> deleteImage(QStringList paths, std::optional<std::int64_t> shopId) override;

private:
    ClientSource client_;
};

class ImageHandleRepository {
public:
    virtual ~ImageHandleRepository() = default;
    // The stored images' URLs in the server's order; ModelParseError when the data is no list.
    virtual QCoro::Task<QStringList> uploadImages(QStringList files, QString context,
                                                  std::optional<std::int64_t> shopId) = 0;
    virtual QCoro::Task<bool> deleteImage(QStringList paths, std::optional<std::int64_t> shopId) = 0;
};

class ImageHandleRepositoryImpl : public ImageHandleRepository {
public:
    explicit ImageHandleRepositoryImpl(std::shared_ptr<ImageHandleRemote> remote);
    QCoro::Task<QStringList> uploadImages(QStringList files, QString context,
                                          std::optional<std::int64_t> shopId) override;
    QCoro::Task<bool> deleteImage(QStringList paths, std::optional<std::int64_t> shopId) override;

private:
    std::shared_ptr<ImageHandleRemote> remote_;
};

// The accounting book: registered with the other services; it offers no operation yet.
class AccountingBookRemote {
public:
    virtual ~AccountingBookRemote() = default;
};
class AccountingBookRemoteImpl : public AccountingBookRemote {};
class AccountingBookRepository {
public:
    virtual ~AccountingBookRepository() = default;
};
class AccountingBookRepositoryImpl : public AccountingBookRepository {
public:
    explicit AccountingBookRepositoryImpl(std::shared_ptr<AccountingBookRemote> remote)
        : remote_(std::move(remote)) {}

private:
    std::shared_ptr<AccountingBookRemote> remote_;
};

// The cash-book, image and accounting-book sources and repositories, as lazy singletons.
void registerCashBookSources(ServiceLocator& locator);
void unregisterCashBookSources(ServiceLocator& locator);
