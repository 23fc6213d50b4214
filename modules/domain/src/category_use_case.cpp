#include "domain/category_use_case.h"

#include "data/catalogue/catalogue_list_repository.h"
#include "data/catalogue/category_write_params.h"
#include "data/entities/catalogue/category.h"
#include "data/table/server_list.h"
#include "domain/single_flight.h"

#include <QCoro/QCoroTask>

namespace {

std::vector<Category> categoryUseCaseCategories(const QList<Json>& answers) {
    std::vector<Category> categories;
    categories.reserve(std::size_t(answers.size()));
    for (const Json& answer : answers) categories.push_back(Category::fromResponse(answer));
    return categories;
}

}  // namespace

CategoryUseCase::CategoryUseCase(std::shared_ptr<CatalogueListRepository> repository)
    : repository_(std::move(repository)), flight_(std::make_unique<SingleFlight>()) {}

CategoryUseCase::~CategoryUseCase() = default;

std::vector<Category> CategoryUseCase::loadCategories(const LoadCategoriesParam& param) {
    return repository_->local()->loadCategories(param);
}

QCoro::Task<std::vector<Category>> CategoryUseCase::getCategories(const GetCategoriesParam& param) {
    const std::optional<QList<Json>> answers = co_await repository_->getListCategory(param.toMap());
    co_return categoryUseCaseCategories(answers.value_or(QList<Json>{}));
}

QCoro::Task<void> CategoryUseCase::syncCategories() {
    co_await flight_->run([this] { return downloadCategories(); });
}

QCoro::Task<void> CategoryUseCase::downloadCategories() {
    const GetCategoriesParam param;
    const std::optional<QList<Json>> answers = co_await repository_->getListCategory(param.toMap());
    // An answer without a list is no empty shop: emptying the box would empty the order
    // screen's category bar.
    if (!answers) throw ServerListFormatError("The category list answer holds no list");
    co_await repository_->local()->replaceCategoriesInBackground(categoryUseCaseCategories(*answers));
}

QCoro::Task<Category> CategoryUseCase::createCategory(const SaveCategoryParam& param) {
    co_return co_await saveCategory(param, true);
}

QCoro::Task<Category> CategoryUseCase::updateCategory(const SaveCategoryParam& param) {
    co_return co_await saveCategory(param, false);
}

QCoro::Task<Category> CategoryUseCase::saveCategory(const SaveCategoryParam& param, bool create) {
    ensureOwnBranch(ownBranch_, param.shopId);
    FormMap form = param.toMap();
    std::optional<Json> saved;
    if (create) {
        saved = co_await repository_->createCategory(std::move(form));
    } else {
        saved = co_await repository_->updateCategory(std::move(form));
    }
    announce_(SyncDataType::productGroup);
    if (!saved) throw UnreadableWriteAnswer("The saved category");
    std::vector<Category> stored = {Category::fromResponse(*saved)};
    repository_->local()->storeCategories(stored);
    Category category = stored.front();
    co_return category;
}

QCoro::Task<void> CategoryUseCase::deleteCategory(std::int64_t categoryId,
                                                  std::optional<std::int64_t> shopId) {
    ensureOwnBranch(ownBranch_, shopId);
    Json map = Json::object();
    map["category_id"] = categoryId;
    if (shopId) map["shop_id"] = *shopId;
    co_await repository_->deleteCategory(std::move(map));
    announce_(SyncDataType::productGroup);
    repository_->local()->removeCategory(categoryId);
}

QCoro::Task<void> CategoryUseCase::reorderCategory(const ReorderCategoryParam& param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    const QList<OrderIndexResponse> entries = co_await repository_->reorderCategory(param.toMap());
    announce_(SyncDataType::productGroup);
    repository_->local()->updateCategoryIndexes(OrderIndexResponse::convertToMapIndex(entries));
}

QCoro::Task<CategoryUseCase::TaxPage> CategoryUseCase::getListCategoryTax(
    const GetCategoriesParam& param) {
    const std::optional<PagedList<Json>> page = co_await repository_->getListCategoryTax(param.toMap());
    if (!page) throw ServerListFormatError("The category page answer holds no page");
    TaxPage out;
    out.categories = categoryUseCaseCategories(page->items);
    out.currentPage = page->currentPage;
    out.totalItems = page->totalItem.value_or(0);
    co_return out;
}
