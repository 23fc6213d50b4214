#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/picking/ordering_picking_routes.h"
#include "ordering/picking/product_picker_page.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_stock_feed.h"
#include "tests/order/ordering_order_fixture.h"
#include "tests/product/ordering_product_fakes.h"
#include "widget_test_support.h"

namespace {

using Picked = OrderingPickingActions::Picked;

OrderItemSpec pickerSetup(double quantity, const QString& note) {
    OrderItemSpec setup;
    setup.unitId = 1;
    setup.quantity = quantity;
    setup.price = 20000;
    setup.note = note;
    return setup;
}

class ProductPickerTest : public OrderingOrderTest {
protected:
    void SetUp() override {
        OrderingOrderTest::SetUp();
        grid.catalogue->products = {gridProduct(1, 10, 20000), gridProduct(2, 10, 35000)};
        grid.categories = {gridCategory(10)};
        // A crash draft of an order screen that the picker must leave alone.
        grid.drafts[QStringLiteral("OrderingProductBloc")] = Json("kept");
        navigator.resize(1280, 720);
        navigator.setRouteFactory([](const RouteSettings&) -> QWidget* { return new QWidget; });
        // The caller's screen under the picker: a navigator never closes its first page.
        navigator.openPage(new QWidget);
        navigator.show();
    }

    void open(Picked initial) {
        SharedBlocFuncs::MachineSources sources;
        sources.order = world.environment(&box);
        sources.products = grid.environment();
        sources.stock = StockWatchHub::create(
            [](const std::vector<std::int64_t>&) { return ProductStockFeed::Records{}; });
        ProductPickerPageArgs args;
        args.initialItems = std::move(initial);
        args.onResult = [this](const Picked& picked) { results.push_back(picked); };
        page = new ProductPickerPage(std::move(args), std::move(sources));
        navigator.openPage(page);
        settle();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            orderingDrain();
            drainGridEvents();
        }
    }
    double badge(std::int64_t id) const {
        const auto& map = page->productBloc()->state().mapQuantity;
        const auto it = map.find(id);
        return it == map.end() ? 0 : it->second;
    }

    GridWorld grid;
    Navigator navigator;
    QPointer<ProductPickerPage> page;
    std::vector<Picked> results;
};

TEST_F(ProductPickerTest, AnEmptyChoiceShowsNoBadgesAndAnswersAnEmptyList) {
    open({});
    ASSERT_TRUE(page->ready());
    EXPECT_TRUE(page->productBloc()->state().mapQuantity.empty());
    EXPECT_TRUE(page->orderBloc()->state().getUnsavedOrderItems().empty());
    EXPECT_EQ(page->cartButton()->text(), QStringLiteral("0"));
    widget_test::screenshot(&navigator, "product_picker_empty");

    page->doneButton()->tap();
    settle();
    orderingDrainAndDelete();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results.front().empty());
    EXPECT_TRUE(page.isNull());  // the page closed
    EXPECT_EQ(grid.drafts.size(), 1u);
}

TEST_F(ProductPickerTest, ThePreloadedChoiceComesBackWithWhatWasAddedAndOnlyOnce) {
    // Two setups of product 1 and a product the local catalogue no longer holds.
    Product removed = gridProduct(3, 10, 15000);
    open({{gridProduct(1, 10, 20000), pickerSetup(2, QStringLiteral("ít đá"))},
          {gridProduct(1, 10, 20000), pickerSetup(3, QStringLiteral("nhiều đá"))},
          {removed, pickerSetup(1, QString())}});
    ASSERT_TRUE(page->ready());
    EXPECT_EQ(badge(1), 5);
    EXPECT_EQ(page->stockCubit()->getSelectedQuantity(1), 5.0);
    EXPECT_EQ(page->cartButton()->text(), QStringLiteral("6"));

    // A tap on the grid goes into the scratch order the usual way.
    page->orderBloc()->add(OnAddOrderItem{{PickedProduct{grid.catalogue->products[1], std::nullopt}}, {}});
    settle();
    EXPECT_EQ(page->cartButton()->text(), QStringLiteral("7"));
    page->cartButton()->click();
    EXPECT_TRUE(page->scaffold()->isEndDrawerOpen());
    widget_test::screenshot(&navigator, "product_picker_cart");
    page->scaffold()->closeEndDrawer();

    // A double tap on "Xong" answers once.
    CButton* done = page->doneButton();
    done->tap();
    if (page) done->tap();
    settle();
    ASSERT_EQ(results.size(), 1u);
    const Picked& picked = results.front();
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0].first.productId, 1);
    EXPECT_EQ(picked[0].second.quantity, 2);
    EXPECT_EQ(picked[0].second.note, QStringLiteral("ít đá"));
    EXPECT_EQ(picked[1].first.productId, 1);
    EXPECT_EQ(picked[1].second.quantity, 3);
    EXPECT_EQ(picked[2].first.productId, 2);
    // Nothing of the scratch order reached the order screens' drafts or the stored orders.
    EXPECT_EQ(grid.drafts.size(), 1u);
    EXPECT_TRUE(world.stored.empty());
}

TEST_F(ProductPickerTest, TheRouteBuildsThePageFromItsArguments) {
    ProductPickerPageArgs args;
    args.initialItems = {{gridProduct(1, 10, 20000), pickerSetup(1, QString())}};
    const std::optional<RouteSpec> served = OrderingPickingRoutes::generate(
        {QString::fromLatin1(OrderingPickingRoutes::kProductPicker), QVariant::fromValue(args)});
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->settings.name, QStringLiteral("/sales/ordering/product_picker"));
}

}  // namespace
