#include "data/cash_book/transaction_repository.h"

#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "common/utils/parse_utils.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/error_handler.h"
#include "network/models/model_parse_error.h"
#include "network/rest_api_client.h"

namespace {

RestApiClient& cashBookClient(const std::function<RestApiClient&()>& source) {
    return source ? source() : RestApiClient::instance();
}

Json cashBookShop(std::optional<std::int64_t> shopId) { return shopId ? Json(*shopId) : cashBookStoredShopId(); }

Json cashBookIdBody(const QString& id, std::optional<std::int64_t> shopId) {
    Json body = Json::object();
    body["id"] = id.toStdString();
    body["shop_id"] = cashBookShop(shopId);
    return body;
}

}  // namespace

Json cashBookStoredShopId() {
    const Json params = RequestPayloadExtensions::withGeneralParams(Json::object());
    return params.contains("shop_id") ? params["shop_id"] : Json();
}

// --- remote ---

TransactionRemoteImpl::TransactionRemoteImpl(ClientSource client) : client_(std::move(client)) {}

QCoro::Task<Json> TransactionRemoteImpl::post(QString path, Json body) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.requestBody = RequestBody(std::move(body));
    const ApiResponse answer = co_await cashBookClient(client_).invoke(path, RequestType::post, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> TransactionRemoteImpl::getTransactions(Json body) {
    return post(QStringLiteral("/api/getTransaction"), std::move(body));
}

QCoro::Task<Json> TransactionRemoteImpl::getTransactionDetail(Json body) {
    return post(QStringLiteral("/api/getTransactionDetail"), std::move(body));
}

QCoro::Task<Json> TransactionRemoteImpl::getListTransactionCategory(Json body) {
    return post(QStringLiteral("/api/getListTransactionCategory"), RequestPayloadExtensions::withGeneralBody(body));
}

QCoro::Task<Json> TransactionRemoteImpl::getThreeGroup(Json body) {
    return post(QStringLiteral("/api/getThreeGroup"), std::move(body));
}

QCoro::Task<Json> TransactionRemoteImpl::syncTransaction(Json body) {
    return post(QStringLiteral("/api/syncTransaction"), RequestPayloadExtensions::withGeneralBody(body));
}

QCoro::Task<Json> TransactionRemoteImpl::confirmTransaction(Json body) {
    return post(QStringLiteral("/api/confirmTransaction"), RequestPayloadExtensions::withGeneralBody(body));
}

QCoro::Task<Json> TransactionRemoteImpl::deleteTransaction(Json body) {
    return post(QStringLiteral("/api/deleteTransaction"), std::move(body));
}

// --- repository ---

TransactionRepositoryImpl::TransactionRepositoryImpl(std::shared_ptr<TransactionRemote> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<GetTransactionDto> TransactionRepositoryImpl::getTransactions(const GetTransactionParam& param) {
    const Json data = co_await remote_->getTransactions(param.toMap());
    co_return GetTransactionDto::fromJson(data);
}

QCoro::Task<TransactionDto> TransactionRepositoryImpl::getTransactionDetail(QString id,
                                                                            std::optional<std::int64_t> targetShopId) {
    Json body = Json::object();
    body["id"] = id.toStdString();
    body["target_shop_id"] = targetShopId ? Json(*targetShopId) : Json();
    body["shop_id"] = cashBookStoredShopId();
    const Json data = co_await remote_->getTransactionDetail(std::move(body));
    co_return TransactionDto::fromJson(data);
}

QCoro::Task<QList<TransactionCategoryDto>> TransactionRepositoryImpl::getListTransactionCategory(
    std::optional<std::int64_t> shopId, std::optional<std::int64_t> type) {
    Json body = Json::object();
    body["type"] = type ? Json(*type) : Json();
    body["is_transaction_new"] = 1;
    if (shopId) body["shop_id"] = *shopId;
    const Json data = co_await remote_->getListTransactionCategory(std::move(body));
    QList<TransactionCategoryDto> categories;
    if (!data.is_array()) co_return categories;
    for (const Json& item : data) categories.push_back(transactionCategoryFromJson(item));
    co_return categories;
}

QCoro::Task<ThreeGroupsDto> TransactionRepositoryImpl::getThreeGroups(std::optional<std::int64_t> shopId) {
    Json body = Json::object();
    body["shop_id"] = cashBookShop(shopId);
    const Json data = co_await remote_->getThreeGroup(std::move(body));
    co_return ThreeGroupsDto::fromJson(data);
}

QCoro::Task<Json> TransactionRepositoryImpl::syncTransaction(const CreateTransactionParam& param) {
    co_return co_await remote_->syncTransaction(param.toMap());
}

QCoro::Task<bool> TransactionRepositoryImpl::confirmTransaction(QString id, std::optional<std::int64_t> shopId) {
    Json body = cashBookIdBody(id, shopId);
    co_await remote_->confirmTransaction(std::move(body));
    co_return true;
}

QCoro::Task<bool> TransactionRepositoryImpl::deleteTransaction(QString id, std::optional<std::int64_t> shopId) {
    Json body = cashBookIdBody(id, shopId);
    co_await remote_->deleteTransaction(std::move(body));
    co_return true;
}

// --- images ---

ImageHandleRemoteImpl::ImageHandleRemoteImpl(ClientSource client) : client_(std::move(client)) {}

QCoro::Task<Json> ImageHandleRemoteImpl::uploadImage(QStringList files, QString context,
                                                     std::optional<std::int64_t> shopId) {
    FormData form;
    form.fields.push_back({QStringLiteral("context"), context});
    for (const QString& path : files) {
        QFile file(path);
        // Every file is read before anything is sent: a half-made upload would store some
        // pictures the voucher never links to.
        if (!file.open(QIODevice::ReadOnly)) {
            throw ErrorHandler(Failure{-1, QStringLiteral("The picture cannot be read: ") + QFileInfo(path).fileName(),
                                       true, nullptr});
        }
        form.files.push_back({QStringLiteral("files[]"), QFileInfo(path).fileName(), QString(), file.readAll()});
    }
    const Json shop = cashBookShop(shopId);
    form.fields.push_back({QStringLiteral("shop_id"), shop.is_null() ? QString() : QString::number(shop.get<std::int64_t>())});
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.requestBody = RequestBody(std::move(form));
    const ApiResponse answer = co_await cashBookClient(client_).invoke(QStringLiteral("/api/image-handle/store"),
                                                                       RequestType::post, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> ImageHandleRemoteImpl::deleteImage(QStringList paths, std::optional<std::int64_t> shopId) {
    Json urls = Json::array();
    for (const QString& path : paths) urls.push_back(path.toStdString());
    InvokeArgs args;
    args.apiType = ApiType::system;
    Json query = Json::object();
    query["paths[]"] = urls;
    query["shop_id"] = cashBookShop(shopId);
    args.queryParameters = query;
    const ApiResponse answer = co_await cashBookClient(client_).invoke(QStringLiteral("/api/image-handle/remove"),
                                                                       RequestType::delete_, std::move(args));
    co_return answer.data;
}

ImageHandleRepositoryImpl::ImageHandleRepositoryImpl(std::shared_ptr<ImageHandleRemote> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<QStringList> ImageHandleRepositoryImpl::uploadImages(QStringList files, QString context,
                                                                 std::optional<std::int64_t> shopId) {
    const Json data = co_await remote_->uploadImage(std::move(files), std::move(context), shopId);
    if (!data.is_array()) throw ModelParseError(QStringLiteral("ImageUpload"), QStringLiteral("data"), QStringLiteral("is no list"));
    QStringList urls;
    for (const Json& item : data) urls.push_back(ParseUtils::getString(item).value_or(QString()));
    co_return urls;
}

QCoro::Task<bool> ImageHandleRepositoryImpl::deleteImage(QStringList paths, std::optional<std::int64_t> shopId) {
    co_await remote_->deleteImage(std::move(paths), shopId);
    co_return true;
}

// --- wiring ---

void registerCashBookSources(ServiceLocator& locator) {
    locator.registerLazySingleton<TransactionRemote>(
        []() -> std::shared_ptr<TransactionRemote> { return std::make_shared<TransactionRemoteImpl>(); });
    locator.registerLazySingleton<TransactionRepository>([]() -> std::shared_ptr<TransactionRepository> {
        return std::make_shared<TransactionRepositoryImpl>(ServiceLocator::instance().get<TransactionRemote>());
    });
    locator.registerLazySingleton<ImageHandleRemote>(
        []() -> std::shared_ptr<ImageHandleRemote> { return std::make_shared<ImageHandleRemoteImpl>(); });
    locator.registerLazySingleton<ImageHandleRepository>([]() -> std::shared_ptr<ImageHandleRepository> {
        return std::make_shared<ImageHandleRepositoryImpl>(ServiceLocator::instance().get<ImageHandleRemote>());
    });
    locator.registerLazySingleton<AccountingBookRemote>(
        []() -> std::shared_ptr<AccountingBookRemote> { return std::make_shared<AccountingBookRemoteImpl>(); });
    locator.registerLazySingleton<AccountingBookRepository>([]() -> std::shared_ptr<AccountingBookRepository> {
        return std::make_shared<AccountingBookRepositoryImpl>(ServiceLocator::instance().get<AccountingBookRemote>());
    });
}

void unregisterCashBookSources(ServiceLocator& locator) {
    locator.unregister<AccountingBookRepository>();
    locator.unregister<AccountingBookRemote>();
    locator.unregister<ImageHandleRepository>();
    locator.unregister<ImageHandleRemote>();
    locator.unregister<TransactionRepository>();
    locator.unregister<TransactionRemote>();
}
