#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/promotion/promotion.h"
#include "domain/order_engine/price_list.h"

struct OrderItem;
struct OrderItemSpec;
struct Product;

// The events of the product grid's state machine.
struct OnInitOrderingProduct {
    std::optional<std::int64_t> channelId;
    std::optional<QString> channelName;
    std::optional<std::int64_t> policyId;
    bool draftFlg = false;
    bool canChangePolicy = true;
    bool isTakeAway = false;
};
struct OnChangeTab {
    int index = 0;
};
struct OnLoadProductsByTab {};
struct OnLoadMoreProducts {};
struct OnRefreshProducts {};
struct OnReloadMenus {};
struct OnSelectSubMenu {
    Menu menu;
};
// index: a position in the breadcrumb, -1 for the tab itself.
struct OnBackToMenu {
    int index = -1;
};
struct OnSelectSaleChannel {
    SaleChannel saleChannel;
};
struct OnSelectPolicy {
    std::optional<CommissionDetail> policy;
};
// Adds each quantity to the product's badge, or with isReset removes the products' badges.
struct OnAdjustProductQuantity {
    std::vector<std::pair<std::int64_t, double>> quantities;
    bool isReset = false;
    std::function<void()> onFinished;

    static OnAdjustProductQuantity one(std::int64_t productId, double quantity);
    // One per picked product with an id: its setup's quantity, 1 without a setup.
    static OnAdjustProductQuantity batch(
        const std::vector<std::pair<Product, std::optional<OrderItemSpec>>>& entries,
        std::function<void()> onFinished = {});
    static OnAdjustProductQuantity reset(const std::vector<std::int64_t>& productIds);
    static OnAdjustProductQuantity fromRemovedOrderItems(const std::vector<OrderItem>& lines);
};
struct OnReplaceAllProductQuantity {
    std::map<std::int64_t, double> mapQuantity;
};
struct OnRestoreSaleChannelAndPolicy {
    std::optional<SaleChannel> saleChannel;
    std::optional<CommissionDetail> policy;
};
struct OnChangePricingPolicyAfterCustomerChanged {
    std::optional<std::int64_t> customerGroupId;
};
struct OnSetSpcbDisabled {
    bool disabled = false;
};
struct OnScheduleSpcbPromotions {
    std::vector<Promotion> promotions;
};
struct OnTriggerSpcbPromotions {
    Promotion promotion;
    bool isOn = false;
};
