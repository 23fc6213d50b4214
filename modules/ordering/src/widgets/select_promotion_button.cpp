#include "ordering/widgets/select_promotion_button.h"

#include <algorithm>
#include <set>

#include "common/controls/navigation/navigator.h"
#include "common/enums/tax_promotion_enums.h"
#include "data/entities/promotion/promotion_ext.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "sales_core/cart/sales_core_routes.h"
#include "sales_core/promotion/select_free_gift_page.h"
#include "sales_core/promotion/select_promotion_page_args.h"

SelectPromotionButton::SelectPromotionButton(OrderingOrderBloc* order,
                                             OrderingProductBloc* products,
                                             OrderingStockCubit* stock, RoutePushGuard guard,
                                             Settings settings, QWidget* parent)
    : QToolButton(parent),
      order_(order),
      products_(products),
      stock_(stock),
      guard_(std::move(guard)),
      settings_(settings) {
    setObjectName(QStringLiteral("selectPromotionButton"));
    setFixedSize(settings_.size, settings_.size);
    setText(QStringLiteral("card_giftcard"));  // the icon font's gift ligature
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] { open(); });
    restyle();
}

void SelectPromotionButton::setActive(bool enabled) {
    if (settings_.enabled == enabled) return;
    settings_.enabled = enabled;
    restyle();
}

void SelectPromotionButton::restyle() {
    // Disabled still shows (at 70 %), so the cashier sees the feature is there.
    const int alpha = settings_.enabled ? 255 : 178;
    setStyleSheet(QStringLiteral("QToolButton{font-family:'Material Icons';font-size:24px;"
                                 "border:none;border-radius:8px;background:%1;color:rgba(252,115,43,%2);}")
                      .arg(settings_.background.name())
                      .arg(alpha));
}

void SelectPromotionButton::open() {
    if (!settings_.enabled || !order_) return;
    const OrderingOrderState& state = order_->state();
    SelectPromotionPageArgs args;
    args.order = state.order().clone();
    args.customer = state.customer;
    args.selectedPromotions = state.appliedPromotions;
    QPointer<SelectPromotionButton> self(this);
    args.onSubmit = [self](std::vector<Promotion> chosen, std::optional<OrderCustomer> customer) {
        if (self) self->submit(chosen, customer);
    };
    picker_ = guard_.open(Navigator::maybeOf(this),
                          QString::fromLatin1(SalesCoreRoutes::kSelectPromotion),
                          QVariant::fromValue(args));
}

void SelectPromotionButton::closePicker() {
    if (!picker_) return;
    Route* route = picker_;
    picker_.clear();
    if (Navigator* navigator = route->navigator()) navigator->removeRoute(route);
}

void SelectPromotionButton::submit(const std::vector<Promotion>& chosen,
                                   const std::optional<OrderCustomer>& customer) {
    if (!order_) return;
    QPointer<OrderingOrderBloc> order = order_;
    QPointer<OrderingProductBloc> products = products_;
    std::set<std::int64_t> applied;
    for (const Promotion& p : order_->state().appliedPromotions) {
        if (p.promotionId) applied.insert(*p.promotionId);
    }
    const auto gift = std::find_if(chosen.begin(), chosen.end(), [](const Promotion& p) {
        return PromotionExt::promotionTypeEnum(p) == PromotionTypeEnum::freeGift;
    });
    const bool newGift = gift != chosen.end() && !(gift->promotionId && applied.count(*gift->promotionId));
    if (!newGift) {
        OnApplyPromotions apply;
        apply.promotions = chosen;
        apply.onRemoved = [order, products, customer](const std::vector<OrderItem>& removed) {
            if (customer && order) order->add(OnChangeCustomer{customer});
            if (!removed.empty())
                SharedBlocFuncs::adjustBadgesWhenReady(
                    products, OnAdjustProductQuantity::fromRemovedOrderItems(removed));
        };
        order_->add(std::move(apply));
        closePicker();
        return;
    }

    // A new free gift: nothing applies until the gifts are chosen.
    const Promotion promotion = *gift;
    Navigator* navigator = Navigator::maybeOf(this);
    closePicker();
    if (!navigator) return;
    SelectFreeGiftPageArgs args;
    args.promotion = promotion;
    args.maxTotalQuantity = order_->totalGiftItems(promotion);
    QPointer<OrderingStockCubit> stock = stock_;
    args.getMaxSelectableQuantities = [stock](const std::vector<std::int64_t>& ids) {
        return stock ? stock->getMaxSelectableQuantities(ids)
                     : std::map<std::int64_t, std::optional<double>>{};
    };
    const std::vector<Promotion> promotions = chosen;
    args.onSubmit = [order, products, promotion, promotions](std::vector<FreeGiftChoice> picks) {
        if (!order) return;
        std::vector<PickedProduct> gifts;
        std::vector<std::pair<Product, std::optional<OrderItemSpec>>> entries;
        for (const FreeGiftChoice& pick : picks) {
            gifts.push_back(PickedProduct{pick.product, pick.setup});
            entries.emplace_back(pick.product, pick.setup);
        }
        OnApplyPromotions apply;
        apply.promotions = promotions;
        apply.onRemoved = [order, products, promotion, gifts](const std::vector<OrderItem>& removed) {
            if (order) order->add(OnAddFreeGift{promotion, gifts});
            if (!removed.empty())
                SharedBlocFuncs::adjustBadgesWhenReady(
                    products, OnAdjustProductQuantity::fromRemovedOrderItems(removed));
        };
        order->add(std::move(apply));
        SharedBlocFuncs::adjustBadgesWhenReady(products, OnAdjustProductQuantity::batch(entries));
    };
    navigator->openNamed(QString::fromLatin1(SalesCoreRoutes::kSelectFreeGift),
                         QVariant::fromValue(args));
}
