#include "domain/product_use_case.h"

#include "common/clock.h"
#include "common/enums/small_enums.h"
#include "data/catalogue/default_product_menus.h"
#include "data/catalogue/load_products_param.h"
#include "data/catalogue/product_list_download.h"
#include "data/catalogue/product_local.h"
#include "data/catalogue/product_mapper.h"
#include "data/catalogue/product_remote.h"
#include "data/catalogue/product_repository.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_stock.h"
#include "data/entities/catalogue/product_suggestion.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/shop/shop_options.h"
#include "domain/order_engine/order_item_setup.h"
#include "domain/single_flight.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

namespace {

constexpr int kProductUseCaseStockPageSize = 500;
// The client refuses a further page asked for sooner than 300 ms after the one before (its guard
// against a list loading more twice); downloads that page through a list pause longer than that.
constexpr std::chrono::milliseconds kProductUseCasePagePause{350};

// Mapping a whole catalogue takes long enough to be seen on the UI thread.
QCoro::Task<std::vector<Product>> productUseCaseMapOnWorker(std::vector<Json> items) {
    // Made before the co_await: g++ 12 destroys a capturing closure built inside one twice.
    QFuture<std::vector<Product>> products = QtConcurrent::run(
        [items = std::move(items)] { return ProductMapper().mapToListEntity(items); });
    co_return co_await products;
}

}  // namespace

ProductUseCase::ProductUseCase(std::shared_ptr<ProductRepository> repository, Clock* clock)
    : repository_(std::move(repository)),
      clock_(clock),
      productsFlight_(std::make_unique<SingleFlight>()),
      stocksFlight_(std::make_unique<SingleFlight>()),
      suggestionsFlight_(std::make_unique<SingleFlight>()) {}

ProductUseCase::~ProductUseCase() = default;

std::vector<Product> ProductUseCase::loadProducts(const LoadProductsParam& param) {
    return repository_->local()->loadProducts(param.getCondition(), param.getUnitCondition(),
                                              param.sort, param.limit, param.offset);
}

void ProductUseCase::setDefaultProductSources(DefaultProductSources sources) {
    defaultProductSources_ = std::move(sources);
}

std::vector<std::pair<Product, OrderItemSpec>> ProductUseCase::loadDefaultProducts(
    const std::optional<QString>& prepared) {
    std::vector<std::pair<Product, OrderItemSpec>> pairs;
    if (prepared && !prepared->isEmpty()) {
        pairs = OrderItemSpec::fromShopOptionValue(*prepared);
    } else {
        const ShopOptions options =
            defaultProductSources_.shopOptions ? defaultProductSources_.shopOptions() : ShopOptions{};
        std::optional<QString> text;
        switch (autoAddProductFromId(options.enableCurrentDevice)) {
            case AutoAddProduct::noApply:
                break;
            case AutoAddProduct::thisDevice:
                if (defaultProductSources_.deviceProducts) text = defaultProductSources_.deviceProducts();
                break;
            case AutoAddProduct::allShop:
                text = options.defaultProduct;
                break;
        }
        if (!text || text->isEmpty()) return {};
        if (!text->contains(QLatin1String("new_format"))) {
            // The old single-menu form applies on every day, all day.
            pairs = OrderItemSpec::fromOldShopOptionValue(Json(text->toStdString()));
        } else {
            const QDateTime now = (clock_ ? *clock_ : Clock::instance()).now().toLocalTime();
            Json entries = Json::array();
            for (Json& entry :
                 default_product_menus::entriesAt(MenuDto::listFromStoredText(*text), now)) {
                entries.push_back(std::move(entry));
            }
            pairs = OrderItemSpec::fromShopOptionJson(entries);
        }
    }
    if (pairs.empty()) return {};

    LoadProductsParam param;
    param.productIds.emplace();
    for (const auto& [product, itemSetup] : pairs) {
        if (product.productId) param.productIds->push_back(*product.productId);
    }
    const std::vector<Product> stored = loadProducts(param);
    std::vector<std::pair<Product, OrderItemSpec>> out;
    out.reserve(pairs.size());
    for (auto& [product, itemSetup] : pairs) {
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const Product& p) {
            return product.productId && p.productId == product.productId;
        });
        if (found == stored.end()) continue;
        out.emplace_back(*found, std::move(itemSetup));
    }
    return out;
}

std::int64_t ProductUseCase::countProducts(const LoadProductsParam& param) {
    return repository_->local()->countProducts(param.getCondition(), param.getUnitCondition());
}

std::optional<Product> ProductUseCase::loadProduct(std::int64_t productId) {
    return repository_->local()->loadProduct(productId);
}

std::optional<Product> ProductUseCase::loadProductByBarcode(const QString& barcode) {
    return repository_->local()->loadProductByBarcode(barcode);
}

std::vector<ProductSuggestion> ProductUseCase::loadProductSuggestions(std::int64_t sourceProductId,
                                                                      const QString& type) {
    return repository_->local()->loadProductSuggestions(sourceProductId, type);
}

QCoro::Task<void> ProductUseCase::syncProducts() {
    co_await productsFlight_->run([this] { return downloadProducts(); });
}

QCoro::Task<void> ProductUseCase::downloadProducts() {
    ProductListDownload download;
    while (!download.isComplete()) {
        GetProductsV2Param param;
        param.withOptions = 1;
        param.offset = download.nextOffset();
        param.limit = ProductListDownload::kPageSize;
        // Named, not a temporary of the co_await: g++ 12 destroys such an aggregate twice.
        ProductListPage page = co_await repository_->getProductsV2(param.toMap());
        download.add(std::move(page));
    }
    std::vector<Product> products = co_await productUseCaseMapOnWorker(download.takeItems());
    co_await repository_->local()->replaceProductsInBackground(std::move(products));
}

namespace {

struct ProductUseCaseOutcome {
    std::exception_ptr error;
};

QCoro::Task<ProductUseCaseOutcome> productUseCaseOutcome(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        co_return ProductUseCaseOutcome{std::current_exception()};
    }
    co_return ProductUseCaseOutcome{};
}

}  // namespace

QCoro::Task<void> ProductUseCase::syncProductsAndStock() {
    // Both start at once (tasks run until their first wait); neither failure stops the other.
    QCoro::Task<ProductUseCaseOutcome> products = productUseCaseOutcome(syncProducts());
    QCoro::Task<ProductUseCaseOutcome> stocks = productUseCaseOutcome(syncProductStocks());
    const ProductUseCaseOutcome productOutcome = co_await std::move(products);
    const ProductUseCaseOutcome stockOutcome = co_await std::move(stocks);
    if (productOutcome.error) std::rethrow_exception(productOutcome.error);
    if (stockOutcome.error) std::rethrow_exception(stockOutcome.error);
}

QCoro::Task<ProductPageV2> ProductUseCase::getProductsV2(const GetProductsV2Param& param) {
    ProductListPage page = co_await repository_->getProductsV2(param.toMap());
    ProductPageV2 out;
    out.from = page.from;
    out.to = page.to;
    out.totalItems = page.totalItems;
    out.items = co_await productUseCaseMapOnWorker(std::move(page.items));
    co_return out;
}

QCoro::Task<std::vector<ProductStockResponse>> ProductUseCase::getProductStocks() {
    std::vector<ProductStockResponse> lines;
    for (std::int64_t pageNumber = 1;; ++pageNumber) {
        Json query = Json::object();
        query["page"] = pageNumber;
        query["limit"] = kProductUseCaseStockPageSize;
        const PagedList<ProductStockResponse> page =
            co_await repository_->getProductQuantityInStock(std::move(query));
        if (page.items.isEmpty()) {
            // An empty page where more were announced is a cut list, not the end of one: stored
            // as it is, it would show every product after the cut as out of stock.
            if (page.currentPage < page.totalPage) {
                throw ProductAnswerError("The stock list ended at page " +
                                         std::to_string(pageNumber) + " of " +
                                         std::to_string(page.totalPage));
            }
            break;
        }
        lines.insert(lines.end(), page.items.begin(), page.items.end());
        if (page.isLastPage()) break;
        co_await (clock_ ? *clock_ : Clock::instance()).sleep(kProductUseCasePagePause);
    }
    co_return lines;
}

QCoro::Task<void> ProductUseCase::syncProductStocks() {
    co_await stocksFlight_->run([this] { return downloadStocks(); });
}

QCoro::Task<void> ProductUseCase::downloadStocks() {
    const std::vector<ProductStockResponse> lines = co_await getProductStocks();
    std::vector<ProductStock> stocks;
    stocks.reserve(lines.size());
    for (const ProductStockResponse& line : lines) {
        if (!line.productId) continue;
        stocks.emplace_back(line.partnerWarehouseCode, line.productId,
                            line.quantityInStock.value_or(0.0), 0.0,
                            line.allowOverselling == 1);
    }
    co_await repository_->local()->replaceProductStocksInBackground(std::move(stocks));
}

QCoro::Task<void> ProductUseCase::syncUpsellProducts(int limit, std::optional<QString> modelType) {
    // Named before the co_await: g++ 12 destroys a capturing closure built inside one twice.
    SingleFlight::Job job = [this, limit, modelType] { return downloadSuggestions(limit, modelType); };
    co_await suggestionsFlight_->run(std::move(job));
}

QCoro::Task<void> ProductUseCase::downloadSuggestions(int limit, std::optional<QString> modelType) {
    const int pageSize = std::clamp(limit, 1, 100);
    std::vector<ProductSuggestion> suggestions;
    for (std::int64_t pageNumber = 1;; ++pageNumber) {
        Json query = Json::object();
        if (modelType) query["model_type"] = modelType->toStdString();
        query["page"] = pageNumber;
        query["limit"] = pageSize;
        const UpsellProductPagedResponse page =
            co_await repository_->getUpsellProducts(std::move(query));
        for (const UpsellProductItemResponse& item : page.items) {
            const std::optional<QString> type = item.modelType ? item.modelType : modelType;
            if (!item.productId || !type) continue;
            for (const UpsellProductSuggestionResponse& suggestion : item.suggestions) {
                if (!suggestion.suggestedId) continue;
                suggestions.emplace_back(*item.productId, *suggestion.suggestedId, *type);
            }
        }
        if (page.isLastPage() || page.items.isEmpty()) break;
        co_await (clock_ ? *clock_ : Clock::instance()).sleep(kProductUseCasePagePause);
    }
    QStringList types;
    if (modelType) {
        types.push_back(*modelType);
    } else {
        for (const ProductSuggestion& suggestion : suggestions) {
            if (!types.contains(suggestion.type)) types.push_back(suggestion.type);
        }
    }
    co_await repository_->local()->replaceProductSuggestionsInBackground(std::move(types),
                                                                         std::move(suggestions));
}
