#include "select_product/product_modifier.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/enums/enum_table.h"
#include "common/enums/tax_promotion_enums.h"
#include "common/input/text_controller.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "data/catalogue/load_products_param.h"
#include "domain/product_use_case.h"
#include "resources/s.h"
#include "select_product/service_subject_form_controller.h"

namespace {

constexpr double kModifierTolerance = 1e-9;

std::optional<ToppingChooseType> modifierRule(const ProductOptionGroup& group) {
    return enumFromId<ToppingChooseType>(group.selectType);
}

bool modifierInGroup(const ProductOptionItem& option, const ProductOptionGroup& group) {
    return option.groupId.value_or(QString()) == group.groupLocalId;
}

bool modifierSame(const ProductOptionItem& a, const ProductOptionItem& b) {
    return a.localId == b.localId;
}

double modifierInitialQuantity(const std::vector<ProductOptionItem>& initial,
                               const ProductOptionItem& option) {
    for (const ProductOptionItem& item : initial) {
        if (modifierSame(item, option)) return item.quantity;
    }
    return 0;
}

std::vector<std::int64_t> modifierOptionProductIds(const Product& product, bool withProduct) {
    std::vector<std::int64_t> ids;
    if (withProduct && product.productId) ids.push_back(*product.productId);
    for (const ProductOptionGroup& group : product.displayOptionGroups()) {
        for (const ProductOptionItem& option : group.products) {
            if (std::find(ids.begin(), ids.end(), option.productId) == ids.end())
                ids.push_back(option.productId);
        }
    }
    return ids;
}

}  // namespace

ProductModifierEnvironment ProductModifierEnvironment::standard() {
    ProductModifierEnvironment env;
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.checkAndNoti = [](Permission p) { return PermissionExt::checkAndNoti(p); };
    env.showError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.loadSuggestions = [](std::int64_t productId) {
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<ProductUseCase>()) return std::vector<ProductSuggestion>{};
        return locator.get<ProductUseCase>()->loadProductSuggestions(
            productId, QStringLiteral("upsell_topping"));
    };
    env.loadProducts = [](const std::vector<std::int64_t>& ids) {
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<ProductUseCase>()) return std::vector<Product>{};
        LoadProductsParam param;
        param.productIds = ids;
        param.limit = static_cast<int>(ids.size());
        return locator.get<ProductUseCase>()->loadProducts(param);
    };
    return env;
}

ProductModifier::ProductModifier(ProductModifierArgs args, ProductModifierEnvironment env)
    : args_(std::move(args)), env_(std::move(env)) {
    setup_ = args_.initialSpec ? args_.initialSpec->clone()
                               : OrderItemSpec::initProduct(args_.product, useScale());
    serviceSubject_ =
        std::make_unique<ServiceSubjectFormController>(args_.product, setup_.serviceSubjectData);
    for (const UnitProduct& unit : args_.product.units) {
        if (!args_.unitFilter || args_.unitFilter(unit)) displayUnits_.push_back(unit);
    }
    for (const UnitProduct& unit : displayUnits_) {
        if (unit.unitId == setup_.unitId) {
            selectedUnit_ = unit;
            break;
        }
    }
    if (!selectedUnit_ && !displayUnits_.empty()) selectedUnit_ = displayUnits_.front();
    setup_.unitId = selectedUnit_ ? selectedUnit_->unitId : std::nullopt;
    note_ = std::make_unique<TextController>(setup_.note);
    price_ = std::make_unique<TextController>(NumberFormatUtils::format(setup_.price));
    readStock();
    loadSuggestedToppings();
}

ProductModifier::~ProductModifier() = default;

void ProductModifier::readStock() {
    const std::vector<std::int64_t> ids = modifierOptionProductIds(args_.product, true);
    if (ids.empty()) return;
    const SelectProductUtils::StockMap answer =
        args_.stockLookup ? args_.stockLookup(ids) : SelectProductUtils::StockMap{};
    for (std::int64_t id : ids) {
        const auto it = answer.find(id);
        stock_[id] = it == answer.end() ? std::nullopt : it->second;
    }
}

std::optional<SuggestedTopping> ProductModifier::findOptionItem(std::int64_t productId) const {
    for (const ProductOptionGroup& group : args_.product.displayOptionGroups()) {
        if (modifierRule(group) == ToppingChooseType::no) continue;
        for (const ProductOptionItem& option : group.products) {
            if (option.productId == productId) return SuggestedTopping{group, option};
        }
    }
    return std::nullopt;
}

void ProductModifier::loadSuggestedToppings() {
    if (!args_.product.productId || !env_.loadSuggestions) return;
    std::vector<std::int64_t> candidates;
    for (const ProductSuggestion& row : env_.loadSuggestions(*args_.product.productId)) {
        if (std::find(candidates.begin(), candidates.end(), row.suggestedProductId) ==
            candidates.end())
            candidates.push_back(row.suggestedProductId);
    }
    if (candidates.empty()) return;
    std::vector<Product> loaded;
    if (env_.loadProducts) loaded = env_.loadProducts(candidates);
    for (std::int64_t id : candidates) {
        std::optional<SuggestedTopping> found = findOptionItem(id);
        if (!found) continue;
        ProductOptionItem copy = found->item.clone();
        copy.product.reset();
        for (const Product& product : loaded) {
            if (product.productId == id) {
                copy.product = std::make_shared<const Product>(product);
                break;
            }
        }
        suggestions_.push_back(SuggestedTopping{found->group, std::move(copy)});
    }
}

std::optional<double> ProductModifier::getRemainQuantity(std::optional<std::int64_t> productId,
                                                         std::optional<double> unitExchange) const {
    return SelectProductUtils::getRemainQuantity(stock_, productId, unitExchange);
}

bool ProductModifier::canEditPrice() const {
    if (args_.canEditPrice) return *args_.canEditPrice;
    return args_.product.priceEditableFlg == 1 &&
           env_.isGranted(Permission::changeProductSellingPrice);
}

QCoro::Task<bool> ProductModifier::requestEditPriceIfNeeded(ProductModifier* self,
                                                            std::weak_ptr<const bool> alive) {
    if (self->canUpdatePrice()) co_return true;
    if (!self->args_.onRequestPriceEdit) co_return false;
    // The request outlives the panel when the user closes it while a code is asked for.
    auto request = self->args_.onRequestPriceEdit;
    const bool granted = co_await request();
    if (!granted || alive.expired()) co_return false;
    self->priceEditGranted_ = true;
    co_return true;
}

QCoro::Task<void> ProductModifier::tapPriceBox(ProductModifier* self,
                                               std::weak_ptr<const bool> alive) {
    const bool allowed = co_await requestEditPriceIfNeeded(self, alive);
    if (allowed && !alive.expired() && !self->priceSelected_) self->priceSelected_ = true;
}

void ProductModifier::beforePriceKey() {
    if (!priceSelected_) return;
    price_->clear();
    priceSelected_ = false;
}

bool ProductModifier::selectUnit(const UnitProduct& unit) {
    if (selectedUnit_ && selectedUnit_->unitId == unit.unitId) return false;
    selectedUnit_ = unit;
    setup_.unitId = unit.unitId;
    setup_.price = unit.price.value_or(0);
    if (canShowPrice()) price_->setText(NumberFormatUtils::format(setup_.price));
    return true;
}

bool ProductModifier::canSetQuantityFromInitial(double initial, double value) const {
    if (!args_.initialSpec || value >= initial || !args_.isSavedItem) return true;
    return env_.checkAndNoti(Permission::allowCancelAddedItems);
}

bool ProductModifier::changeQuantity(double value) {
    const double initial = args_.initialSpec ? args_.initialSpec->quantity : 0;
    if (!canSetQuantityFromInitial(initial, value)) return false;
    setup_.quantity = value;
    return true;
}

bool ProductModifier::checkChangeTopping() const {
    if (!args_.isSavedItem) return true;
    const std::vector<std::int64_t> ids = modifierOptionProductIds(args_.product, false);
    const SelectProductUtils::StockMap answer =
        args_.stockLookup ? args_.stockLookup(ids) : SelectProductUtils::StockMap{};
    for (std::int64_t id : ids) {
        const auto it = answer.find(id);
        if (it != answer.end() && it->second) {
            env_.showError(S::current().cannotModifyStockDeducted());
            return false;
        }
    }
    return true;
}

bool ProductModifier::applyMultiple(std::vector<ProductOptionItem>& list,
                                    const std::vector<ProductOptionItem>& initial,
                                    const ProductOptionGroup& group,
                                    const ProductOptionItem& option, double quantity) const {
    auto existing = std::find_if(list.begin(), list.end(),
                                 [&](const ProductOptionItem& item) { return modifierSame(item, option); });
    if (!canSetQuantityFromInitial(modifierInitialQuantity(initial, option), quantity)) return false;
    double total = quantity - (existing == list.end() ? 0.0 : existing->quantity);
    for (const ProductOptionItem& item : list) {
        if (modifierInGroup(item, group)) total += item.quantity;
    }
    if (total > group.maxChoose + kModifierTolerance) {
        env_.showError(S::current().maxQuantityOfThisGroup(trimZero(group.maxChoose)));
        return false;
    }
    if (existing == list.end()) {
        // Nothing chosen and nothing asked for: no empty entry joins the setup.
        if (quantity <= 0) return false;
        ProductOptionItem copy = option.clone();
        copy.quantity = quantity;
        list.push_back(std::move(copy));
    } else if (quantity > 0) {
        existing->quantity = quantity;
    } else {
        list.erase(existing);
    }
    return true;
}

bool ProductModifier::selectTopping(const ProductOptionGroup& group,
                                    const ProductOptionItem& option, double quantity,
                                    bool fromNested) {
    const std::optional<ToppingChooseType> rule = modifierRule(group);
    if (rule != ToppingChooseType::one && rule != ToppingChooseType::multiple) return false;
    if (rule == ToppingChooseType::one && fromNested) return false;
    if (!checkChangeTopping()) return false;
    const std::vector<ProductOptionItem> initial =
        args_.initialSpec ? args_.initialSpec->options : std::vector<ProductOptionItem>{};
    if (rule == ToppingChooseType::multiple)
        return applyMultiple(setup_.options, initial, group, option, quantity);

    std::vector<ProductOptionItem> same;
    for (const ProductOptionItem& item : setup_.options) {
        if (modifierInGroup(item, group)) same.push_back(item);
    }
    for (const ProductOptionItem& item : same) {
        if (!canSetQuantityFromInitial(modifierInitialQuantity(initial, item), 0)) return false;
    }
    bool wasChosen = false;
    for (const ProductOptionItem& item : same) {
        wasChosen = wasChosen || modifierSame(item, option);
        setup_.comboChildOptions.erase(item.productId);
    }
    setup_.options.erase(std::remove_if(setup_.options.begin(), setup_.options.end(),
                                        [&](const ProductOptionItem& item) {
                                            return modifierInGroup(item, group);
                                        }),
                         setup_.options.end());
    if (!wasChosen) {
        ProductOptionItem copy = option.clone();
        copy.quantity = 1;
        setup_.options.push_back(std::move(copy));
    }
    return true;
}

bool ProductModifier::selectNestedTopping(const ProductOptionGroup& nestedGroup,
                                          const ProductOptionItem& parent,
                                          const ProductOptionItem& nested, double quantity) {
    const std::int64_t key = parent.productId;
    if (key == 0) return false;
    const std::optional<ToppingChooseType> rule = modifierRule(nestedGroup);
    if (rule != ToppingChooseType::one && rule != ToppingChooseType::multiple) return false;
    // A saved line's nested choices are guarded like its own options, before anything changes.
    if (!checkChangeTopping()) return false;
    std::vector<ProductOptionItem> current;
    if (auto it = setup_.comboChildOptions.find(key); it != setup_.comboChildOptions.end())
        current = it->second;
    std::vector<ProductOptionItem> initial;
    if (args_.initialSpec) {
        if (auto it = args_.initialSpec->comboChildOptions.find(key);
            it != args_.initialSpec->comboChildOptions.end())
            initial = it->second;
    }
    if (rule == ToppingChooseType::multiple) {
        if (!applyMultiple(current, initial, nestedGroup, nested, quantity)) return false;
    } else {
        auto chosen = std::find_if(current.begin(), current.end(), [&](const ProductOptionItem& item) {
            return modifierInGroup(item, nestedGroup);
        });
        bool wasTapped = false;
        if (chosen != current.end()) {
            if (!canSetQuantityFromInitial(modifierInitialQuantity(initial, *chosen), 0)) return false;
            wasTapped = modifierSame(*chosen, nested);
            current.erase(chosen);
        }
        if (!wasTapped) {
            ProductOptionItem copy = nested.clone();
            copy.quantity = 1;
            current.push_back(std::move(copy));
        }
    }
    if (current.empty()) {
        setup_.comboChildOptions.erase(key);
    } else {
        setup_.comboChildOptions[key] = std::move(current);
    }
    return true;
}

std::vector<ProductOptionItem> ProductModifier::getNestedOptions(
    const ProductOptionItem& option) const {
    if (option.productId == 0) return {};
    const auto it = setup_.comboChildOptions.find(option.productId);
    return it == setup_.comboChildOptions.end() ? std::vector<ProductOptionItem>{} : it->second;
}

std::optional<ProductOptionItem> ProductModifier::chosenOption(
    const ProductOptionItem& option) const {
    for (const ProductOptionItem& item : setup_.options) {
        if (modifierSame(item, option)) return item;
    }
    return std::nullopt;
}

bool ProductModifier::submit() {
    if (!canSubmit()) return false;
    const bool hasForm = args_.product.hasEnabledServiceSubjectConfig();
    if (hasForm && !serviceSubject_->validate()) return false;
    if (!SelectProductUtils::validateStock(args_.stockLookup, args_.product, setup_,
                                           args_.initialSpec, env_.showError))
        return false;
    setup_.note = note_->text();
    if (canEditPrice() || priceEditGranted_) {
        if (const std::optional<double> typed = NumberFormatUtils::parseDouble(price_->text()))
            setup_.price = *typed;
    }
    if (hasForm) setup_.serviceSubjectData = serviceSubject_->data();
    if (args_.onSubmit) args_.onSubmit(setup_);
    return true;
}
