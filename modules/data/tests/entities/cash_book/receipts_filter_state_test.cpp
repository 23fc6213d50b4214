#include "data/entities/cash_book/receipts_filter_state.h"

#include <gtest/gtest.h>

namespace {

Asset filterFund(std::int64_t id) {
    Asset a;
    a.assetId = id;
    return a;
}

TEST(FilterStateTest, ListsCompareAsSetsOfIdsAndEveryOtherFieldCounts) {
    FilterState base;
    base.selectedAsset = {filterFund(1), filterFund(2)};
    base.selectedTransactionType = {TransactionType::receipt, TransactionType::expense};
    base.selectedRevCategories = {TransactionCategoryDto{7, QStringLiteral("Bán hàng")}};
    base.receiverName = QStringLiteral("An");

    struct Case {
        const char* name;
        FilterState::Changes changes;
        bool equal;
    };
    FilterState::Changes reordered;
    reordered.selectedAsset = QList<Asset>{filterFund(2), filterFund(1), filterFund(2)};
    reordered.selectedTransactionType =
        QList<TransactionType>{TransactionType::expense, TransactionType::receipt};
    FilterState::Changes renamedCategory;
    renamedCategory.selectedRevCategories =
        QList<TransactionCategoryDto>{TransactionCategoryDto{7, QStringLiteral("other name")}};
    FilterState::Changes spaces;
    spaces.receiverName = QStringLiteral("  An ");
    FilterState::Changes cancelled;
    cancelled.status = -9;
    FilterState::Changes otherFund;
    otherFund.selectedAsset = QList<Asset>{filterFund(1)};
    FilterState::Changes group;
    group.selectedGroup = Group{3, QStringLiteral("Nhà cung cấp")};
    FilterState::Changes dates;
    dates.dateFilterType = DateFilterType::confirm;
    const Case cases[] = {
        {"nothing changed", {}, true},
        {"the same funds and kinds in another order, one repeated", reordered, true},
        {"a category with the same id", renamedCategory, true},
        {"spaces around the recipient", spaces, true},
        {"cancelled vouchers", cancelled, false},
        {"fewer funds", otherFund, false},
        {"a recipient group", group, false},
        {"another date", dates, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base.copyWith(c.changes) == base, c.equal);
    }
    // A copy never clears a chosen group.
    FilterState grouped = base.copyWith(group);
    EXPECT_EQ(grouped.copyWith({}).selectedGroup, group.selectedGroup);
    EXPECT_EQ(enumRow(TransactionType::transfer).id, 3);
}

}  // namespace
