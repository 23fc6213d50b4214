#pragma once

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "sales_core/promotion/free_gift_selection.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// What a screen hands the gift picker ("/sales/ordering/select_free_gift").
struct SelectFreeGiftPageArgs {
    Promotion promotion;
    double maxTotalQuantity = 0;  // all gifts together; PromotionHelper::calculateTotalGiftItems
    std::vector<OrderItem> orderItems;  // the order's gift lines of this promotion
    std::function<void(std::vector<FreeGiftChoice>)> onSubmit;
    MaxSelectableQuantities getMaxSelectableQuantities;  // optional
};

Q_DECLARE_METATYPE(SelectFreeGiftPageArgs)

// What the gift picker reaches outside itself.
struct SelectFreeGiftEnvironment {
    FreeGiftSelection::ProductLookup loadProducts;
    // Opens the item configuration page for a gift that needs it, with the most that may be
    // chosen and the units the gift rule allows; `done` receives the chosen setup. The
    // configuration page lives in a later module, which installs the opener; without it such
    // gifts cannot be added here.
    std::function<void(QWidget* context, const Product& product, double maxQuantity,
                       std::set<std::int64_t> allowedUnitIds,
                       std::function<void(OrderItemSpec)> done)>
        configureProduct;
    std::function<void(const QString& message)> showToastError;
    std::function<void(QWidget* page)> close;

    static SelectFreeGiftEnvironment standard();
    // Where the later module installs the configuration opener for the standard environment.
    static void setConfigureProduct(decltype(configureProduct) opener);
};

// The gift picker: the promotion's gift products with their stock and a counter each, the
// chosen gifts, and the confirm button, enabled while something is chosen.
class SelectFreeGiftPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectFreeGiftPage(SelectFreeGiftPageArgs args,
                                std::optional<SelectFreeGiftEnvironment> env = std::nullopt,
                                QWidget* parent = nullptr);

    static QWidget* create(const SelectFreeGiftPageArgs& args);

    const FreeGiftSelection& selection() const { return selection_; }
    bool canConfirm() const;
    void tapRow(std::size_t index);
    void plus(std::size_t index);
    void minus(std::size_t index);
    void confirm();

private:
    void onTap(const Product& product, FreeGiftSelection::Tap outcome);
    void refresh();

    SelectFreeGiftPageArgs args_;
    SelectFreeGiftEnvironment env_;
    FreeGiftSelection selection_;
    QVBoxLayout* allList_ = nullptr;
    QVBoxLayout* chosenList_ = nullptr;
    QPushButton* confirm_ = nullptr;
    bool answered_ = false;
};
