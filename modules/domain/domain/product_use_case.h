#pragma once

#include <QString>

#include <stdexcept>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/models/paged_list.h"
#include "domain/catalogue_write_support.h"
#include "network/models/product_stock_response.h"

struct ApiResponse;
struct Category;
struct GiftExchangeDto;
struct LoadProductsParam;
struct OnOffProductParam;
struct ProductMasterDto;
class CheckExistsProductCodeParam;
class GetProductMastersParam;
class GetProductsParam;
class GiftExchangeParam;
class ProductDetailParams;
class ReorderProductParam;
class SaveLinkToppingParam;
class SaveProductParam;
class SaveToppingGroupParam;
class SaveToppingProductParam;
class UpdateMainBranchProductParam;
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

    // --- server reads that store nothing ---
    // A page of the server's product search; data that is neither a list nor a page throws
    // ServerListFormatError.
    QCoro::Task<PagedList<Product>> getProducts(const GetProductsParam& param);
    // None when the answer holds no product.
    QCoro::Task<std::optional<Product>> getProductDetailByProductId(const ProductDetailParams& param);
    QCoro::Task<std::vector<Product>> getListTopup();
    // The gift programmes, the categories of one programme and its gift products; unreadable
    // data gives none (an empty page).
    QCoro::Task<PagedList<GiftExchangeDto>> getGiftExchangeList(const GiftExchangeParam& param);
    QCoro::Task<std::vector<Category>> getGiftExchangeCategorys(const GiftExchangeParam& param);
    QCoro::Task<PagedList<Product>> getGiftExchangeProducts(const GiftExchangeParam& param);
    // Data that is no object throws ServerListFormatError.
    QCoro::Task<ProductMasterDto> getProductMasterById(std::int64_t id,
                                                       std::optional<std::int64_t> shopId);
    QCoro::Task<PagedList<ProductMasterDto>> getProductMasters(const GetProductMastersParam& param);

    // --- server writes ---
    // Each goes to the server first; only when the server accepts it is the product change
    // announced to the shop's other devices and then mirrored into the local catalogue. A
    // failure changes nothing and announces nothing. An accepted write whose answer cannot be
    // read is announced and throws UnreadableWriteAnswer (the catalogue is left as it was).
    // Products rebuilt from master answers keep what those answers do not carry: their stored
    // option groups, display order and favourite flag.
    QCoro::Task<ProductMasterDto> createProductMaster(const SaveProductParam& param);
    // Fails with 400 and S.invalidProduct, sending nothing, without a master id. Changed
    // pictures are uploaded first.
    QCoro::Task<ProductMasterDto> updateProductMaster(const SaveProductParam& param);
    QCoro::Task<ProductMasterDto> turnOnOffProduct(const OnOffProductParam& param);
    // The switches change only their own column of the stored products.
    QCoro::Task<ProductMasterDto> updateProductMasterBranchOnlineSale(const ProductMasterDto& master,
                                                                      bool value);
    QCoro::Task<ProductMasterDto> updateProductMasterAvailable(const ProductMasterDto& master,
                                                               bool value);
    // Cost price, last input price and branch settings together; when any failed, fails with
    // the first failure (in the order they failed) once all three have finished.
    QCoro::Task<void> updateProductOfMainBranch(const UpdateMainBranchProductParam& param);
    // The master without the variant, or none when it had no other.
    QCoro::Task<std::optional<ProductMasterDto>> deleteProductVariant(
        const ProductMasterDto& master, std::int64_t productId, std::optional<std::int64_t> shopId);
    QCoro::Task<void> deleteProductMaster(std::int64_t masterId, std::optional<std::int64_t> shopId);
    QCoro::Task<void> reorderProduct(const ReorderProductParam& param);
    // One variant; fails with 400 and S.invalidProduct without a master or product id, and with
    // 500 and S.productNotExist when the answer holds no master.
    QCoro::Task<Product> updateProduct(const Product& product, std::optional<std::int64_t> shopId);

    // --- toppings ---
    QCoro::Task<Product> createToppingProduct(const SaveToppingProductParam& param);
    // True when the code is taken. An answer that says neither throws UnreadableCodeCheck: a
    // code is never taken as free on an answer nobody could read.
    QCoro::Task<bool> checkExistsProductCode(const CheckExistsProductCodeParam& param);
    QCoro::Task<Product> createLinkTopping(const SaveLinkToppingParam& param);
    QCoro::Task<Product> updateLinkTopping(const SaveLinkToppingParam& param);
    QCoro::Task<Product> createToppingGroup(const SaveToppingGroupParam& param);
    QCoro::Task<Product> updateToppingGroup(const SaveToppingGroupParam& param);

    void setAnnounce(CatalogueAnnounce announce) { announce_ = std::move(announce); }
    void setOwnBranchCheck(OwnBranchCheck check) { ownBranch_ = std::move(check); }

private:
    // Stores a master answer's products, keeping what the answer does not carry.
    void storeMasterProducts(std::vector<Product> products);
    // Stores the products with one switched column.
    void storeSwitched(const std::vector<Product>& products, void (*apply)(Product&, std::int64_t),
                       std::int64_t value);
    // Announces the accepted write, then stores and returns its master answer.
    ProductMasterDto acceptedMasterAnswer(const Json& data, const char* what);
    QCoro::Task<Product> toppingAnswer(QCoro::Task<ApiResponse> call);
    QCoro::Task<void> downloadProducts();
    QCoro::Task<void> downloadStocks();
    QCoro::Task<void> downloadSuggestions(int limit, std::optional<QString> modelType);

    std::shared_ptr<ProductRepository> repository_;
    Clock* clock_;
    DefaultProductSources defaultProductSources_;
    std::unique_ptr<SingleFlight> productsFlight_;
    std::unique_ptr<SingleFlight> stocksFlight_;
    std::unique_ptr<SingleFlight> suggestionsFlight_;
    CatalogueAnnounce announce_ = standardCatalogueAnnounce();
    OwnBranchCheck ownBranch_ = standardOwnBranchCheck();
};

// A product code check whose answer says neither taken nor free.
class UnreadableCodeCheck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
