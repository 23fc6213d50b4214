#include <gtest/gtest.h>

#include "data/store/condition_ext.h"

namespace {

using store::Condition;

Condition conditionExtLeaf(const int& tag) {
    return Condition::leaf(&tag, store::QueryOp::Equal, {});
}

TEST(ConditionExt, AndWithJoinsOnlyWhatApplies) {
    const int shop = 0, status = 0;
    int built = 0;
    auto byStatus = [&] {
        ++built;
        return conditionExtLeaf(status);
    };

    EXPECT_FALSE(store::andWith(std::nullopt, byStatus, false).has_value());
    EXPECT_EQ(built, 0);  // not built when it does not apply

    const std::optional<Condition> first = store::andWith(std::nullopt, byStatus);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->node()->tag, &status);

    const std::optional<Condition> byShop = conditionExtLeaf(shop);
    const std::optional<Condition> kept = store::andWith(byShop, byStatus, false);
    EXPECT_EQ(kept->node(), byShop->node());

    const std::optional<Condition> both = store::andWith(byShop, byStatus);
    ASSERT_EQ(both->node()->kind, Condition::Node::Kind::And);
    ASSERT_EQ(both->node()->children.size(), 2u);
    EXPECT_EQ(both->node()->children[0]->tag, &shop);
    EXPECT_EQ(both->node()->children[1]->tag, &status);
    EXPECT_EQ(built, 2);
}

}  // namespace
