#include "ordering/utils/shared_bloc_listeners.h"

#include <QPointer>

#include <memory>
#include <set>

#include "data/entities/promotion/promotion_ext.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"

namespace SharedBlocListeners {

bool reloadProducts(const OrderingProductState& next) { return next.needLoadItems; }

std::optional<std::optional<std::int64_t>> changeCustomer(const OrderingOrderState& previous,
                                                          const OrderingOrderState& next) {
    const auto idOf = [](const OrderingOrderState& state) {
        return state.customer ? std::optional<std::int64_t>(state.customer->id) : std::nullopt;
    };
    if (idOf(previous) == idOf(next)) return std::nullopt;
    return next.customer ? next.customer->groupId : std::nullopt;
}

std::optional<std::vector<Promotion>> scheduleSpcbPromotions(const OrderingOrderState& previous,
                                                             const OrderingOrderState& next) {
    if (previous.spcbPromotions == next.spcbPromotions || !next.isInited) return std::nullopt;
    return next.spcbPromotions;
}

std::optional<bool> updateSpcbDisabled(const OrderingOrderState& previous,
                                       const OrderingOrderState& next) {
    if (previous.appliedPromotions == next.appliedPromotions || !next.isInited) return std::nullopt;
    for (const Promotion& promotion : next.appliedPromotions) {
        if (!PromotionExt::isSpcb(promotion) && promotion.allowApplyConcurrentFlg.value_or(0) == 0) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<std::int64_t>> observeStock(const OrderingProductState& previous,
                                                      const OrderingProductState& next) {
    if (previous.items == next.items) return std::nullopt;
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    const auto take = [&](std::int64_t id) {
        if (seen.insert(id).second) ids.push_back(id);
    };
    for (const ProductOrMenu& entry : next.items) {
        if (!entry.product) continue;
        const Product& product = *entry.product;
        if (product.productId) take(*product.productId);
        const auto& groups =
            product.productType.value_or(1) == 5 ? product.comboGroups : product.optionGroups;
        for (const ProductOptionGroup& group : groups.items()) {
            for (const ProductOptionItem& item : group.products.items()) take(item.productId);
        }
    }
    return ids;
}

bool orderChange(const OrderingOrderState& previous, const OrderingOrderState& next) {
    return previous.orderState.version != next.orderState.version ||
           previous.orderState.data != next.orderState.data;
}

void install(QObject* owner, OrderingOrderBloc* order, OrderingProductBloc* products,
             OrderingStockCubit* stock, Options options) {
    QPointer<OrderingOrderBloc> o(order);
    QPointer<OrderingProductBloc> p(products);
    QPointer<OrderingStockCubit> s(stock);
    if (p) {
        auto previous = std::make_shared<OrderingProductState>(p->state());
        const bool reload = options.reloadProducts;
        QObject::connect(p, &BlocBase::stateChanged, owner, [p, s, previous, reload] {
            if (!p) return;
            const OrderingProductState next = p->state();
            if (reload && reloadProducts(next)) p->add(OnLoadProductsByTab{});
            if (auto ids = observeStock(*previous, next); ids && s) s->observeProducts(*ids);
            *previous = next;
        });
    }
    if (o) {
        auto previous = std::make_shared<OrderingOrderState>(o->state());
        QObject::connect(o, &BlocBase::stateChanged, owner,
                         [o, p, previous, onOrderChange = options.onOrderChange] {
                             if (!o) return;
                             const OrderingOrderState next = o->state();
                             if (p) {
                                 if (auto group = changeCustomer(*previous, next)) {
                                     p->add(OnChangePricingPolicyAfterCustomerChanged{*group});
                                 }
                                 if (auto list = scheduleSpcbPromotions(*previous, next)) {
                                     p->add(OnScheduleSpcbPromotions{*list});
                                 }
                                 if (auto disabled = updateSpcbDisabled(*previous, next)) {
                                     p->add(OnSetSpcbDisabled{*disabled});
                                 }
                             }
                             if (onOrderChange && orderChange(*previous, next)) {
                                 onOrderChange(next.order());
                             }
                             *previous = next;
                         });
    }
}

}  // namespace SharedBlocListeners
