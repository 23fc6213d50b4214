#include "data/catalogue/product_repository.h"

#include "data/catalogue/product_local.h"
#include "data/catalogue/product_remote.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString kProductRemoteListPath = QStringLiteral("/api/v2/products");
const QString kProductRemoteStockPath = QStringLiteral("/api/v2/products/quantity-in-stock");
const QString kProductRemoteUpsellPath = QStringLiteral("/api/ai-solutions/upsell-products");

}  // namespace

Json GetProductsV2Param::toMap() const {
    Json map = Json::object();
    if (productType) {
        QStringList types;
        for (std::int64_t type : *productType) types.push_back(QString::number(type));
        map["product_type"] = types.join(QLatin1Char(',')).toStdString();
    }
    if (withOptions) map["with_options"] = *withOptions;
    if (resellerFlg) map["reseller_flg"] = *resellerFlg;
    if (offset) map["offset"] = *offset;
    map["limit"] = limit;
    if (sort) map["sort"] = sort->toStdString();
    if (topupFlg) map["topup_flg"] = *topupFlg;
    if (cardType) map["card_type"] = *cardType;
    map["setting_tax_option"] = "tax_type,excise_tax";
    return map;
}

ProductRemoteImpl::ProductRemoteImpl(ClientSource client) : client_(std::move(client)) {}

namespace {

QCoro::Task<ApiResponse> productRemoteGet(RestApiClient& client, const QString& path, Json map,
                                          ApiType family) {
    InvokeArgs args;
    args.apiType = family;
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(map);
    co_return co_await client.invoke(path, RequestType::get, std::move(args));
}

}  // namespace

QCoro::Task<ApiResponse> ProductRemoteImpl::getProductsV2(Json map) {
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    return productRemoteGet(client, kProductRemoteListPath, std::move(map), ApiType::system);
}

QCoro::Task<ApiResponse> ProductRemoteImpl::getProductQuantityInStock(Json map) {
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    return productRemoteGet(client, kProductRemoteStockPath, std::move(map), ApiType::system);
}

QCoro::Task<ApiResponse> ProductRemoteImpl::getUpsellProducts(Json map) {
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    return productRemoteGet(client, kProductRemoteUpsellPath, std::move(map), ApiType::systemV2);
}

ProductRepositoryImpl::ProductRepositoryImpl(std::shared_ptr<ProductRemote> remote,
                                             std::shared_ptr<ProductLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<ProductListPage> ProductRepositoryImpl::getProductsV2(Json map) {
    ApiResponse response = co_await remote_->getProductsV2(std::move(map));
    // Made before the co_await: g++ 12 destroys a capturing closure built inside one twice.
    QFuture<ProductListPage> page =
        QtConcurrent::run([data = std::move(response.data)] { return ProductListPage::read(data); });
    ProductListPage read = co_await page;
    co_return read;
}

QCoro::Task<PagedList<ProductStockResponse>> ProductRepositoryImpl::getProductQuantityInStock(
    Json map) {
    ApiResponse response = co_await remote_->getProductQuantityInStock(std::move(map));
    if (!response.data.is_object()) {
        throw ProductAnswerError("The stock answer holds no page");
    }
    co_return PagedList<ProductStockResponse>::fromJson(response.data, &ProductStockResponse::fromJson,
                                                        std::string("list_items"));
}

QCoro::Task<UpsellProductPagedResponse> ProductRepositoryImpl::getUpsellProducts(Json map) {
    ApiResponse response = co_await remote_->getUpsellProducts(std::move(map));
    if (!response.data.is_object()) {
        throw ProductAnswerError("The product suggestion answer holds no page");
    }
    co_return UpsellProductPagedResponse::fromJson(response.data);
}
