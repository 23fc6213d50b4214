#include <gtest/gtest.h>

#include "dual_display/dual_display_pick.h"

namespace {

Product pickProduct(std::int64_t id, double price) {
    Product p;
    p.productId = id;
    p.productName = QStringLiteral("Cà phê sữa");
    p.price = price;
    return p;
}

// What the display sends for a product as it knows it, with what the customer chose.
Json pickSent(const Product& shown, double quantity, double price, const QString& note = {}) {
    OrderItemSpec setup = OrderItemSpec::initProduct(shown);
    setup.quantity = quantity;
    setup.price = price;
    setup.note = note;
    return Json(Json::array({setup.toShopOptionValue(shown).toStdString()}).dump());
}

TEST(DualDisplayPickTest, APickIsRebuiltFromTheLocalCatalogueAndBounded) {
    const Product stored = pickProduct(5, 29000);
    const DualDisplayPick::CatalogueLookup catalogue = [&](std::int64_t id) -> std::optional<Product> {
        if (id == 5) return stored;
        return std::nullopt;
    };
    // The display claims another price, a note and a huge quantity.
    const auto resolved = DualDisplayPick::resolve(pickSent(pickProduct(5, 1), 1e9, 1, QStringLiteral("free")), catalogue);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->setup.price, 29000);
    EXPECT_EQ(resolved->setup.quantity, DualDisplayPick::kMaxQuantity);
    EXPECT_TRUE(resolved->setup.note.isEmpty());
    const auto again = OrderItemSpec::fromShopOptionValue(resolved->text);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].first.productId, 5);
    EXPECT_EQ(again[0].second.price, 29000);

    struct Case {
        const char* name;
        Json data;
    };
    const std::string oneItem = pickSent(stored, 1, 29000).get<std::string>();
    const Json twoItems = Json(Json::array({Json::parse(oneItem)[0], Json::parse(oneItem)[0]}).dump());
    const Case refused[] = {
        {"not a text", Json::object()},
        {"empty", Json("")},
        {"not JSON", Json("[{")},
        {"two items", twoItems},
        {"a product not in the catalogue", pickSent(pickProduct(6, 10), 1, 10)},
        {"too large", Json(std::string(DualDisplayPick::kMaxTextBytes + 1, ' '))},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DualDisplayPick::resolve(c.data, catalogue));
    }
}

}  // namespace
