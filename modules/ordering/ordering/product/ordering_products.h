#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ordering/product/ordering_product_state.h"
#include "ordering/product/product_grid_rules.h"

class OrderingProductBloc;
class OrderingOrderBloc;
class OrderingStockCubit;
class OrderingProductItemCard;
class OrderingProductItemTile;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;
struct Promotion;

// What the product views read and do beyond the product state: live stock, the open order and
// the order screen's tap action. The order screens wire it to their state machines (wire());
// tests give plain functions.
struct OrderingProductHooks {
    std::function<std::optional<double>(std::int64_t)> stockQuantity;
    std::function<std::optional<double>(std::int64_t)> selectedQuantity;
    std::function<std::optional<bool>(std::int64_t)> allowOverselling;
    // The order screens' shared tap action (add at once, or open the configuration page).
    std::function<void(const Product&, bool longPress)> tapProduct;
    // Lowers the product's quantity in the order and its badge.
    std::function<void(std::int64_t productId)> decrease;
    std::function<bool()> orderIsPending;
    std::function<std::vector<Promotion>()> appliedPromotions;
    // "addEditOrder" of the signed-in user.
    std::function<bool()> canAddEditOrder;
    std::function<std::optional<std::int64_t>()> maxProductPerRow;
    std::function<void(const QString&)> showError;
    std::function<void(const Menu&)> selectSubMenu;
    std::function<void()> loadMore;

    // The hooks of an order screen: stock from `stock`, the order and its decrease from
    // `order`, sub-menus and paging to `products`, taps to `tapProduct`.
    static OrderingProductHooks wire(OrderingProductBloc* products, OrderingStockCubit* stock,
                                     OrderingOrderBloc* order,
                                     std::function<void(const Product&, bool)> tapProduct);
};

// What a card or tile shows for one entry. `list`: a tile, which reads overselling from the
// product alone and is enabled unless a promotion conflict blocks it. Both refuse taps of a
// user who may not change the order.
ProductEntryLook orderingEntryLook(const ProductOrMenu& entry, const OrderingProductState& state,
                                   const OrderingProductHooks& hooks, bool list);

// The product grid: cards in columns by width (or the shop's per-row setting), paging at the end.
class OrderingProducts : public QWidget {
    Q_OBJECT
public:
    OrderingProducts(const OrderingProductHooks& hooks, bool tablet, QWidget* parent = nullptr);
    void showState(const OrderingProductState& state);
    const std::vector<OrderingProductItemCard*>& cards() const { return cards_; }
    int columns() const { return columns_; }
    QScrollArea* scrollArea() const { return scroll_; }
    void setBottomBarHeight(double height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onScroll(int value);
    void rebuild();

    const OrderingProductHooks& hooks_;
    bool tablet_;
    OrderingProductState state_;
    QScrollArea* scroll_ = nullptr;
    std::vector<OrderingProductItemCard*> cards_;
    int columns_ = 0;
    double bottomBarHeight_ = 0;
};

// The product list: tiles under each other, paging when fewer than 50 points remain.
class OrderingProductsList : public QWidget {
    Q_OBJECT
public:
    explicit OrderingProductsList(const OrderingProductHooks& hooks, QWidget* parent = nullptr);
    void showState(const OrderingProductState& state);
    const std::vector<OrderingProductItemTile*>& tiles() const { return tiles_; }
    QScrollArea* scrollArea() const { return scroll_; }

private:
    void onScroll(int value);

    const OrderingProductHooks& hooks_;
    OrderingProductState state_;
    QScrollArea* scroll_ = nullptr;
    std::vector<OrderingProductItemTile*> tiles_;
    bool loading_ = false;
};
