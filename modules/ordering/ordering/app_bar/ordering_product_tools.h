#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/enums/permission.h"
#include "ordering/order/ordering_order_event.h"

class OrderingOrderBloc;
class OrderingProductBloc;
class QComboBox;
class QPushButton;
struct SelectProductPageArgs;

// What the tool row reaches outside the page's two state machines; tests fill it by hand.
struct OrderingToolsEnvironment {
    // Permission.isGranted (no toast).
    std::function<bool(Permission)> isGranted;
    // Opens the quick-add dialog; its submit hands over the ad-hoc item.
    std::function<void(QWidget* context, std::function<void(const ExternalProduct&)> onSubmit)>
        openQuickAdd;
    // Opens the multi-select product page ("/select_product").
    std::function<void(QWidget* context, const SelectProductPageArgs& args)> openSelectProduct;
    // Opens the order's promotion picker.
    std::function<void(QWidget* context)> openPromotions;

    static OrderingToolsEnvironment standard();
};

// The row between the customer bar and the product grid: promotions, search (phones), quick
// add, sale channel and price list. It keeps nothing of its own: it redraws from the order and
// product states and acts by sending them events. Entries the user may not use are shown dimmed
// and ignore taps; only quick add hides (when the grid turns it off).
class OrderingProductTools : public QWidget {
    Q_OBJECT
public:
    using StockQuery =
        std::function<std::map<std::int64_t, std::optional<double>>(const std::vector<std::int64_t>&)>;

    OrderingProductTools(OrderingOrderBloc* orderBloc, OrderingProductBloc* productBloc,
                         StockQuery maxSelectableQuantities, bool phone,
                         OrderingToolsEnvironment env = OrderingToolsEnvironment::standard(),
                         QWidget* parent = nullptr);

    QPushButton* promotionButton() const { return promotion_; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* quickAddButton() const { return quickAdd_; }
    QComboBox* channelBox() const { return channel_; }
    QComboBox* policyBox() const { return policy_; }

    void tapQuickAdd();
    void tapSearch();
    void chooseChannel(int index);
    void choosePolicy(int index);

private:
    bool mayEditOrder() const;
    void redraw();

    OrderingOrderBloc* order_;
    OrderingProductBloc* product_;
    StockQuery maxSelectable_;
    OrderingToolsEnvironment env_;
    QPushButton* promotion_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* quickAdd_ = nullptr;
    QComboBox* channel_ = nullptr;
    QComboBox* policy_ = nullptr;
    bool redrawing_ = false;
};
