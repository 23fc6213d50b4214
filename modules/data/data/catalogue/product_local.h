#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/store/condition.h"

struct Product;
struct ProductStock;
struct ProductSuggestion;
class AppDatabase;

namespace QCoro {
template <typename T>
class Task;
}
namespace store {
template <class T>
class Query;
}

// Every read and write of the local catalogue's products and product suggestions. No screen
// builds a store query of its own. Reads return products with their relations resolved.
class ProductLocal {
public:
    virtual ~ProductLocal() = default;

    // Ordered by display order (sort) or by name without regard to letter case (Unicode case
    // folding, so "đá" and "Đá" sort together), ties broken by row id so that pages never repeat
    // or skip a product. Without offset every match is returned, whatever limit holds.
    virtual std::vector<Product> loadProducts(const store::Condition& condition,
                                              const std::optional<store::Condition>& unitCondition,
                                              bool sort, int limit, std::optional<int> offset) = 0;
    virtual std::optional<Product> loadProduct(std::int64_t productId) = 0;
    // Among the units' barcodes (letter case ignored) of products for resale that are not
    // serial-tracked; the product's own barcode is not consulted.
    virtual std::optional<Product> loadProductByBarcode(const QString& barcode) = 0;
    virtual std::int64_t countProducts(const store::Condition& condition,
                                       const std::optional<store::Condition>& unitCondition) = 0;
    virtual std::vector<ProductSuggestion> loadProductSuggestions(std::int64_t sourceProductId,
                                                                  const QString& type) = 0;
    virtual std::vector<std::int64_t> insertProducts(std::vector<Product>& products) = 0;
    virtual void removeAllProducts() = 0;
    virtual void removeProduct(std::int64_t productId) = 0;
    virtual std::int64_t removeProductsByMasterId(std::int64_t productMasterId) = 0;
    virtual void updateProductIndexes(const std::map<std::int64_t, std::int64_t>& indexes) = 0;
    virtual std::vector<std::int64_t> insertProductSuggestions(
        std::vector<ProductSuggestion>& suggestions) = 0;
    virtual std::int64_t removeProductSuggestionsByType(const QString& type) = 0;

    // What a catalogue download stores: in one transaction, every stored product gives way to
    // `products`, and the units, option groups and option items that no longer belong to
    // anything go with the old products. Rows something else still links to (an order line's
    // chosen options) stay. A failure leaves the old catalogue whole; no reader, in this process
    // or another, ever sees the box empty or half-written.
    virtual void replaceProducts(std::vector<Product>& products) = 0;
    // The same on a worker thread with a connection of its own (store::writeInBackground): the
    // UI thread keeps reading the old catalogue until the new one is committed.
    virtual QCoro::Task<void> replaceProductsInBackground(std::vector<Product> products) = 0;

    // What the stock download stores: every stored stock row gives way to `stocks`, in one
    // transaction on a worker connection.
    virtual QCoro::Task<void> replaceProductStocksInBackground(std::vector<ProductStock> stocks) = 0;
    // What the suggestion download stores, in one transaction on a worker connection: the
    // stored suggestions of each of `types` go, then `suggestions` are put (rows of other types
    // with the same key are replaced).
    virtual QCoro::Task<void> replaceProductSuggestionsInBackground(
        QStringList types, std::vector<ProductSuggestion> suggestions) = 0;
};

class ProductLocalImpl : public ProductLocal {
public:
    explicit ProductLocalImpl(std::shared_ptr<AppDatabase> database);

    std::vector<Product> loadProducts(const store::Condition& condition,
                                      const std::optional<store::Condition>& unitCondition,
                                      bool sort, int limit, std::optional<int> offset) override;
    std::optional<Product> loadProduct(std::int64_t productId) override;
    std::optional<Product> loadProductByBarcode(const QString& barcode) override;
    std::int64_t countProducts(const store::Condition& condition,
                               const std::optional<store::Condition>& unitCondition) override;
    std::vector<ProductSuggestion> loadProductSuggestions(std::int64_t sourceProductId,
                                                          const QString& type) override;
    std::vector<std::int64_t> insertProducts(std::vector<Product>& products) override;
    void removeAllProducts() override;
    void removeProduct(std::int64_t productId) override;
    std::int64_t removeProductsByMasterId(std::int64_t productMasterId) override;
    void updateProductIndexes(const std::map<std::int64_t, std::int64_t>& indexes) override;
    std::vector<std::int64_t> insertProductSuggestions(
        std::vector<ProductSuggestion>& suggestions) override;
    std::int64_t removeProductSuggestionsByType(const QString& type) override;
    void replaceProducts(std::vector<Product>& products) override;
    QCoro::Task<void> replaceProductsInBackground(std::vector<Product> products) override;
    QCoro::Task<void> replaceProductStocksInBackground(std::vector<ProductStock> stocks) override;
    QCoro::Task<void> replaceProductSuggestionsInBackground(
        QStringList types, std::vector<ProductSuggestion> suggestions) override;

private:
    // The products matching the condition and, when there is a unit condition, owning a unit
    // that matches it (a subquery, so no list of ids is ever bound).
    store::Query<Product> productQuery(const store::Condition& condition,
                                       const std::optional<store::Condition>& unitCondition,
                                       std::string orderBy = {});

    std::shared_ptr<AppDatabase> database_;
};
