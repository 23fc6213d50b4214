#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/catalogue/product.h"
#include "domain/order_engine/order_item_setup.h"
#include "select_product/select_product_utils.h"

namespace QCoro {
template <typename T>
class Task;
}

// Edits the details of a service or service-pack item; none when the user gave up.
// The arguments live until the task ends.
using ServiceSpecEditor = std::function<QCoro::Task<std::optional<OrderItemSpec>>(
    QWidget* context, const Product& product, const std::optional<OrderItemSpec>& setup)>;

struct ItemProductFields {
    Product product;
    std::optional<OrderItemSpec> setup;  // none: a catalogue row
    double quantity = 0;
    SelectProductUtils::StockLookup stockLookup;
    std::function<std::optional<double>(std::int64_t productId)> stockOf;
    ServiceSpecEditor serviceSpecEditor;
    std::function<void(const OrderItemSpec&)> onAdd;
    std::function<void(double)> onIncrease;
    std::function<void(double)> onDecrease;
    bool isSelected = false;
};

// One product of the multi-select page: a catalogue row (the basket quantity of the product,
// and a tap starts the picking flow its type needs) or a basket row (one entry and its
// quantity). It keeps no state: every change goes out through its callbacks.
class ItemProduct : public QWidget {
    Q_OBJECT
public:
    explicit ItemProduct(ItemProductFields fields, QWidget* parent = nullptr);

    // The name line: the unit in parentheses when the product has several units and the
    // entry names one of them.
    static QString nameText(const Product& product, const std::optional<OrderItemSpec>& setup);
    // " (còn N)" in the entry's unit, or "" when the stock is not known.
    static QString stockText(const ItemProductFields& fields);
    // What a tap on a catalogue row does; the flows that open pages run on `context`.
    static QCoro::Task<void> tapCatalogue(QWidget* context, ItemProductFields fields);

protected:
    void mouseReleaseEvent(class QMouseEvent* event) override;

private:
    ItemProductFields f_;
};
