#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/catalogue/unit.h"
#include "ordering/product/external_product.h"

class TextController;

// What the quick-add dialog decides: its texts, which value the keypad edits, the rule that the
// first key after opening or after switching replaces the value, the checks of name, tax and
// quantity and the record it hands over. The dialog draws it; tests drive it directly.
class QuickAddItemForm {
public:
    QuickAddItemForm();
    ~QuickAddItemForm();

    TextController& name() const { return *name_; }
    TextController& quantity() const { return *quantity_; }
    TextController& price() const { return *price_; }
    TextController& tax() const { return *tax_; }
    TextController& note() const { return *note_; }
    TextController& edited() const { return editingPrice_ ? *price_ : *quantity_; }

    bool editingPrice() const { return editingPrice_; }
    bool replaceOnNextKey() const { return replaceOnNextKey_; }
    // A tap on the quantity tile (false) or the unit-price tile (true).
    void tapTile(bool priceTile);
    // Before a keypad key applies.
    void beforeKey();
    // After a keypad key applied to the quantity: what does not read as a positive amount
    // becomes "0", unless it is "0" and the decimal separator (a fraction being typed).
    void afterQuantityKey();

    // The texts read as numbers, 0 when they do not read.
    double quantityValue() const;
    double priceValue() const;
    double taxValue() const;
    double total() const { return quantityValue() * priceValue(); }

    static std::optional<QString> validateName(const QString& text);
    static std::optional<QString> validateTax(const QString& text);

    std::vector<int> printPlaces;
    std::vector<Unit> units;
    std::optional<Unit> unit;

    // The record for the order, or none after telling the user what is wrong: a name and a
    // tax the fields refuse, or a quantity that is not above 0 (through `showError`).
    std::optional<ExternalProduct> submit(const std::function<void(const QString&)>& showError) const;

private:
    std::unique_ptr<TextController> name_;
    std::unique_ptr<TextController> quantity_;
    std::unique_ptr<TextController> price_;
    std::unique_ptr<TextController> tax_;
    std::unique_ptr<TextController> note_;
    bool editingPrice_ = false;
    bool replaceOnNextKey_ = true;
};
