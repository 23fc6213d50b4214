#include "ordering/product/ordering_products.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/promotion/promotion.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_product_item_card.h"
#include "ordering/product/ordering_product_item_tile.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "resources/s.h"

namespace {

// What a card or tile does when tapped, long-pressed or lowered: a sub-menu opens, a product goes
// to the order screen's tap action unless the order is pending.
struct OrderingEntryActions {
    std::function<void()> onTap;
    std::function<void()> onLongPress;
    std::function<void()> onDecrease;
};

OrderingEntryActions orderingEntryActions(const ProductOrMenu& entry,
                                          const OrderingProductHooks& hooks) {
    OrderingEntryActions actions;
    if (entry.menu && !entry.product) {
        const Menu menu = *entry.menu;
        actions.onTap = [&hooks, menu] {
            if (hooks.selectSubMenu) hooks.selectSubMenu(menu);
        };
        return actions;
    }
    const Product product = *entry.product;
    const std::int64_t id = product.productId.value_or(0);
    const auto tap = [&hooks, product](bool longPress) {
        if (hooks.orderIsPending && hooks.orderIsPending()) return;
        if (hooks.tapProduct) hooks.tapProduct(product, longPress);
    };
    actions.onTap = [tap] { tap(false); };
    actions.onLongPress = [tap] { tap(true); };
    actions.onDecrease = [&hooks, id] {
        if (hooks.decrease) hooks.decrease(id);
    };
    return actions;
}

}  // namespace

OrderingProductHooks OrderingProductHooks::wire(OrderingProductBloc* products,
                                                OrderingStockCubit* stock, OrderingOrderBloc* order,
                                                std::function<void(const Product&, bool)> tapProduct) {
    OrderingProductHooks hooks;
    QPointer<OrderingStockCubit> s(stock);
    hooks.stockQuantity = [s](std::int64_t id) { return s ? s->getStockQuantity(id) : std::nullopt; };
    hooks.selectedQuantity = [s](std::int64_t id) {
        return s ? s->getSelectedQuantity(id) : std::nullopt;
    };
    hooks.allowOverselling = [s](std::int64_t id) {
        return s ? s->getAllowOverselling(id) : std::nullopt;
    };
    hooks.tapProduct = std::move(tapProduct);
    QPointer<OrderingProductBloc> p(products);
    QPointer<OrderingOrderBloc> o(order);
    hooks.decrease = [p, o](std::int64_t productId) {
        if (!o) return;
        o->add(OnDecreaseOrderItem{productId, [p, productId](double difference) {
                                       if (p) p->add(OnAdjustProductQuantity::one(productId, difference));
                                   }});
    };
    hooks.orderIsPending = [o] { return o && OrderInfoExt::isPending(o->state().order()); };
    hooks.appliedPromotions = [o] {
        return o ? o->state().appliedPromotions : std::vector<Promotion>{};
    };
    hooks.canAddEditOrder = [] { return PermissionExt::isGranted(Permission::addEditOrder); };
    hooks.showError = [](const QString& message) { ViewUtils::showToastError(message); };
    hooks.selectSubMenu = [p](const Menu& menu) {
        if (p) p->add(OnSelectSubMenu{menu});
    };
    hooks.loadMore = [p] {
        if (p) p->add(OnLoadMoreProducts{});
    };
    return hooks;
}

ProductEntryLook orderingEntryLook(const ProductOrMenu& entry, const OrderingProductState& state,
                                   const OrderingProductHooks& hooks, bool list) {
    ProductEntryLook look;
    if (entry.menu && !entry.product) {
        look.isMenu = true;
        look.name = entry.menu->name.value_or(QString());
        look.price = NumberFormatUtils::format(0.0);
        return look;
    }
    if (!entry.product) return look;
    const Product& product = *entry.product;
    const std::int64_t id = product.productId.value_or(0);
    look.name = product.translatedName();
    look.price = NumberFormatUtils::format(product.price);
    if (const auto struck = ProductGridRules::struckPrice(product))
        look.struckPrice = NumberFormatUtils::format(*struck);
    look.image = product.productThumbnail1.value_or(QString());
    const auto quantity = state.mapQuantity.find(id);
    look.quantity = quantity == state.mapQuantity.end() ? 0 : quantity->second;
    if (hooks.stockQuantity) look.stock = hooks.stockQuantity(id);
    if (hooks.selectedQuantity) look.selectedQuantity = hooks.selectedQuantity(id);
    const bool productOversells = product.allowOverselling == 1;
    std::optional<bool> live;
    if (!list && hooks.allowOverselling) live = hooks.allowOverselling(id);
    look.allowOverselling = live.value_or(productOversells);
    const bool conflict = ProductGridRules::promotionConflict(
        product, hooks.appliedPromotions ? hooks.appliedPromotions() : std::vector<Promotion>{});
    const bool mayEdit = !hooks.canAddEditOrder || hooks.canAddEditOrder();
    look.showStock = state.showStock;
    if (list) {
        // The list honours the same right as the grid: a user who may not change the order
        // cannot add through its tiles either.
        look.enabled = !conflict && mayEdit;
    } else {
        look.enabled = mayEdit;
        if (conflict) look.blockingText = S::current().promotionNotCombinable();
    }
    return look;
}

// ---- grid ----

OrderingProducts::OrderingProducts(const OrderingProductHooks& hooks, bool tablet, QWidget* parent)
    : QWidget(parent), hooks_(hooks), tablet_(tablet) {
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OrderingProducts::onScroll);
}

void OrderingProducts::showState(const OrderingProductState& state) {
    state_ = state;
    rebuild();
}

void OrderingProducts::setBottomBarHeight(double height) {
    if (height == bottomBarHeight_) return;
    bottomBarHeight_ = height;
    rebuild();
}

void OrderingProducts::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int columns = ProductGridRules::crossAxisCount(
        width(), tablet_, hooks_.maxProductPerRow ? hooks_.maxProductPerRow() : std::nullopt);
    if (columns != columns_) rebuild();
}

void OrderingProducts::rebuild() {
    columns_ = ProductGridRules::crossAxisCount(
        width(), tablet_, hooks_.maxProductPerRow ? hooks_.maxProductPerRow() : std::nullopt);
    const int offset = scroll_->verticalScrollBar()->value();
    cards_.clear();
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, int(bottomBarHeight_ + 12));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const double cellWidth = (width() - (columns_ - 1) * 10.0) / columns_;
    const double ratio = ProductGridRules::cellRatio(width(), columns_);
    int index = 0;
    for (const ProductOrMenu& entry : state_.items) {
        QWidget* cell = nullptr;
        if (!entry.product && !entry.menu) {
            cell = new QWidget;
            cell->setFixedSize(0, 0);
        } else {
            const ProductEntryLook look = orderingEntryLook(entry, state_, hooks_, false);
            OrderingEntryActions entryActions = orderingEntryActions(entry, hooks_);
            auto* card = new OrderingProductItemCard(
                look, {std::move(entryActions.onTap), std::move(entryActions.onLongPress),
                       std::move(entryActions.onDecrease), hooks_.showError});
            if (cellWidth > 0 && ratio > 0) card->setFixedHeight(int(cellWidth / ratio));
            cards_.push_back(card);
            cell = card;
        }
        grid->addWidget(cell, index / columns_, index % columns_);
        ++index;
    }
    column->addLayout(grid);
    column->addStretch();
    QWidget* old = scroll_->takeWidget();
    if (old) old->deleteLater();
    scroll_->setWidget(inner);
    scroll_->verticalScrollBar()->setValue(offset);
}

void OrderingProducts::onScroll(int value) {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    if (bar->maximum() <= 0) return;
    if (ProductGridRules::isBottom(value, bar->maximum()) && !state_.isFull && hooks_.loadMore)
        hooks_.loadMore();
}

// ---- list ----

OrderingProductsList::OrderingProductsList(const OrderingProductHooks& hooks, QWidget* parent)
    : QWidget(parent), hooks_(hooks) {
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OrderingProductsList::onScroll);
}

void OrderingProductsList::showState(const OrderingProductState& state) {
    state_ = state;
    loading_ = false;
    const int offset = scroll_->verticalScrollBar()->value();
    tiles_.clear();
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setSpacing(0);
    for (const ProductOrMenu& entry : state_.items) {
        if (!entry.product && !entry.menu) continue;
        const ProductEntryLook look = orderingEntryLook(entry, state_, hooks_, true);
        OrderingEntryActions entryActions = orderingEntryActions(entry, hooks_);
        auto* tile = new OrderingProductItemTile(
            look, {std::move(entryActions.onTap), std::move(entryActions.onDecrease), hooks_.showError});
        tiles_.push_back(tile);
        column->addWidget(tile);
    }
    column->addStretch();
    QWidget* old = scroll_->takeWidget();
    if (old) old->deleteLater();
    scroll_->setWidget(inner);
    scroll_->verticalScrollBar()->setValue(offset);
}

void OrderingProductsList::onScroll(int value) {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    if (bar->maximum() <= 0 || state_.isFull || loading_) return;
    if (bar->maximum() - value < 50 && hooks_.loadMore) {
        loading_ = true;
        hooks_.loadMore();
    }
}
