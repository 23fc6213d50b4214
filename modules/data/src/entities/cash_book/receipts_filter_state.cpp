#include "data/entities/cash_book/receipts_filter_state.h"

#include <set>

namespace {

template <class T, class Id>
std::set<std::int64_t> filterIds(const QList<T>& items, Id id) {
    std::set<std::int64_t> ids;
    for (const T& item : items) ids.insert(id(item));
    return ids;
}

std::set<std::int64_t> filterCategoryIds(const QList<TransactionCategoryDto>& items) {
    // A category without an id counts as one choice of its own kind.
    return filterIds(items, [](const TransactionCategoryDto& c) { return c.id.value_or(INT64_MIN); });
}

}  // namespace

FilterState FilterState::copyWith(const Changes& c) const {
    FilterState copy = *this;
    if (c.accountingOptionFilter) copy.accountingOptionFilter = *c.accountingOptionFilter;
    if (c.selectedTransactionType) copy.selectedTransactionType = *c.selectedTransactionType;
    if (c.selectedAsset) copy.selectedAsset = *c.selectedAsset;
    if (c.selectedRevCategories) copy.selectedRevCategories = *c.selectedRevCategories;
    if (c.selectedExpCategories) copy.selectedExpCategories = *c.selectedExpCategories;
    if (c.dateFilterType) copy.dateFilterType = *c.dateFilterType;
    if (c.createdByBranch) copy.createdByBranch = c.createdByBranch;
    if (c.selectedGroup) copy.selectedGroup = c.selectedGroup;
    if (c.receiverName) copy.receiverName = *c.receiverName;
    if (c.transactionCode) copy.transactionCode = *c.transactionCode;
    if (c.status) copy.status = *c.status;
    return copy;
}

bool operator==(const FilterState& a, const FilterState& b) {
    const auto typeId = [](TransactionType t) { return std::int64_t(enumRow(t).id); };
    const auto assetId = [](const Asset& asset) { return asset.assetId; };
    return a.accountingOptionFilter == b.accountingOptionFilter &&
           filterIds(a.selectedTransactionType, typeId) == filterIds(b.selectedTransactionType, typeId) &&
           filterIds(a.selectedAsset, assetId) == filterIds(b.selectedAsset, assetId) &&
           filterCategoryIds(a.selectedRevCategories) == filterCategoryIds(b.selectedRevCategories) &&
           filterCategoryIds(a.selectedExpCategories) == filterCategoryIds(b.selectedExpCategories) &&
           a.dateFilterType == b.dateFilterType && a.createdByBranch == b.createdByBranch &&
           a.selectedGroup == b.selectedGroup &&
           // The filter page stores both texts trimmed; spaces around them are no choice.
           a.receiverName.trimmed() == b.receiverName.trimmed() &&
           a.transactionCode.trimmed() == b.transactionCode.trimmed() && a.status == b.status;
}
