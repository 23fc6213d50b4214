#include "ordering/product/ordering_product_area.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/services/log_utils.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_product_categories.h"
#include "ordering/product/ordering_product_menu_breadcrumb.h"
#include "ordering/product/ordering_stock_cubit.h"

OrderingProductArea::OrderingProductArea(OrderingProductBloc* products, OrderingStockCubit* stock,
                                         OrderingProductHooks hooks, bool tablet, QWidget* parent)
    : QWidget(parent), products_(products), stock_(stock), hooks_(std::move(hooks)), tablet_(tablet) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    rebuildLayout();
    if (products_) connect(products_, &OrderingProductBloc::stateChanged, this, &OrderingProductArea::onProductState);
    if (stock_) connect(stock_, &OrderingStockCubit::stateChanged, this, &OrderingProductArea::rebuildItems);
}

void OrderingProductArea::onProductState() {
    if (!products_) return;
    const OrderingProductState& state = products_->state();
    if (state.displayAsList != asList_) {
        rebuildLayout();
        return;
    }
    if (state.rebuildTabs) rebuildTabs();
    if (state.rebuildItems) rebuildItems();
}

void OrderingProductArea::rebuildLayout() {
    if (body_) body_->deleteLater();
    grid_ = nullptr;
    list_ = nullptr;
    categories_ = nullptr;
    dropdown_ = nullptr;
    breadcrumb_ = nullptr;
    asList_ = products_ && products_->state().displayAsList;
    body_ = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    if (asList_) {
        listColumn_ = new QVBoxLayout;
        gridRow_ = nullptr;
        list_ = new OrderingProductsList(hooks_);
        bodyColumn->addLayout(listColumn_);
        bodyColumn->addWidget(list_, 1);
    } else {
        gridRow_ = new QHBoxLayout;
        listColumn_ = nullptr;
        grid_ = new OrderingProducts(hooks_, tablet_);
        gridRow_->addWidget(grid_, 5);
        bodyColumn->addLayout(gridRow_, 1);
    }
    column_->addWidget(body_);
    rebuildTabs();
    rebuildItems();
}

void OrderingProductArea::rebuildTabs() {
    if (!products_) return;
    const OrderingProductState& state = products_->state();
    QPointer<OrderingProductBloc> products = products_;
    const auto change = [products](int index) {
        if (products) products->add(OnChangeTab{index});
    };
    if (gridRow_) {
        if (categories_) categories_->deleteLater();
        categories_ = new OrderingProductCategories(state.allTabs, state.visibleTabIds,
                                                    state.tabIndex, change, tablet_);
        gridRow_->insertWidget(0, categories_, 2);
    } else if (listColumn_) {
        if (dropdown_) dropdown_->deleteLater();
        dropdown_ = new OrderingProductCategoryDropdown(state.allTabs, state.visibleTabIds,
                                                        state.tabIndex, change);
        listColumn_->insertWidget(0, dropdown_);
    }
}

void OrderingProductArea::rebuildItems() {
    if (!products_) return;
    const OrderingProductState& state = products_->state();
    if (breadcrumb_) {
        breadcrumb_->deleteLater();
        breadcrumb_ = nullptr;
    }
    if (!state.menuBackStack.empty()) {
        QPointer<OrderingProductBloc> products = products_;
        breadcrumb_ = new OrderingProductMenuBreadcrumb(state.menuBackStack, [products](int index) {
            if (products) products->add(OnBackToMenu{index});
        });
        column_->insertWidget(0, breadcrumb_);
    }
    if (grid_) grid_->showState(state);
    if (list_) list_->showState(state);
}

QCoro::Task<void> OrderingProductArea::refresh(QPointer<OrderingProductArea> self) {
    if (!self || !self->products_) co_return;
    QPointer<OrderingProductBloc> products = self->products_;
    QPointer<OrderingStockCubit> stock = self->stock_;
    products->add(OnRefreshProducts{});
    // The first state after the request that reports the refresh as done; an earlier one may
    // still carry the flag of a previous refresh.
    do {
        co_await qCoro(products.data(), &OrderingProductBloc::stateChanged);
    } while (products && !products->state().refreshCompleted);
    if (stock) {
        try {
            co_await stock->syncProductStock();
        } catch (const std::exception& error) {
            LogUtils::error(QStringLiteral("stock sync on refresh: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    if (self && self->grid_ && products) products->add(OnChangeTab{products->state().tabIndex});
}
