#pragma once

#include <memory>
#include <vector>

struct Category;
struct LoadCategoriesParam;
class CatalogueListRepository;
class GetCategoriesParam;
class SingleFlight;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's product categories: the stored list the order screens read, the server's list, and
// its download (one run at a time; a trigger during a run gives one more).
class CategoryUseCase {
public:
    explicit CategoryUseCase(std::shared_ptr<CatalogueListRepository> repository);
    ~CategoryUseCase();

    // The stored categories the param asks for, in display order.
    std::vector<Category> loadCategories(const LoadCategoriesParam& param);
    // The server's categories; an answer that is no list gives none. Nothing is stored.
    QCoro::Task<std::vector<Category>> getCategories(const GetCategoriesParam& param);
    // Replaces the stored categories with the server's whole list (every status and group) in
    // one transaction on a worker connection. An answer that is no list throws
    // ServerListFormatError and keeps the categories; a real empty list empties the box.
    QCoro::Task<void> syncCategories();

private:
    QCoro::Task<void> downloadCategories();

    std::shared_ptr<CatalogueListRepository> repository_;
    std::unique_ptr<SingleFlight> flight_;
};
