#include "domain/category_use_case.h"

#include "data/catalogue/catalogue_list_repository.h"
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
