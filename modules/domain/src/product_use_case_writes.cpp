// The product use case's server reads that store nothing, its product master writes and its
// topping writes.
#include "domain/product_use_case.h"

#include "common/utils/parse_utils.h"
#include "data/catalogue/product_local.h"
#include "data/catalogue/product_mapper.h"
#include "data/catalogue/product_master_dto.h"
#include "data/catalogue/product_read_params.h"
#include "data/catalogue/product_remote.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_write_params.h"
#include "data/catalogue/save_product_param.h"
#include "data/catalogue/topping_params.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/product.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/models/order_index_response.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <map>
#include <memory>

namespace {

std::optional<Json> productWriteObject(const Json& data) {
    std::optional<Json> object = ParseUtils::getMap(data);
    if (object && object->is_object()) return object;
    return std::nullopt;
}

std::vector<Product> productWriteMapped(const QList<Json>& items) {
    std::vector<Product> products;
    products.reserve(std::size_t(items.size()));
    const ProductMapper mapper;
    for (const Json& item : items) products.push_back(mapper.mapToEntity(item));
    return products;
}

// Completes when the call has, keeping its failure (in the order the calls fail).
QCoro::Task<void> productWriteRecordFailure(QCoro::Task<ApiResponse> call,
                                            std::shared_ptr<std::vector<std::exception_ptr>> failures) {
    try {
        co_await std::move(call);
    } catch (...) {
        failures->push_back(std::current_exception());
    }
}

void productWriteSetAvailable(Product& product, std::int64_t value) { product.available = value; }
void productWriteSetOnlineSale(Product& product, std::int64_t value) {
    product.allowOnlineSale = value;
}

// The master's products as the caller gets them back: copies with the switched value.
std::vector<Product> productWriteSwitchedCopies(const std::vector<Product>& products,
                                                void (*apply)(Product&, std::int64_t), bool value) {
    std::vector<Product> copies;
    for (const Product& product : products) {
        Product copy = product.clone();
        apply(copy, value ? 1 : 0);
        copies.push_back(std::move(copy));
    }
    return copies;
}

}  // namespace

// --- reads ---

QCoro::Task<PagedList<Product>> ProductUseCase::getProducts(const GetProductsParam& param) {
    const ApiResponse response = co_await repository_->remote()->getListProduct(param.toMap());
    const auto read = [](const Json& item) { return item; };
    PagedList<Json> page;
    if (response.data.is_array()) {
        page = PagedList<Json>::fromJsonList(response.data, read);
    } else if (response.data.is_object()) {
        page = PagedList<Json>::fromJson(response.data, read, std::string("products"));
    } else {
        throw ServerListFormatError("The product search answer holds no list");
    }
    const ProductMapper mapper;
    co_return page.map([&mapper](const Json& item) { return mapper.mapToEntity(item); });
}

QCoro::Task<std::optional<Product>> ProductUseCase::getProductDetailByProductId(
    const ProductDetailParams& param) {
    const ApiResponse response =
        co_await repository_->remote()->getProductDetailByProductId(param.toMap());
    if (!response.data.is_object() || response.data.empty()) co_return std::nullopt;
    co_return ProductMapper().mapToEntity(response.data);
}

QCoro::Task<std::vector<Product>> ProductUseCase::getListTopup() {
    const ApiResponse response = co_await repository_->remote()->getListTopup();
    co_return productWriteMapped(
        ParseUtils::getList(response.data, [](const Json& item) { return item; }).value_or(QList<Json>{}));
}

QCoro::Task<std::vector<Category>> ProductUseCase::getGiftExchangeCategorys(
    const GiftExchangeParam& param) {
    const ApiResponse response = co_await repository_->remote()->getGiftExchangeList(param.toMap());
    std::vector<Category> categories;
    const QList<Json> items =
        ParseUtils::getList(response.data, [](const Json& item) { return item; }).value_or(QList<Json>{});
    for (const Json& item : items) {
        categories.push_back(Category::fromGiftExchange(
            ParseUtils::getInt(item.value("category_id", Json())).value_or(0),
            ParseUtils::getString(item.value("category_name", Json())).value_or(QString())));
    }
    co_return categories;
}

QCoro::Task<PagedList<GiftExchangeDto>> ProductUseCase::getGiftExchangeList(
    const GiftExchangeParam& param) {
    const ApiResponse response = co_await repository_->remote()->getGiftExchangeList(param.toMap());
    co_return PagedList<GiftExchangeDto>::fromJson(response.data, &GiftExchangeDto::fromJson);
}

QCoro::Task<PagedList<Product>> ProductUseCase::getGiftExchangeProducts(const GiftExchangeParam& param) {
    const ApiResponse response = co_await repository_->remote()->getGiftExchangeList(param.toMap());
    co_return PagedList<Product>::fromJson(response.data, &productFromGiftExchange);
}

QCoro::Task<ProductMasterDto> ProductUseCase::getProductMasterById(std::int64_t id,
                                                                   std::optional<std::int64_t> shopId) {
    ensureOwnBranch(ownBranch_, shopId);
    Json query = Json::object();
    if (shopId) query["shop_id"] = *shopId;
    const ApiResponse response = co_await repository_->remote()->getProductMasterByIdV2(id, std::move(query));
    if (!response.data.is_object()) throw ServerListFormatError("The product master answer holds no master");
    co_return ProductMasterDto::fromResponse(response.data);
}

QCoro::Task<PagedList<ProductMasterDto>> ProductUseCase::getProductMasters(
    const GetProductMastersParam& param) {
    const ApiResponse response = co_await repository_->remote()->getProductMastersV2(param.toMap());
    if (!response.data.is_object()) throw ServerListFormatError("The product master page holds no page");
    const PagedList<Json> page =
        PagedList<Json>::fromJson(response.data, [](const Json& item) { return item; });
    co_return page.map([](const Json& item) { return ProductMasterDto::fromResponse(item); });
}

// --- local mirror ---

void ProductUseCase::storeMasterProducts(std::vector<Product> products) {
    const std::shared_ptr<ProductLocal> local = repository_->local();
    for (Product& product : products) {
        if (!product.productId) continue;
        const std::optional<Product> stored = local->loadProduct(*product.productId);
        if (!stored) continue;
        product.id = stored->id;  // the same row, so nothing that links to it is cut off
        // A master answer carries no option groups, display order or favourite flag: without
        // these the order screen would lose the product's toppings and its place in the grid.
        product.optionGroups.set(stored->optionGroups.items());
        if (!product.orderIndexProduct) product.orderIndexProduct = stored->orderIndexProduct;
        if (!product.likeFlg) product.likeFlg = stored->likeFlg;
        if (!product.productThumbnail3) product.productThumbnail3 = stored->productThumbnail3;
        if (!product.productThumbnail4) product.productThumbnail4 = stored->productThumbnail4;
    }
    local->insertProducts(products);
}

void ProductUseCase::storeSwitched(const std::vector<Product>& products,
                                   void (*apply)(Product&, std::int64_t), std::int64_t value) {
    const std::shared_ptr<ProductLocal> local = repository_->local();
    std::vector<Product> rows;
    for (const Product& product : products) {
        std::optional<Product> stored =
            product.productId ? local->loadProduct(*product.productId) : std::nullopt;
        // The stored row with only the switched column changed; a product not stored yet
        // enters as the master holds it.
        Product row = stored ? std::move(*stored) : product.clone();
        apply(row, value);
        rows.push_back(std::move(row));
    }
    if (!rows.empty()) local->insertProducts(rows);
}

ProductMasterDto ProductUseCase::acceptedMasterAnswer(const Json& data, const char* what) {
    announce_(SyncDataType::product);
    const std::optional<Json> master = productWriteObject(data);
    if (!master) throw UnreadableWriteAnswer(what);
    storeMasterProducts(Product::fromProductMasterResponse(*master));
    return ProductMasterDto::fromResponse(*master);
}

// --- product master writes ---

QCoro::Task<ProductMasterDto> ProductUseCase::createProductMaster(const SaveProductParam& param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    FormMap form = param.toMapCreate();
    const ApiResponse response = co_await repository_->remote()->createProductMasterV2(std::move(form));
    co_return acceptedMasterAnswer(response.data, "The new product");
}

QCoro::Task<ProductMasterDto> ProductUseCase::updateProductMaster(const SaveProductParam& param) {
    if (!param.productMasterId) throwCatalogueFailure(400, invalidProductText());
    ensureOwnBranch(ownBranch_, param.shopId);
    const std::int64_t masterId = *param.productMasterId;
    if (std::optional<FormMap> images = param.getJsonThumbnail2()) {
        co_await repository_->remote()->updateProductMasterImagesV2(masterId, std::move(*images));
    }
    const ApiResponse response =
        co_await repository_->remote()->updateProductMasterV2(masterId, param.toMapUpdate());
    co_return acceptedMasterAnswer(response.data, "The product");
}

QCoro::Task<ProductMasterDto> ProductUseCase::turnOnOffProduct(const OnOffProductParam& param) {
    const ApiResponse response =
        co_await repository_->remote()->updateProductMasterV2(param.productMasterId, param.toMap());
    co_return acceptedMasterAnswer(response.data, "The switched product");
}

QCoro::Task<ProductMasterDto> ProductUseCase::updateProductMasterBranchOnlineSale(
    const ProductMasterDto& master, bool value) {
    const UpdateProductMasterBranchOnlineSaleParam param(
        master.id, master.products.empty() ? nullptr : &master.products.front(), value);
    co_await repository_->remote()->updateProductMasterBranch(master.id, param.toMap());
    announce_(SyncDataType::product);
    std::vector<Product> copies = productWriteSwitchedCopies(master.products, &productWriteSetOnlineSale, value);
    storeSwitched(master.products, &productWriteSetOnlineSale, value ? 1 : 0);
    co_return master.copyWith(std::nullopt, std::move(copies));
}

QCoro::Task<ProductMasterDto> ProductUseCase::updateProductMasterAvailable(
    const ProductMasterDto& master, bool value) {
    Json map = Json::object();
    map["available"] = value;
    co_await repository_->remote()->updateProductMasterAvailable(master.id, std::move(map));
    announce_(SyncDataType::product);
    std::vector<Product> copies = productWriteSwitchedCopies(master.products, &productWriteSetAvailable, value);
    storeSwitched(master.products, &productWriteSetAvailable, value ? 1 : 0);
    co_return master.copyWith(value, std::move(copies));
}

QCoro::Task<void> ProductUseCase::updateProductOfMainBranch(const UpdateMainBranchProductParam& param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    const std::shared_ptr<ProductRemote> remote = repository_->remote();
    auto failures = std::make_shared<std::vector<std::exception_ptr>>();
    // Tasks start when made: the three requests are in flight together.
    QCoro::Task<void> cost = productWriteRecordFailure(
        remote->updateProductCostPrice(param.productId, param.getMapCostPrice()), failures);
    QCoro::Task<void> lastInput = productWriteRecordFailure(
        remote->updateProductLastInputPrice(param.productId, param.getMapLastInputPrice()), failures);
    QCoro::Task<void> branch = productWriteRecordFailure(
        remote->updateProductMasterBranch(param.productMasterId, param.toMap()), failures);
    co_await std::move(cost);
    co_await std::move(lastInput);
    co_await std::move(branch);
    if (!failures->empty()) std::rethrow_exception(failures->front());
}

QCoro::Task<std::optional<ProductMasterDto>> ProductUseCase::deleteProductVariant(
    const ProductMasterDto& master, std::int64_t productId, std::optional<std::int64_t> shopId) {
    ensureOwnBranch(ownBranch_, shopId);
    Json query = Json::object();
    if (shopId) query["shop_id"] = *shopId;
    co_await repository_->remote()->deleteProductV2(master.id, productId, std::move(query));
    announce_(SyncDataType::product);
    ProductMasterDto left = master;
    std::erase_if(left.products, [productId](const Product& p) { return p.productId == productId; });
    repository_->local()->removeProduct(productId);
    if (left.products.empty()) co_return std::nullopt;
    co_return left;
}

QCoro::Task<void> ProductUseCase::deleteProductMaster(std::int64_t masterId,
                                                      std::optional<std::int64_t> shopId) {
    ensureOwnBranch(ownBranch_, shopId);
    Json query = Json::object();
    if (shopId) query["shop_id"] = *shopId;
    co_await repository_->remote()->deleteProductMasterV2(masterId, std::move(query));
    announce_(SyncDataType::product);
    repository_->local()->removeProductsByMasterId(masterId);
}

QCoro::Task<void> ProductUseCase::reorderProduct(const ReorderProductParam& param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    const ApiResponse response = co_await repository_->remote()->reorderProduct(param.toMap());
    const QList<OrderIndexResponse> entries =
        ParseUtils::getList(response.data, [](const Json& entry) {
            return OrderIndexResponse::fromJson(entry, QStringLiteral("product"));
        }).value_or(QList<OrderIndexResponse>{});
    announce_(SyncDataType::product);
    const QHash<std::int64_t, std::int64_t> indexes = OrderIndexResponse::convertToMapIndex(entries);
    std::map<std::int64_t, std::int64_t> ordered;
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it) ordered[it.key()] = it.value();
    repository_->local()->updateProductIndexes(ordered);
}

QCoro::Task<Product> ProductUseCase::updateProduct(const Product& product,
                                                   std::optional<std::int64_t> shopId) {
    if (!product.productMasterId || !product.productId) {
        throwCatalogueFailure(400, invalidProductText());
    }
    ensureOwnBranch(ownBranch_, shopId);
    Json map = product.toMapUpdate();
    if (shopId) map["shop_id"] = *shopId;
    const ApiResponse response = co_await repository_->remote()->updateProductV2(
        *product.productMasterId, *product.productId, std::move(map));
    // The server holds the change whatever its answer says: the other devices are told so.
    announce_(SyncDataType::product);
    const std::optional<Json> variant = productWriteObject(response.data);
    if (!variant) throw UnreadableWriteAnswer("The product");
    const auto nested = variant->find("product_master");
    if (nested == variant->end() || !nested->is_object() || nested->empty()) {
        throwCatalogueFailure(500, productNotExistText());
    }
    Json master = *nested;
    Json detached = *variant;
    detached.erase("product_master");
    master["products"] = Json::array({std::move(detached)});
    std::vector<Product> products = Product::fromProductMasterResponse(master);
    if (products.empty()) throwCatalogueFailure(500, productNotExistText());
    Product saved = products.front();
    storeMasterProducts(std::move(products));
    co_return saved;
}

// --- toppings ---

QCoro::Task<Product> ProductUseCase::toppingAnswer(QCoro::Task<ApiResponse> call) {
    const ApiResponse response = co_await std::move(call);
    const std::optional<Json> object = productWriteObject(response.data);
    if (!object) throw UnreadableWriteAnswer("The topping");
    co_return ProductMapper().mapToEntity(*object);
}

QCoro::Task<Product> ProductUseCase::createToppingProduct(const SaveToppingProductParam& param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    const ApiResponse response = co_await repository_->remote()->newProduct(param.toMap());
    announce_(SyncDataType::product);
    const std::optional<Json> object = productWriteObject(response.data);
    if (!object) throw UnreadableWriteAnswer("The new topping");
    std::vector<Product> stored = {ProductMapper().mapToEntity(*object)};
    Product created = stored.front();
    storeMasterProducts(std::move(stored));
    co_return created;
}

QCoro::Task<bool> ProductUseCase::checkExistsProductCode(const CheckExistsProductCodeParam& param) {
    const ApiResponse response = co_await repository_->remote()->checkExistsProductCode(param.toMap());
    const std::optional<bool> exists = productCodeExistsAnswer(response.data);
    if (!exists) throw UnreadableCodeCheck("The product code check's answer says neither taken nor free");
    co_return *exists;
}

QCoro::Task<Product> ProductUseCase::createLinkTopping(const SaveLinkToppingParam& param) {
    co_return co_await toppingAnswer(repository_->remote()->newProduct(param.toMap()));
}

QCoro::Task<Product> ProductUseCase::updateLinkTopping(const SaveLinkToppingParam& param) {
    co_return co_await toppingAnswer(repository_->remote()->updateProduct(param.toMap()));
}

QCoro::Task<Product> ProductUseCase::createToppingGroup(const SaveToppingGroupParam& param) {
    const ApiResponse response =
        co_await repository_->remote()->createOrUpdateOptionToppingGroup(param.toMap());
    const QList<Json> items =
        ParseUtils::getList(response.data, [](const Json& item) { return item; }).value_or(QList<Json>{});
    if (items.isEmpty()) throw UnreadableWriteAnswer("The topping group");
    co_return ProductMapper().mapToEntity(items.front());
}

QCoro::Task<Product> ProductUseCase::updateToppingGroup(const SaveToppingGroupParam& param) {
    co_return co_await createToppingGroup(param);
}
