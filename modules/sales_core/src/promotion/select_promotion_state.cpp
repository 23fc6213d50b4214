#include "sales_core/promotion/select_promotion_state.h"

#include <algorithm>

namespace {

// What the page shows of a disabling result; the record has no equality of its own.
bool selectPromotionSameResult(const ValidPromotionResult& a, const ValidPromotionResult& b) {
    return a.isValid == b.isValid && a.message == b.message && a.hint == b.hint &&
           a.needMore == b.needMore;
}

bool selectPromotionSameDisables(const std::map<std::int64_t, ValidPromotionResult>& a,
                                 const std::map<std::int64_t, ValidPromotionResult>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first && selectPromotionSameResult(x.second, y.second);
           });
}

}  // namespace

SelectPromotionState SelectPromotionState::copyWith(Changes changes) const {
    SelectPromotionState next = *this;
    if (changes.displayPromotions) next.displayPromotions = std::move(*changes.displayPromotions);
    if (changes.isEnabledApplyButton) next.isEnabledApplyButton = *changes.isEnabledApplyButton;
    if (changes.mapDisables) next.mapDisables = std::move(*changes.mapDisables);
    if (changes.selectedPromotions) next.selectedPromotions = std::move(*changes.selectedPromotions);
    if (changes.tabIndex) next.tabIndex = *changes.tabIndex;
    next.needRefresh = changes.needRefresh;
    next.rebuildCategories = changes.rebuildCategories;
    next.rebuildItems = changes.rebuildItems;
    return next;
}

bool SelectPromotionState::isSelected(const Promotion& promotion) const {
    return std::any_of(selectedPromotions.begin(), selectedPromotions.end(),
                       [&](const Promotion& p) {
                           return promotion.promotionId &&
                                  (p.promotionId == promotion.promotionId ||
                                   p.mainPromotionId == promotion.promotionId);
                       });
}

const ValidPromotionResult* SelectPromotionState::disableOf(const Promotion& promotion) const {
    if (!promotion.promotionId) return nullptr;
    const auto it = mapDisables.find(*promotion.promotionId);
    return it == mapDisables.end() ? nullptr : &it->second;
}

bool SelectPromotionState::isEnabled(const Promotion& promotion) const {
    for (const auto& id : {promotion.promotionId, promotion.mainPromotionId}) {
        if (id && mapDisables.count(*id)) return false;
    }
    return true;
}

std::optional<Promotion> SelectPromotionState::findSelectedChild(const Promotion& promotion) const {
    if (!promotion.promotionId) return std::nullopt;
    for (const Promotion& p : selectedPromotions) {
        if (p.mainPromotionId == promotion.promotionId) return p;
    }
    return std::nullopt;
}

bool operator==(const SelectPromotionState& a, const SelectPromotionState& b) {
    return a.isLoaded == b.isLoaded && a.rebuildCategories == b.rebuildCategories &&
           a.rebuildItems == b.rebuildItems && a.saleChannels == b.saleChannels &&
           a.tabIndex == b.tabIndex && a.needRefresh == b.needRefresh &&
           a.promotions == b.promotions && a.displayPromotions == b.displayPromotions &&
           a.selectedPromotions == b.selectedPromotions &&
           selectPromotionSameDisables(a.mapDisables, b.mapDisables) &&
           a.isEnabledApplyButton == b.isEnabledApplyButton;
}
