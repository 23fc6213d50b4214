#include <QCoreApplication>

#include <gtest/gtest.h>

#include "../select_product_fixture.h"
#include "select_product/multi/select_product_bloc.h"
#include "select_product/select_product_utils.h"

namespace {

void selectDrain() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A catalogue of 45 products (every fifth an hourly service) searched by name.
class SelectProductBlocTest : public PickTest {
protected:
    void SetUp() override {
        PickTest::SetUp();
        for (int i = 1; i <= 45; ++i) {
            catalogue.push_back(pickProduct(i, {pickUnit(1, "Ly", 10000)}, {}, i % 5 == 0 ? 10 : 1));
        }
    }

    SelectProductEnvironment environment() {
        SelectProductEnvironment env;
        env.loadProducts = [this](const LoadProductsParam& p) {
            ++queries;
            std::vector<Product> out;
            const auto matches = matching(p);
            const int from = p.offset.value_or(0);
            for (int i = from; i < static_cast<int>(matches.size()) && i < from + p.limit; ++i)
                out.push_back(matches[static_cast<std::size_t>(i)]);
            return out;
        };
        env.countProducts = [this](const LoadProductsParam& p) {
            return static_cast<std::int64_t>(matching(p).size());
        };
        return env;
    }

    std::vector<Product> matching(const LoadProductsParam& p) const {
        std::vector<Product> out;
        for (const Product& product : catalogue) {
            const auto& types = *p.productType;
            if (std::find(types.begin(), types.end(), product.productType.value_or(1)) ==
                types.end())
                continue;
            if (!p.searchKeyword->isEmpty() &&
                !product.productName->contains(*p.searchKeyword, Qt::CaseInsensitive))
                continue;
            out.push_back(product);
        }
        return out;
    }

    SelectProductBloc& start(bool searchFirst) {
        bloc = std::make_unique<SelectProductBloc>(
            SelectProductOptions{.searchFirst = searchFirst}, environment());
        bloc->add(SelectProductEvent::OnInit{});
        selectDrain();
        return *bloc;
    }
    const SelectProductState& state() const { return bloc->state(); }

    std::vector<Product> catalogue;
    int queries = 0;
    std::unique_ptr<SelectProductBloc> bloc;
};

OrderItemSpec basketSetup(double quantity, std::int64_t unitId = 1,
                         std::vector<ProductOptionItem> options = {}) {
    OrderItemSpec setup;
    setup.unitId = unitId;
    setup.quantity = quantity;
    setup.options = std::move(options);
    return setup;
}

}  // namespace

TEST_F(SelectProductBlocTest, SearchFirstQueriesNothingUntilThereIsAText) {
    start(true);
    EXPECT_EQ(queries, 0);
    EXPECT_TRUE(state().allProducts.data.isEmpty());
    EXPECT_EQ(state().titleTotal(), QStringLiteral("Kết quả"));

    bloc->add(SelectProductEvent::OnSearch{QStringLiteral("P1")});
    selectDrain();
    // P1, P10..P19: eleven matches, of which P10 and P15 are hourly services, listed uncounted.
    EXPECT_EQ(state().allProducts.data.size(), 11);
    EXPECT_EQ(state().totalProduct, 9);
    EXPECT_EQ(state().titleTotal(), QStringLiteral("Kết quả (9)"));

    bloc->add(SelectProductEvent::OnSearch{QString()});
    selectDrain();
    EXPECT_TRUE(state().allProducts.data.isEmpty());
}

TEST_F(SelectProductBlocTest, TheWholeCatalogueComesTwentyAPage) {
    start(false);
    EXPECT_EQ(state().allProducts.data.size(), 20);
    bloc->add(SelectProductEvent::OnLoadMore{});
    selectDrain();
    bloc->add(SelectProductEvent::OnLoadMore{});
    selectDrain();
    EXPECT_EQ(state().allProducts.data.size(), 45);
    EXPECT_TRUE(state().allProducts.isFull);
}

TEST_F(SelectProductBlocTest, TheBasketMergesEqualEntriesAndTakesBackTheLast) {
    start(false);
    const Product p = catalogue[0];
    const ProductOptionItem sugar = pickOption("s", "g", 90);
    bloc->add(SelectProductEvent::OnAddProduct{p, basketSetup(1)});
    bloc->add(SelectProductEvent::OnAddProduct{p, basketSetup(2)});
    bloc->add(SelectProductEvent::OnAddProduct{p, basketSetup(1, 1, {sugar})});
    bloc->add(SelectProductEvent::OnAddProduct{p, basketSetup(1, 2)});
    selectDrain();
    ASSERT_EQ(state().selectedProducts.size(), 3u);
    EXPECT_DOUBLE_EQ(state().selectedProducts[0].second.quantity, 3);
    EXPECT_DOUBLE_EQ(state().quantityOf(p.productId), 5);
    EXPECT_EQ(state().titleSelected(), QStringLiteral("Đã chọn (3)"));

    // Removing takes the last entry that matches; an update of an entry that is gone does
    // nothing.
    bloc->add(SelectProductEvent::OnRemoveProduct{p, basketSetup(1, 2)});
    bloc->add(SelectProductEvent::OnUpdateProduct{p, basketSetup(7), basketSetup(8)});
    selectDrain();
    ASSERT_EQ(state().selectedProducts.size(), 2u);
    EXPECT_DOUBLE_EQ(state().selectedProducts[0].second.quantity, 3);
    EXPECT_FALSE(state().selectedProducts[1].second.options.empty());
}

TEST_F(PickTest, TwoEntriesOfOneProductShareItsStock) {
    const Product cup = pickProduct(1, {pickUnit(1, "Ly", 10000), pickUnit(2, "Hộp", 50000, 6)},
                                    {pickGroup("g", 2, 5, {pickOption("a", "g", 50)})});
    const Product other = pickProduct(50, {pickUnit(1, "Gói", 5000)});
    const auto stock = [](const std::vector<std::int64_t>& ids) {
        SelectProductUtils::StockMap out;
        for (std::int64_t id : ids) out[id] = id == 1 ? 8.0 : 3.0;
        return out;
    };
    struct Case {
        const char* name;
        PickedBasket basket;
        bool taken;
    };
    const Case cases[] = {
        {"two entries within the stock", {{cup, basketSetup(4)}, {cup, basketSetup(4)}}, true},
        {"two entries each within, together beyond", {{cup, basketSetup(5)}, {cup, basketSetup(4)}},
         false},
        {"a box of six and three cups", {{cup, basketSetup(1, 2)}, {cup, basketSetup(3)}}, false},
        {"an option and the same goods sold alone",
         {{cup, basketSetup(2, 1, {pickOption("a", "g", 50)})}, {other, basketSetup(2)}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.errors.clear();
        const bool taken = SelectProductUtils::validateBasket(
            stock, c.basket, [this](const QString& m) { env.errors.push_back(m); });
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(env.errors.empty(), c.taken);
    }
    // Without a lookup the stock is not checked.
    EXPECT_TRUE(SelectProductUtils::validateBasket({}, {{cup, basketSetup(100)}}));
}
