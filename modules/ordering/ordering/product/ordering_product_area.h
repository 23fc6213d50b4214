#pragma once

#include <QPointer>
#include <QWidget>

#include "ordering/product/ordering_products.h"

class OrderingProductCategories;
class OrderingProductCategoryDropdown;
class OrderingProductMenuBreadcrumb;
class QHBoxLayout;
class QVBoxLayout;

namespace QCoro {
template <typename T>
class Task;
}

// The product half of an order screen: categories beside the grid, or the list with its
// category dropdown, chosen by the state's `displayAsList`, with the menu breadcrumb above while
// a sub-menu is open. It reads the state machines the page provides and never makes or closes
// them; tabs redraw on `rebuildTabs`, products on `rebuildItems` and on every stock change.
class OrderingProductArea : public QWidget {
    Q_OBJECT
public:
    OrderingProductArea(OrderingProductBloc* products, OrderingStockCubit* stock,
                        OrderingProductHooks hooks, bool tablet, QWidget* parent = nullptr);

    OrderingProducts* grid() const { return grid_; }
    OrderingProductsList* list() const { return list_; }
    OrderingProductCategories* categories() const { return categories_; }
    OrderingProductCategoryDropdown* dropdown() const { return dropdown_; }
    OrderingProductMenuBreadcrumb* breadcrumb() const { return breadcrumb_; }

    // Pull to refresh: products, then stock (a failed stock sync is logged and counts as done),
    // then the grid loads its tab again.
    static QCoro::Task<void> refresh(QPointer<OrderingProductArea> self);

private:
    void onProductState();
    void rebuildLayout();
    void rebuildTabs();
    void rebuildItems();

    QPointer<OrderingProductBloc> products_;
    QPointer<OrderingStockCubit> stock_;
    OrderingProductHooks hooks_;
    bool tablet_;
    bool asList_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    OrderingProducts* grid_ = nullptr;
    OrderingProductsList* list_ = nullptr;
    OrderingProductCategories* categories_ = nullptr;
    OrderingProductCategoryDropdown* dropdown_ = nullptr;
    OrderingProductMenuBreadcrumb* breadcrumb_ = nullptr;
    QHBoxLayout* gridRow_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
};
