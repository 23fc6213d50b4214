#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/promotion/promotion.h"
#include "domain/order_engine/promotion/promotion_results.h"
#include "sales_core/promotion/select_promotion_page_args.h"

// The promotion picker's state. The three redraw flags are one-shot: copyWith resets them to
// false unless given, so a redraw request is carried by exactly one emitted state.
struct SelectPromotionState {
    bool isLoaded = false;
    bool rebuildCategories = false;
    bool rebuildItems = false;
    std::vector<SaleChannel> saleChannels;
    int tabIndex = 0;  // 0 = all channels, n = saleChannels[n - 1]
    bool needRefresh = false;
    std::vector<Promotion> promotions;
    std::vector<Promotion> displayPromotions;
    std::vector<Promotion> selectedPromotions;
    std::map<std::int64_t, ValidPromotionResult> mapDisables;
    bool isEnabledApplyButton = false;

    struct Changes {
        std::optional<std::vector<Promotion>> displayPromotions;
        std::optional<bool> isEnabledApplyButton;
        std::optional<std::map<std::int64_t, ValidPromotionResult>> mapDisables;
        bool needRefresh = false;
        bool rebuildCategories = false;
        bool rebuildItems = false;
        std::optional<std::vector<Promotion>> selectedPromotions;
        std::optional<int> tabIndex;
    };
    SelectPromotionState copyWith(Changes changes) const;

    // A group counts as chosen when one of its child promotions is.
    bool isSelected(const Promotion& promotion) const;
    bool isEnabled(const Promotion& promotion) const;
    std::optional<Promotion> findSelectedChild(const Promotion& promotion) const;
    // The validation entry that disables `promotion`, none when it is enabled by its own id.
    const ValidPromotionResult* disableOf(const Promotion& promotion) const;

    friend bool operator==(const SelectPromotionState& a, const SelectPromotionState& b);
};

// The picker's events. They live in their own namespace: other order screens have events of
// the same short names.
namespace select_promotion {

struct OnInitSelectPromotion {
    SelectPromotionPageArgs args;
};
struct OnChangeTab {
    int index = 0;
};
struct OnRefreshPromotions {};
struct OnSelectPromotion {
    Promotion promotion;
    std::function<void()> onDone;
};
struct OnValidatePromotions {};
struct OnApplyPromotionByCode {
    std::optional<QString> code;
    std::function<void(Promotion, std::optional<OrderCustomer>)> onApplied;
};
struct OnEnableApplyButton {};

}  // namespace select_promotion
