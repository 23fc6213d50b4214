#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "network/models/product_stock_response.h"

struct LoadProductsParam;
struct GetProductsV2Param;
struct Product;
struct ProductSuggestion;
struct OrderItemSpec;
struct ShopOptions;
class Clock;
class ProductRepository;
class SingleFlight;

namespace QCoro {
template <typename T>
class Task;
}

// One page of "/api/v2/products" with its products mapped.
struct ProductPageV2 {
    std::vector<Product> items;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t totalItems = 0;
};

// The catalogue's products, their stock and their suggestions: the local reads of the order
// screens and the downloads that keep them current. Each download fetches everything first and
// replaces its rows only then, in one transaction on a worker connection, so a failure keeps
// what is stored and the UI thread is never held up by the write; large pages are read and
// mapped on worker threads. Each kind of download runs once at a time (SingleFlight): a trigger
// during a run gives one more run, not many.
class ProductUseCase {
public:
    // `clock`: the pause between stock and suggestion pages; the process's clock when null.
    explicit ProductUseCase(std::shared_ptr<ProductRepository> repository, Clock* clock = nullptr);
    ~ProductUseCase();

    // --- local reads ---
    std::vector<Product> loadProducts(const LoadProductsParam& param);
    std::int64_t countProducts(const LoadProductsParam& param);
    std::optional<Product> loadProduct(std::int64_t productId);
    std::optional<Product> loadProductByBarcode(const QString& barcode);
    std::vector<ProductSuggestion> loadProductSuggestions(std::int64_t sourceProductId,
                                                          const QString& type);

    // Where the automatic products of a new order are read: the stored shop options and this
    // device's own list (the preference "productsDeviceOptions").
    struct DefaultProductSources {
        std::function<ShopOptions()> shopOptions;
        std::function<std::optional<QString>()> deviceProducts;
    };
    void setDefaultProductSources(DefaultProductSources sources);

    // The products every new order receives, each with how it is to be added: the entries of
    // `prepared` when given and not empty, else those of the menus of the shop's or this device's
    // list (by the shop's `AutoAddProduct` mode) that apply at this local time, menu after menu.
    // Each entry names the stored product; an entry whose product is no longer sold here (removed
    // from the catalogue, or a top-up card) is left out rather than sold from a placeholder.
    std::vector<std::pair<Product, OrderItemSpec>> loadDefaultProducts(
        const std::optional<QString>& prepared = std::nullopt);

    // --- downloads ---
    // Every product of the shop, page by page, then the stored catalogue replaced. Fails (and
    // keeps the catalogue) on a failed page, an unreadable page or a download that ends short
    // of the total the server announced.
    QCoro::Task<void> syncProducts();
    // The product and the stock downloads together; completes when both have, failing with the
    // product download's failure first, else the stock download's.
    QCoro::Task<void> syncProductsAndStock();
    // One page of the server's products, mapped; the store is not touched.
    QCoro::Task<ProductPageV2> getProductsV2(const GetProductsV2Param& param);
    // Every stock line of the shop in the server's order, pausing 350 ms between pages (the
    // client refuses a next page asked for sooner). Fails on a failed page, an answer without a
    // page, or a page without lines before the last page.
    QCoro::Task<std::vector<ProductStockResponse>> getProductStocks();
    // The stock lines as the stock box's rows (lines without a product are skipped), replacing
    // every stored row.
    QCoro::Task<void> syncProductStocks();
    // The suggestions, page by page (`limit` clamped to 1..100, a pause of 350 ms between
    // pages), then the stored suggestions of `modelType` (or, when null, of every type
    // downloaded) replaced by the downloaded ones.
    QCoro::Task<void> syncUpsellProducts(int limit = 100,
                                         std::optional<QString> modelType =
                                             QStringLiteral("upsell_topping"));

private:
    QCoro::Task<void> downloadProducts();
    QCoro::Task<void> downloadStocks();
    QCoro::Task<void> downloadSuggestions(int limit, std::optional<QString> modelType);

    std::shared_ptr<ProductRepository> repository_;
    Clock* clock_;
    DefaultProductSources defaultProductSources_;
    std::unique_ptr<SingleFlight> productsFlight_;
    std::unique_ptr<SingleFlight> stocksFlight_;
    std::unique_ptr<SingleFlight> suggestionsFlight_;
};
