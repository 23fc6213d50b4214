#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/json.h"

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
};

class ProductRemoteImpl : public ProductRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit ProductRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getProductsV2(Json map) override;
    QCoro::Task<ApiResponse> getProductQuantityInStock(Json map) override;
    QCoro::Task<ApiResponse> getUpsellProducts(Json map) override;

private:
    ClientSource client_;
};
