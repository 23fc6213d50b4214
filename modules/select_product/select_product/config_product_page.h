#pragma once

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>

#include "select_product/product_modifier.h"

class ProductModifierPanel;

// The arguments of "/select_product/config": the item configuration panel's settings for a
// product being picked (never a saved line, never a price-edit request).
struct ConfigProductPageArgs {
    Product product;
    std::optional<OrderItemSpec> initialSpec;
    std::optional<double> maxQuantity;
    std::optional<bool> canEditPrice;
    std::function<bool(const UnitProduct&)> unitFilter;
    bool showNote = false;
    std::function<QCoro::Task<std::optional<QString>>()> onPickNote;
    std::function<void(const OrderItemSpec&)> onSubmit;
    SelectProductUtils::StockLookup stockLookup;
};
Q_DECLARE_METATYPE(ConfigProductPageArgs)

// The page of "/select_product/config": the product's name as title and the configuration panel
// as body. When the panel submits, the page hands the setup to its arguments' `onSubmit` and
// then closes itself; the route answers nothing. Leaving by the back control calls nothing.
class ConfigProductPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigProductPage(ConfigProductPageArgs args,
                               ProductModifierEnvironment env =
                                   ProductModifierEnvironment::standard(),
                               QWidget* parent = nullptr);

    ProductModifierPanel* panel() const { return panel_; }
    // The panel's arguments for these page arguments.
    static ProductModifierArgs panelArgs(const ConfigProductPageArgs& args);

private:
    ProductModifierPanel* panel_ = nullptr;
};
