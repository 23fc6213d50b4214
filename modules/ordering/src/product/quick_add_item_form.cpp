#include "ordering/product/quick_add_item_form.h"

#include "common/input/text_controller.h"
#include "common/models/num_config.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"

namespace {

double quickAddNumber(const QString& text) {
    return NumberFormatUtils::parseDouble(text).value_or(0);
}

}  // namespace

QuickAddItemForm::QuickAddItemForm()
    : name_(std::make_unique<TextController>()),
      quantity_(std::make_unique<TextController>(QStringLiteral("1"))),
      price_(std::make_unique<TextController>(QStringLiteral("0"))),
      tax_(std::make_unique<TextController>(QStringLiteral("0"))),
      note_(std::make_unique<TextController>()) {}

QuickAddItemForm::~QuickAddItemForm() = default;

void QuickAddItemForm::tapTile(bool priceTile) {
    if (priceTile != editingPrice_) editingPrice_ = priceTile;
    replaceOnNextKey_ = true;
}

void QuickAddItemForm::beforeKey() {
    if (!replaceOnNextKey_) return;
    edited().clear();
    replaceOnNextKey_ = false;
}

void QuickAddItemForm::afterQuantityKey() {
    const QString text = quantity_->text();
    if (quickAddNumber(text) > 0) return;
    if (text == QStringLiteral("0") + NumConfig::current().decimalSeparator) return;
    quantity_->setText(QStringLiteral("0"));
}

double QuickAddItemForm::quantityValue() const { return quickAddNumber(quantity_->text()); }
double QuickAddItemForm::priceValue() const { return quickAddNumber(price_->text()); }
double QuickAddItemForm::taxValue() const { return quickAddNumber(tax_->text()); }

std::optional<QString> QuickAddItemForm::validateName(const QString& text) {
    // A name of blanks would print as an empty line on the bill and the kitchen ticket.
    if (text.trimmed().isEmpty()) return S::current().mustNotEmpty();
    return std::nullopt;
}

std::optional<QString> QuickAddItemForm::validateTax(const QString& text) {
    const double tax = quickAddNumber(text);
    if (tax > 100) return S::current().percentNotGreater100();
    // A negative tax would lower the line below its own price.
    if (tax < 0) return S::current().invalidData();
    return std::nullopt;
}

std::optional<ExternalProduct> QuickAddItemForm::submit(
    const std::function<void(const QString&)>& showError) const {
    if (validateName(name_->text()) || validateTax(tax_->text())) return std::nullopt;
    if (!(quantityValue() > 0)) {
        if (showError) showError(S::current().quantityMustBeGreaterThan0());
        return std::nullopt;
    }
    ExternalProduct out;
    out.name = name_->text().trimmed();
    out.quantity = quantityValue();
    out.price = priceValue();
    out.taxPercent = taxValue();
    out.note = note_->text();
    out.printPlaces = printPlaces;
    out.categoryName = S::current().quickAdd();
    out.categoryId = ExternalProduct::kQuickAddCategoryId;
    out.unit = unit;
    return out;
}
