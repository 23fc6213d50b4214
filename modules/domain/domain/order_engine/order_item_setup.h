#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/product_option_item.h"

struct Product;
struct OrderItem;

// How one product is to be put on an order: unit, quantity, price, options, note, staff, service
// times, combo contents and service-subject answers. The pickers build it, the line factory turns
// it into a line, and screens compare setups to find a line that can take more quantity.
// It is also the stored form of default items and of the items a past order carries into a new
// one (a JSON list, the current form); an older form is still read.
struct OrderItemSpec {
    std::optional<std::int64_t> unitId;
    QString note;
    std::vector<ProductOptionItem> options;
    // A combo child's product id to the options chosen for it.
    std::map<std::int64_t, std::vector<ProductOptionItem>> comboChildOptions;
    double quantity = 1;
    double price = 0;
    bool onlyUnit = true;
    std::optional<QString> commissionJson;
    std::optional<QString> itemAccountServiceIds;
    std::optional<QString> fromTime;
    std::optional<QString> toTime;
    std::optional<QString> comboJson;
    // A JSON object of the service-subject answers, or none.
    std::optional<Json> serviceSubjectData;

    // The defaults for adding the product: its first selling unit, the preselected options of
    // its option (or, for a combo, combo) groups, and quantity 0 when the weight is entered
    // afterwards.
    static OrderItemSpec initProduct(const Product& product, bool useScale = false);
    // The `OrderItemSpec` that reproduces a line; the combo children default to the line's own.
    static OrderItemSpec fromOrderItem(const OrderItem& line,
                                       const std::vector<OrderItem>* comboChildren = nullptr);

    // Copies of the options (combo children included) and of the service-subject data.
    OrderItemSpec clone() const;

    // Whether a line made from `other` is the same line as one made from this. The combo
    // children's options take part: two combos with different contents never merge into one line.
    bool equals(const OrderItemSpec& other, bool ignoreQuantity = false) const;
    friend bool operator==(const OrderItemSpec& a, const OrderItemSpec& b) { return a.equals(b); }
    // Consistent with ==.
    std::size_t hashCode() const;

    // The current JSON form of one item, naming `product`.
    Json toShopOptionJson(const Product& product) const;
    QString toShopOptionValue(const Product& product) const;

    // The items of a stored list, each with a placeholder product (id, name, first thumbnail,
    // batch, unit name) that the caller replaces by the real one. A value that is missing, no
    // JSON or no list, or that fails half-way, gives an empty list; elements that are no object
    // (nor the JSON text of one) are skipped.
    static std::vector<std::pair<Product, OrderItemSpec>> fromShopOptionValue(const QString& text);
    // The same from an already decoded list.
    static std::vector<std::pair<Product, OrderItemSpec>> fromShopOptionJson(const Json& list);
    // The older form, from its text or an already decoded list.
    static std::vector<std::pair<Product, OrderItemSpec>> fromOldShopOptionValue(
        const Json& value);
};
