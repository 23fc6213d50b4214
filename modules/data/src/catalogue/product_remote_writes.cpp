// The product calls of the cloud service beyond the catalogue download: server-side reads,
// product master writes and toppings.
#include "data/catalogue/product_remote.h"

#include "common/utils/parse_utils.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

const QString kProductMastersPath = QStringLiteral("/api/v2/product-masters");


QCoro::Task<ApiResponse> productCall(RestApiClient& client, RequestType type, QString path,
                                     RequestBody body, Json query) {
    InvokeArgs args;
    args.requestBody = std::move(body);
    if (!query.is_null()) args.queryParameters = std::move(query);
    co_return co_await client.invoke(std::move(path), type, std::move(args));
}

QString productMasterPath(std::int64_t masterId, const QString& tail = QString()) {
    return kProductMastersPath + QLatin1Char('/') + QString::number(masterId) + tail;
}

}  // namespace

#define PRODUCT_CLIENT (client_ ? client_() : RestApiClient::instance())

QCoro::Task<ApiResponse> ProductRemoteImpl::getListProduct(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post, QStringLiteral("/api/getListProduct"),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::getProductDetailByProductId(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       QStringLiteral("/api/getProductDetailByProductId"),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::getListTopup() {
    return productCall(PRODUCT_CLIENT, RequestType::get, QStringLiteral("/api/getListTopup"),
                       RequestBody(), RequestPayloadExtensions::withGeneralParams(Json::object()));
}

QCoro::Task<ApiResponse> ProductRemoteImpl::getGiftExchangeList(Json map) {
    QString path = QStringLiteral("/api/exchange-gifts");
    std::optional<std::int64_t> exchangeId;
    if (map.is_object() && map.contains("exchange_id")) {
        exchangeId = ParseUtils::getInt(map["exchange_id"]);
        map.erase("exchange_id");
    }
    if (exchangeId) path += QLatin1Char('/') + QString::number(*exchangeId);
    return productCall(PRODUCT_CLIENT, RequestType::get, std::move(path), RequestBody(),
                       RequestPayloadExtensions::withGeneralParams(map));
}

QCoro::Task<ApiResponse> ProductRemoteImpl::getProductMasterByIdV2(std::int64_t id, Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::get, productMasterPath(id), RequestBody(),
                       RequestPayloadExtensions::withGeneralParams(map));
}

QCoro::Task<ApiResponse> ProductRemoteImpl::getProductMastersV2(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::get, kProductMastersPath, RequestBody(),
                       RequestPayloadExtensions::withGeneralParams(map));
}

QCoro::Task<ApiResponse> ProductRemoteImpl::createProductMasterV2(FormMap form) {
    form.map = RequestPayloadExtensions::withGeneralBody(form.map);
    return productCall(PRODUCT_CLIENT, RequestType::post, kProductMastersPath,
                       RequestBody(encodeForm(form, FormListStyle::emptyBrackets)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProductMasterImagesV2(std::int64_t masterId,
                                                                        FormMap form) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       productMasterPath(masterId, QStringLiteral("/products/images")),
                       RequestBody(encodeForm(form, FormListStyle::bareNames)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProductMasterV2(std::int64_t masterId, Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::patch, productMasterPath(masterId),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProductMasterBranch(std::int64_t masterId,
                                                                      Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       productMasterPath(masterId, QStringLiteral("/branch")),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProductMasterAvailable(std::int64_t masterId,
                                                                         Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       productMasterPath(masterId, QStringLiteral("/available")),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProductCostPrice(std::int64_t productId,
                                                                   Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       QStringLiteral("/api/products/costprice/") + QString::number(productId),
                       RequestBody(std::move(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProductLastInputPrice(std::int64_t productId,
                                                                        Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       QStringLiteral("/api/products/lastinputprice/") + QString::number(productId),
                       RequestBody(std::move(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::deleteProductV2(std::int64_t masterId,
                                                            std::int64_t productId, Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::delete_,
                       productMasterPath(masterId, QLatin1Char('/') + QString::number(productId)),
                       RequestBody(), RequestPayloadExtensions::withGeneralParams(map));
}

QCoro::Task<ApiResponse> ProductRemoteImpl::deleteProductMasterV2(std::int64_t masterId, Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::delete_, productMasterPath(masterId),
                       RequestBody(), RequestPayloadExtensions::withGeneralParams(map));
}

QCoro::Task<ApiResponse> ProductRemoteImpl::reorderProduct(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post, QStringLiteral("/api/products/order-index"),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProductV2(std::int64_t masterId,
                                                            std::int64_t productId, Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       productMasterPath(masterId, QLatin1Char('/') + QString::number(productId)),
                       RequestBody(std::move(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::newProduct(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post, QStringLiteral("/api/newProduct"),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::updateProduct(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post, QStringLiteral("/api/updateProduct"),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::checkExistsProductCode(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       QStringLiteral("/api/checkExistsProductCode"),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

QCoro::Task<ApiResponse> ProductRemoteImpl::createOrUpdateOptionToppingGroup(Json map) {
    return productCall(PRODUCT_CLIENT, RequestType::post,
                       QStringLiteral("/api/createOrUpdateOptionToppingGroup"),
                       RequestBody(RequestPayloadExtensions::withGeneralBody(map)), Json());
}

#undef PRODUCT_CLIENT
