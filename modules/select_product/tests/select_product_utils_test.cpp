#include <gtest/gtest.h>

#include "select_product/select_product_utils.h"
#include "select_product_fixture.h"

namespace {

struct StockItem {
    double quantity = 1;
    std::int64_t unitId = 1;
    double optionQuantity = 0;  // 0: no option chosen
};

struct StockCase {
    const char* name;
    std::optional<StockItem> before;
    StockItem after;
    std::optional<double> productStock;
    std::optional<double> optionStock;
    QString error;  // empty: the item is taken
};

OrderItemSpec stockSetup(const StockItem& item) {
    OrderItemSpec s;
    s.quantity = item.quantity;
    s.unitId = item.unitId;
    if (item.optionQuantity > 0) s.options.push_back(pickOption("a", "g", 50, item.optionQuantity));
    return s;
}

using StockCheckTest = PickTest;

TEST_F(StockCheckTest, AnEditNeedsOnlyWhatItAddsCountedInBaseUnits) {
    const Product product =
        pickProduct(1, {pickUnit(1, "Ly", 10000), pickUnit(2, "Thùng", 55000, 6)},
                    {pickGroup("g", 2, 5, {pickOption("a", "g", 50)})});
    const QString optionShort = S::current().notEnoughStockNamed("O-a");
    const StockCase cases[] = {
        {"item 2 to 3 with option 1 needs one more option", StockItem{2, 1, 1},
         StockItem{3, 1, 1}, 10.0, 1.0, {}},
        {"item 2 to 3 with option 1, half an option left", StockItem{2, 1, 1},
         StockItem{3, 1, 1}, 10.0, 0.5, optionShort},
        {"option 1 to 2 with item 2 needs two more", StockItem{2, 1, 1}, StockItem{2, 1, 2},
         10.0, 2.0, {}},
        {"option 1 to 2 with item 2, one and a half left", StockItem{2, 1, 1},
         StockItem{2, 1, 2}, 10.0, 1.5, optionShort},
        {"unchanged item and option need nothing", StockItem{2, 1, 1}, StockItem{2, 1, 1}, 0.0,
         0.0, {}},
        {"one cup to one box of six takes five more cups", StockItem{1, 1, 0},
         StockItem{1, 2, 0}, 4.0, std::nullopt, S::current().notEnoughStockNamed("P1 - Thùng")},
        {"one cup to one box of six, five cups left", StockItem{1, 1, 0}, StockItem{1, 2, 0},
         5.0, std::nullopt, {}},
        {"a new item of three with two in stock", std::nullopt, StockItem{3, 1, 0}, 2.0,
         std::nullopt, S::current().notEnoughStockNamed("P1 - Ly")},
        {"a new item with option 2 each needs six options", std::nullopt, StockItem{3, 1, 2},
         10.0, 5.0, optionShort},
        {"stock not tracked takes any quantity", std::nullopt, StockItem{100, 1, 3},
         std::nullopt, std::nullopt, {}},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> errors;
        std::vector<std::int64_t> asked;
        const auto lookup = [&](const std::vector<std::int64_t>& ids) {
            asked = ids;
            SelectProductUtils::StockMap map;
            map[1] = c.productStock;
            map[50] = c.optionStock;
            return map;
        };
        const std::optional<OrderItemSpec> before =
            c.before ? std::optional<OrderItemSpec>(stockSetup(*c.before)) : std::nullopt;
        const bool taken = SelectProductUtils::validateStock(
            lookup, product, stockSetup(c.after), before,
            [&](const QString& m) { errors.push_back(m); });
        EXPECT_EQ(taken, c.error.isEmpty());
        EXPECT_EQ(errors, c.error.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.error});
        EXPECT_EQ(asked.front(), 1);
    }
}

TEST_F(StockCheckTest, OptionsOfOneProductAreSummed) {
    const Product product = pickProduct(1, {pickUnit(1, "Ly", 10000)});
    OrderItemSpec s;
    s.unitId = 1;
    s.quantity = 1;
    s.options = {pickOption("a", "g1", 50, 2), pickOption("b", "g2", 50, 2)};
    std::vector<QString> errors;
    const auto lookup = [](const std::vector<std::int64_t>&) {
        return SelectProductUtils::StockMap{{50, 3.0}};
    };
    EXPECT_FALSE(SelectProductUtils::validateStock(lookup, product, s, std::nullopt,
                                                   [&](const QString& m) { errors.push_back(m); }));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StockCheckTest, AComboNeedsAChoiceInEveryOneChoiceGroupWhenStockIsChecked) {
    const Product combo = pickProduct(
        9, {pickUnit(1, "Phần", 50000)},
        {pickGroup("drink", 1, 1, {pickOption("d1", "drink", 60)}),
         pickGroup("extra", 2, 3, {pickOption("e1", "extra", 61)})},
        5);
    const auto lookup = [](const std::vector<std::int64_t>&) { return SelectProductUtils::StockMap{}; };
    std::vector<QString> errors;
    const auto sink = [&](const QString& m) { errors.push_back(m); };
    OrderItemSpec s;
    s.unitId = 1;
    EXPECT_FALSE(SelectProductUtils::validateStock(lookup, combo, s, std::nullopt, sink));
    EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("Nhóm G-drink chưa được chọn")});
    s.options.push_back(pickOption("d1", "drink", 60));
    EXPECT_TRUE(SelectProductUtils::validateStock(lookup, combo, s, std::nullopt, sink));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StockCheckTest, RemainingStockIsCountedInTheAskedUnit) {
    const SelectProductUtils::StockMap stock{{1, 12.0}, {2, std::nullopt}};
    EXPECT_EQ(SelectProductUtils::getRemainQuantity(stock, 1, 6.0), 2.0);
    EXPECT_EQ(SelectProductUtils::getRemainQuantity(stock, 1, std::nullopt), 12.0);
    EXPECT_EQ(SelectProductUtils::getRemainQuantity(stock, 1, 0.0), 12.0);
    EXPECT_EQ(SelectProductUtils::getRemainQuantity(stock, 2, 1.0), std::nullopt);
    EXPECT_EQ(SelectProductUtils::getRemainQuantity(stock, 3, 1.0), std::nullopt);
    EXPECT_EQ(SelectProductUtils::getRemainQuantity(stock, std::nullopt, 1.0), std::nullopt);
}

}  // namespace
