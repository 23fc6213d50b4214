#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "domain/catalogue_write_support.h"

struct Category;
struct LoadCategoriesParam;
class CatalogueListRepository;
class GetCategoriesParam;
class ReorderCategoryParam;
class SaveCategoryParam;
class SingleFlight;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's product categories: the stored list the order screens read, the server's list, and
// its download (one run at a time; a trigger during a run gives one more).
//
// Its writes go to the server first; only when the server accepts one is the category change
// announced to the shop's other devices and then applied to the stored categories. A failed
// write changes nothing and announces nothing.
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

    // The saved category, stored (replacing the row of its server id) and returned. A picture
    // that cannot be read fails before anything is sent.
    QCoro::Task<Category> createCategory(const SaveCategoryParam& param);
    QCoro::Task<Category> updateCategory(const SaveCategoryParam& param);
    // The stored row goes only once the server has accepted the deletion.
    QCoro::Task<void> deleteCategory(std::int64_t categoryId,
                                     std::optional<std::int64_t> shopId = std::nullopt);
    // The stored categories the answer names take their new order; the others keep theirs.
    QCoro::Task<void> reorderCategory(const ReorderCategoryParam& param);
    // One page for the tax settings: its categories, the current page and the number of
    // categories of every page (0 when absent). Data that is no page throws
    // ServerListFormatError.
    struct TaxPage {
        std::vector<Category> categories;
        std::int64_t currentPage = 0;
        std::int64_t totalItems = 0;
    };
    QCoro::Task<TaxPage> getListCategoryTax(const GetCategoriesParam& param);
    void setAnnounce(CatalogueAnnounce announce) { announce_ = std::move(announce); }
    void setOwnBranchCheck(OwnBranchCheck check) { ownBranch_ = std::move(check); }

private:
    QCoro::Task<Category> saveCategory(const SaveCategoryParam& param, bool create);
    QCoro::Task<void> downloadCategories();

    std::shared_ptr<CatalogueListRepository> repository_;
    std::unique_ptr<SingleFlight> flight_;
    CatalogueAnnounce announce_ = standardCatalogueAnnounce();
    OwnBranchCheck ownBranch_ = standardOwnBranchCheck();
};
