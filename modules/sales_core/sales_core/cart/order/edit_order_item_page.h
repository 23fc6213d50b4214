#pragma once

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_item_setup.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the line editor is opened with.
struct EditOrderItemPageArgs {
    OrderItem item;
    Product product;
    std::optional<std::vector<OrderItem>> comboChildren;
    // Decides alone whether the price may be changed, and hides the price-edit request.
    std::optional<bool> canEditPrice;
    bool showDiscountTab = false;
    // Either the new item setup (from the configuration panel) or the changed line
    // (from the discount and surcharge tab).
    std::function<void(std::optional<OrderItemSpec>, std::optional<OrderItem>)> onSubmit;
    // The stock limit handed on to the configuration panel, left opaque here.
    std::function<std::optional<double>(const OrderItemSpec&)> stockLimit;
};
Q_DECLARE_METATYPE(EditOrderItemPageArgs)

// What the configuration panel gets from the page.
struct EditOrderItemPanelInput {
    const Product* product = nullptr;
    OrderItemSpec setup;
    bool canEditPrice = false;
    bool isSaved = false;  // lowering a saved quantity needs the cancel right, which the panel checks
    std::function<QCoro::Task<bool>()> requestPriceEdit;  // set only when a request is offered
    std::function<std::optional<double>(const OrderItemSpec&)> stockLimit;
    std::function<void(const OrderItemSpec&)> onConfirm;
};

// What the page reaches outside itself.
struct EditOrderItemEnvironment {
    std::function<bool()> hasChangePricePermission;
    std::function<bool()> otpEnabledForChangePrice;
    std::function<QCoro::Task<bool>(QWidget*)> verifyChangePrice;
    std::function<void(const QString&)> showToastError;
    // The product configuration panel lives in the product-picking module, after this one.
    std::function<QWidget*(EditOrderItemPanelInput)> buildPanel;

    static EditOrderItemEnvironment standard();
};

// Edits one order line: the configuration panel (unit, options, quantity, price, note) and, when
// asked, a second tab for the line's own discount and surcharge. It changes nothing itself: it
// hands the result to `onSubmit` and closes.
class EditOrderItemPage : public QWidget {
    Q_OBJECT
public:
    EditOrderItemPage(EditOrderItemPageArgs args,
                      EditOrderItemEnvironment env = EditOrderItemEnvironment::standard(),
                      QWidget* parent = nullptr);
    ~EditOrderItemPage() override;

    static bool canEditPrice(const std::optional<bool>& override, const OrderItem& item,
                             bool hasPermission);
    static bool canRequestPriceEdit(const std::optional<bool>& override, const OrderItem& item,
                                    bool hasPermission, bool otpEnabled);
    // Asks for a manager's code; a refusal shows the no-permission toast while the page shows.
    QCoro::Task<bool> requestPriceEdit();

    OrderItem& editedLine() { return line_; }

private:
    void finish();

    EditOrderItemPageArgs args_;
    EditOrderItemEnvironment env_;
    // The tab writes into this very line and hands it back.
    OrderItem line_;
};
