#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/entities/catalogue/product_option_group.h"
#include "select_product/product_modifier.h"

class QLabel;

// What every option-group view of one panel shares: the panel's reads, its selection calls and
// where the groups' expanded flags live (they must survive the panel's redraws).
struct ToppingGroupContext {
    std::function<std::optional<double>(std::optional<std::int64_t>, std::optional<double>)>
        getRemainQuantity;
    std::function<std::vector<ProductOptionItem>(const ProductOptionItem&)> getNestedOptions;
    // Chosen parent, nested group, nested option, quantity; true when the choice was applied.
    std::function<bool(const ProductOptionItem&, const ProductOptionGroup&,
                       const ProductOptionItem&, double)>
        onSelectNested;
    std::map<QString, bool>* expanded = nullptr;  // by group path
};

// A full-width header on a light grey band: title, trailing text and an optional arrow.
class ToppingHeaderLine : public QWidget {
    Q_OBJECT
public:
    ToppingHeaderLine(const QString& title, const std::optional<QString>& trailing = std::nullopt,
                      std::optional<bool> expanded = std::nullopt,
                      std::function<void()> onTap = {}, QWidget* parent = nullptr);
    QString trailingText() const;
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* trailing_ = nullptr;
    std::function<void()> onTap_;
};

// One option row of a group: the chosen quantity ("2x"), the name with the stock left, the price
// and, for a changeable chosen option, the remove button. The radio form serves one-choice
// groups.
class ToppingOptionRow : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString name;
        std::optional<double> remain;
        double price = 0;
        double selectedQuantity = 0;
        bool radio = false;
        bool checked = false;
        bool readOnly = false;
        std::function<void()> onTap;
        std::function<void()> onRemove;
    };
    explicit ToppingOptionRow(Fields fields, QWidget* parent = nullptr);

    QString quantityText() const;
    QString titleText() const;
    bool hasRemoveButton() const { return bool(removeButton_); }
    bool isChecked() const { return f_.checked; }
    void tap();
    void remove();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Fields f_;
    QLabel* quantity_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* removeButton_ = nullptr;
};

// One option group with its choice rule: a header that folds it, one row per option and, under
// each chosen option, the groups of the option's own product. A product met again among its own
// option's products (or nesting deeper than an order line keeps) shows no further groups.
class ToppingGroupView : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        ProductOptionGroup group;
        std::vector<ProductOptionItem> selectedOptions;
        bool initiallyExpanded = false;
        bool isCombo = false;
        std::function<void(const ProductOptionItem&, double)> onSelect;
        std::function<void(const ProductOptionItem&, double)> onSelectFromNested;
        QString path;                         // identifies the group among the panel's
        std::vector<std::int64_t> ancestors;  // product ids above this group
    };
    ToppingGroupView(Fields fields, const ToppingGroupContext& context, QWidget* parent = nullptr);

    bool isExpanded() const;
    void toggle();
    ToppingHeaderLine* header() const { return header_; }
    const std::vector<ToppingOptionRow*>& rows() const { return rows_; }
    const std::vector<ToppingGroupView*>& nestedGroups() const { return nested_; }

    // The shown name of an option: its name, with its unit in brackets in a combo.
    static QString shownName(const ProductOptionItem& option, bool isCombo);
    // How much one tap adds: the option's own quantity, 1 when it has none.
    static double optionStep(const ProductOptionItem& option);

private:
    void build();

    Fields f_;
    const ToppingGroupContext& ctx_;
    ToppingHeaderLine* header_ = nullptr;
    std::vector<ToppingOptionRow*> rows_;
    std::vector<ToppingGroupView*> nested_;
};

// One suggested topping: image, name, price, and the chosen quantity as a badge.
class SuggestedToppingCard : public QWidget {
    Q_OBJECT
public:
    SuggestedToppingCard(const ProductOptionItem& option, double quantity,
                         std::function<void()> onTap, QWidget* parent = nullptr);
    double quantity() const { return quantity_; }
    QString badgeText() const;
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double quantity_;
    std::function<void()> onTap_;
};

// The band of "frequently bought together" cards; hidden when there are no suggestions.
class SuggestedToppingSection : public QWidget {
    Q_OBJECT
public:
    using OnSelect =
        std::function<void(const ProductOptionGroup&, const ProductOptionItem&, double)>;
    SuggestedToppingSection(const std::vector<SuggestedTopping>& suggestions,
                            const std::vector<ProductOptionItem>& chosen, OnSelect onSelect,
                            QWidget* parent = nullptr);
    const std::vector<SuggestedToppingCard*>& cards() const { return cards_; }

    // What a tap on a suggestion asks of the panel: the upsell copy and the quantity to set.
    static std::pair<ProductOptionItem, double> tapRequest(
        const SuggestedTopping& suggestion, const std::vector<ProductOptionItem>& chosen);

private:
    std::vector<SuggestedToppingCard*> cards_;
};
