#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/json.h"
#include "network/form_encoding.h"

struct ApiResponse;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The query of "/api/v2/products". Every field but `limit` may be absent; absent ones are not
// sent.
struct GetProductsV2Param {
    std::optional<std::vector<std::int64_t>> productType;  // sent joined by ","
    std::optional<std::int64_t> withOptions;
    std::optional<std::int64_t> resellerFlg;
    std::optional<std::int64_t> offset;
    std::int64_t limit = 500;
    std::optional<QString> sort;
    std::optional<std::int64_t> topupFlg;
    std::optional<std::int64_t> cardType;

    // In this order: "product_type", "with_options", "reseller_flg", "offset", "limit", "sort",
    // "topup_flg", "card_type", then "setting_tax_option" asking for each product's tax objects.
    Json toMap() const;
};

// The product reads of the cloud service. Each query goes out with the current shop's
// "shop_id" first.
class ProductRemote {
public:
    virtual ~ProductRemote() = default;
    // GET "/api/v2/products".
    virtual QCoro::Task<ApiResponse> getProductsV2(Json map) = 0;
    // GET "/api/v2/products/quantity-in-stock".
    virtual QCoro::Task<ApiResponse> getProductQuantityInStock(Json map) = 0;
    // GET "/api/ai-solutions/upsell-products" on the second system family.
    virtual QCoro::Task<ApiResponse> getUpsellProducts(Json map) = 0;

    // --- reads that store nothing ---
    // POST "/api/getListProduct" and "/api/getProductDetailByProductId" under the general body.
    virtual QCoro::Task<ApiResponse> getListProduct(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getProductDetailByProductId(Json map) = 0;
    // GET "/api/getListTopup" with "shop_id" only.
    virtual QCoro::Task<ApiResponse> getListTopup() = 0;
    // GET "/api/exchange-gifts" (then "/" and the map's "exchange_id" when it has one) with the
    // rest of the map under the general query.
    virtual QCoro::Task<ApiResponse> getGiftExchangeList(Json map) = 0;
    // GET "/api/v2/product-masters/<id>" and "/api/v2/product-masters" under the general query.
    virtual QCoro::Task<ApiResponse> getProductMasterByIdV2(std::int64_t id, Json map) = 0;
    virtual QCoro::Task<ApiResponse> getProductMastersV2(Json map) = 0;

    // --- product master writes ---
    // POST "/api/v2/product-masters": a multipart form of the general body with the map over it
    // (plain list elements under name[]).
    virtual QCoro::Task<ApiResponse> createProductMasterV2(FormMap form) = 0;
    // POST ".../<id>/products/images": a multipart form of the map alone (bare list names).
    virtual QCoro::Task<ApiResponse> updateProductMasterImagesV2(std::int64_t masterId,
                                                                 FormMap form) = 0;
    // PATCH ".../<id>", POST ".../<id>/branch" and ".../<id>/available" under the general body.
    virtual QCoro::Task<ApiResponse> updateProductMasterV2(std::int64_t masterId, Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateProductMasterBranch(std::int64_t masterId, Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateProductMasterAvailable(std::int64_t masterId,
                                                                  Json map) = 0;
    // POST "/api/products/costprice/<id>" and "/api/products/lastinputprice/<id>", the map alone.
    virtual QCoro::Task<ApiResponse> updateProductCostPrice(std::int64_t productId, Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateProductLastInputPrice(std::int64_t productId,
                                                                 Json map) = 0;
    // DELETE ".../<master>/<product>" and ".../<master>" under the general query.
    virtual QCoro::Task<ApiResponse> deleteProductV2(std::int64_t masterId, std::int64_t productId,
                                                     Json map) = 0;
    virtual QCoro::Task<ApiResponse> deleteProductMasterV2(std::int64_t masterId, Json map) = 0;
    // POST "/api/products/order-index" under the general body.
    virtual QCoro::Task<ApiResponse> reorderProduct(Json map) = 0;
    // POST ".../<master>/<product>", the map alone.
    virtual QCoro::Task<ApiResponse> updateProductV2(std::int64_t masterId, std::int64_t productId,
                                                     Json map) = 0;

    // --- toppings, under the general body ---
    virtual QCoro::Task<ApiResponse> newProduct(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateProduct(Json map) = 0;
    virtual QCoro::Task<ApiResponse> checkExistsProductCode(Json map) = 0;
    virtual QCoro::Task<ApiResponse> createOrUpdateOptionToppingGroup(Json map) = 0;
};

class ProductRemoteImpl : public ProductRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit ProductRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getProductsV2(Json map) override;
    QCoro::Task<ApiResponse> getProductQuantityInStock(Json map) override;
    QCoro::Task<ApiResponse> getUpsellProducts(Json map) override;
    QCoro::Task<ApiResponse> getListProduct(Json map) override;
    QCoro::Task<ApiResponse> getProductDetailByProductId(Json map) override;
    QCoro::Task<ApiResponse> getListTopup() override;
    QCoro::Task<ApiResponse> getGiftExchangeList(Json map) override;
    QCoro::Task<ApiResponse> getProductMasterByIdV2(std::int64_t id, Json map) override;
    QCoro::Task<ApiResponse> getProductMastersV2(Json map) override;
    QCoro::Task<ApiResponse> createProductMasterV2(FormMap form) override;
    QCoro::Task<ApiResponse> updateProductMasterImagesV2(std::int64_t masterId,
                                                         FormMap form) override;
    QCoro::Task<ApiResponse> updateProductMasterV2(std::int64_t masterId, Json map) override;
    QCoro::Task<ApiResponse> updateProductMasterBranch(std::int64_t masterId, Json map) override;
    QCoro::Task<ApiResponse> updateProductMasterAvailable(std::int64_t masterId, Json map) override;
    QCoro::Task<ApiResponse> updateProductCostPrice(std::int64_t productId, Json map) override;
    QCoro::Task<ApiResponse> updateProductLastInputPrice(std::int64_t productId, Json map) override;
    QCoro::Task<ApiResponse> deleteProductV2(std::int64_t masterId, std::int64_t productId,
                                             Json map) override;
    QCoro::Task<ApiResponse> deleteProductMasterV2(std::int64_t masterId, Json map) override;
    QCoro::Task<ApiResponse> reorderProduct(Json map) override;
    QCoro::Task<ApiResponse> updateProductV2(std::int64_t masterId, std::int64_t productId,
                                             Json map) override;
    QCoro::Task<ApiResponse> newProduct(Json map) override;
    QCoro::Task<ApiResponse> updateProduct(Json map) override;
    QCoro::Task<ApiResponse> checkExistsProductCode(Json map) override;
    QCoro::Task<ApiResponse> createOrUpdateOptionToppingGroup(Json map) override;

private:
    ClientSource client_;
};
