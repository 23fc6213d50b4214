#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "domain/order_engine/order_item_setup.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the scan page reaches outside itself; tests fill it by hand.
struct ScanProductEnvironment {
    // The first sellable product one of whose units carries the code (case ignored).
    std::function<std::optional<Product>(const QString& code)> loadProductByBarcode;
    // The product as the caller's price list sells it; none when the price list leaves it out.
    std::function<std::optional<Product>(const Product& product)> adjustProduct;
    // Opens the item configuration for the product, starting from `initial`; none when closed
    // without a submit. The arguments live until the task ends.
    std::function<QCoro::Task<std::optional<OrderItemSpec>>(const Product& product,
                                                             const OrderItemSpec& initial)>
        configure;
    std::function<void(const QString& message)> showError;
    // The shop's scale-code prefix ("" when it prints none).
    QString weighingPrefix;
};

// The scanned list of the scan page and the handling of one code: look it up, price it as the
// caller sells it, configure it when it needs it, and merge it with an equal entry. One code is
// handled at a time; a code read meanwhile is dropped (the camera reads the same code many times
// a second).
class ScanProductCollector : public QObject {
    Q_OBJECT
public:
    using Entry = std::pair<Product, OrderItemSpec>;

    explicit ScanProductCollector(ScanProductEnvironment env, QObject* parent = nullptr);

    const std::vector<Entry>& entries() const { return entries_; }
    bool busy() const { return busy_; }

    QCoro::Task<void> handleCode(QString code);
    // Adds to an equal entry (same product, same setup but quantity) or appends.
    void merge(const Product& product, const OrderItemSpec& setup);
    // A quantity above 0 replaces the entry's; 0 or less removes the entry.
    void setQuantity(std::size_t index, double quantity);

signals:
    // `appended`: a new entry came (the list scrolls to it).
    void changed(bool appended);

private:
    QCoro::Task<void> handle(QString code);

    ScanProductEnvironment env_;
    std::vector<Entry> entries_;
    bool busy_ = false;
};
