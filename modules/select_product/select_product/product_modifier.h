#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/enums/permission.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_suggestion.h"
#include "domain/order_engine/order_item_setup.h"
#include "select_product/select_product_utils.h"

class ServiceSubjectFormController;
class TextController;

namespace QCoro {
template <typename T>
class Task;
}

// One suggested topping: the option of a selectable group of the configured product that offers
// the suggested product, with that product attached.
struct SuggestedTopping {
    ProductOptionGroup group;
    ProductOptionItem item;
};

// What the configuration of one item asks of the rest of the application; tests replace it.
struct ProductModifierEnvironment {
    std::function<bool(Permission)> isGranted;
    // Asks and, on a refusal, tells the user that the permission is missing.
    std::function<bool(Permission)> checkAndNoti;
    SelectProductUtils::ErrorSink showError;
    // The stored "upsell_topping" suggestions of a product.
    std::function<std::vector<ProductSuggestion>(std::int64_t productId)> loadSuggestions;
    std::function<std::vector<Product>(const std::vector<std::int64_t>&)> loadProducts;

    // The signed-in user's permissions, the error toast and the local catalogue.
    static ProductModifierEnvironment standard();
};

// The settings of one configuration, fixed while it is open.
struct ProductModifierArgs {
    Product product;
    std::optional<OrderItemSpec> initialSpec;  // the item as it is, when it is edited
    std::optional<double> maxQuantity;
    std::optional<bool> canEditPrice;  // when given, decides the price right alone
    std::function<bool(const UnitProduct&)> unitFilter;
    // The line is already saved: lowering quantities needs "allowCancelAddedItems" and options
    // whose stock was deducted cannot change.
    bool isSavedItem = false;
    bool showNote = false;
    std::function<QCoro::Task<std::optional<QString>>()> onPickNote;
    // Asks for a one-off right to edit the price (a manager's code).
    std::function<QCoro::Task<bool>()> onRequestPriceEdit;
    std::function<void(const OrderItemSpec&)> onSubmit;
    SelectProductUtils::StockLookup stockLookup;
};

// The rules of configuring one order item (unit, quantity, price, options and nested options,
// note, service-subject values) on a private copy of its setup. It never touches an order: a
// successful submit hands the finished setup to `onSubmit`. Every refusal leaves the setup as
// it was and tells the user why. The panel draws it; tests drive it directly.
class ProductModifier {
public:
    explicit ProductModifier(ProductModifierArgs args,
                             ProductModifierEnvironment env = ProductModifierEnvironment::standard());
    ~ProductModifier();
    ProductModifier(const ProductModifier&) = delete;
    ProductModifier& operator=(const ProductModifier&) = delete;

    const ProductModifierArgs& args() const { return args_; }
    const Product& product() const { return args_.product; }
    const OrderItemSpec& setup() const { return setup_; }
    const std::optional<UnitProduct>& selectedUnit() const { return selectedUnit_; }
    const std::vector<UnitProduct>& displayUnits() const { return displayUnits_; }
    const SelectProductUtils::StockMap& stockQuantities() const { return stock_; }
    const std::vector<SuggestedTopping>& suggestedToppings() const { return suggestions_; }
    ServiceSubjectFormController& serviceSubject() const { return *serviceSubject_; }
    TextController& noteText() const { return *note_; }
    TextController& priceText() const { return *price_; }
    // Weighing is off on this platform: a new item starts at quantity 1.
    bool useScale() const { return false; }

    std::optional<double> getRemainQuantity(std::optional<std::int64_t> productId,
                                            std::optional<double> unitExchange) const;

    // --- price ---
    bool canEditPrice() const;
    bool canUpdatePrice() const { return canEditPrice() || priceEditGranted_; }
    bool canShowPrice() const { return canEditPrice() || bool(args_.onRequestPriceEdit); }
    bool priceEditGranted() const { return priceEditGranted_; }
    bool priceSelected() const { return priceSelected_; }
    // True when the price may be edited now, after asking `onRequestPriceEdit` when needed. The
    // grant is kept only while this object lives; `alive` tells a late answer where it lands.
    static QCoro::Task<bool> requestEditPriceIfNeeded(ProductModifier* self,
                                                      std::weak_ptr<const bool> alive);
    std::weak_ptr<const bool> aliveToken() const { return alive_; }
    // A tap on the price box: selects it once editing is allowed.
    static QCoro::Task<void> tapPriceBox(ProductModifier* self, std::weak_ptr<const bool> alive);
    void unselectPrice() { priceSelected_ = false; }
    // Runs before every keypad key: a selected box is cleared, so the key starts a new price.
    void beforePriceKey();

    // --- choices; each answers whether the setup changed ---
    bool selectUnit(const UnitProduct& unit);
    bool changeQuantity(double value);
    bool selectTopping(const ProductOptionGroup& group, const ProductOptionItem& option,
                       double quantity, bool fromNested = false);
    // `parent` is the chosen option whose own product holds `nestedGroup`.
    bool selectNestedTopping(const ProductOptionGroup& nestedGroup, const ProductOptionItem& parent,
                             const ProductOptionItem& nested, double quantity);
    std::vector<ProductOptionItem> getNestedOptions(const ProductOptionItem& option) const;
    // The chosen option that is `option` (same local id), none when it is not chosen.
    std::optional<ProductOptionItem> chosenOption(const ProductOptionItem& option) const;

    bool canSubmit() const { return setup_.quantity > 0; }
    // Checks the service-subject values and the stock, then hands the setup to `onSubmit`.
    bool submit();

private:
    bool canSetQuantityFromInitial(double initial, double value) const;
    bool checkChangeTopping() const;
    // The rule of a multiple-choice group over `list`, against `initial`.
    bool applyMultiple(std::vector<ProductOptionItem>& list,
                       const std::vector<ProductOptionItem>& initial,
                       const ProductOptionGroup& group, const ProductOptionItem& option,
                       double quantity) const;
    void readStock();
    void loadSuggestedToppings();
    std::optional<SuggestedTopping> findOptionItem(std::int64_t productId) const;

    ProductModifierArgs args_;
    ProductModifierEnvironment env_;
    OrderItemSpec setup_;
    std::optional<UnitProduct> selectedUnit_;
    std::vector<UnitProduct> displayUnits_;
    SelectProductUtils::StockMap stock_;
    std::vector<SuggestedTopping> suggestions_;
    std::unique_ptr<ServiceSubjectFormController> serviceSubject_;
    std::unique_ptr<TextController> note_;
    std::unique_ptr<TextController> price_;
    bool priceSelected_ = false;
    bool priceEditGranted_ = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
