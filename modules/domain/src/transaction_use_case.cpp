#include "domain/transaction_use_case.h"

#include <QCoro/QCoroTask>

#include "network/models/model_parse_error.h"

TransactionUseCase::TransactionUseCase(std::shared_ptr<TransactionRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<GetTransactionDto> TransactionUseCase::getTransaction(const GetTransactionParam& param) {
    return repository_->getTransactions(param);
}

QCoro::Task<TransactionDto> TransactionUseCase::getTransactionDetail(QString id,
                                                                    std::optional<std::int64_t> targetShopId) {
    return repository_->getTransactionDetail(std::move(id), targetShopId);
}

QCoro::Task<QList<TransactionCategoryDto>> TransactionUseCase::getTransactionCategories(
    std::optional<BaseParam> param, std::optional<std::int64_t> type) {
    return repository_->getListTransactionCategory(param ? param->shopId : std::nullopt, type);
}

QCoro::Task<ThreeGroupsDto> TransactionUseCase::getThreeGroups(BaseParam param) {
    return repository_->getThreeGroups(param.shopId);
}

QCoro::Task<TransactionDto> TransactionUseCase::createTransaction(CreateTransactionParam param) {
    const Json answer = co_await repository_->syncTransaction(param);
    std::optional<TransactionDto> stored;
    try {
        stored = TransactionDto::fromJson(answer);
    } catch (const std::exception&) {
        // The write went through; only its answer is unusable. Read what the server kept.
    }
    if (stored) co_return *stored;
    co_return co_await repository_->getTransactionDetail(param.id, param.shopId);
}

QCoro::Task<bool> TransactionUseCase::confirmTransaction(QString id, std::optional<std::int64_t> shopId) {
    return repository_->confirmTransaction(std::move(id), shopId);
}

QCoro::Task<bool> TransactionUseCase::deleteTransaction(QString id, std::optional<std::int64_t> shopId) {
    return repository_->deleteTransaction(std::move(id), shopId);
}

ImageHandleUseCase::ImageHandleUseCase(std::shared_ptr<ImageHandleRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<QStringList> ImageHandleUseCase::uploadImages(QStringList files, QString context,
                                                          std::optional<std::int64_t> shopId) {
    return repository_->uploadImages(std::move(files), std::move(context), shopId);
}

QCoro::Task<bool> ImageHandleUseCase::deleteImage(QStringList paths, std::optional<std::int64_t> shopId) {
    if (paths.isEmpty()) co_return true;
    co_return co_await repository_->deleteImage(std::move(paths), shopId);
}
