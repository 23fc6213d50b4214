#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "order_fixture.h"

namespace {

class OrderStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
    }
    void TearDown() override { store_.reset(); }

    store::Box<Order>& orders() { return store_->box<Order>(); }
    store::Box<OrderItem>& lines() { return store_->box<OrderItem>(); }
    store::Box<ProductOptionItem>& options() { return store_->box<ProductOptionItem>(); }

    // Reads the order back as a new object, its lines and options loaded from the store.
    Order reread(std::int64_t id) {
        std::optional<Order> order = orders().get(id);
        EXPECT_TRUE(order.has_value());
        if (!order) return {};
        OrderRelationsExt::resolveRelations(*order);
        return std::move(*order);
    }

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
};

TEST_F(OrderStoreTest, StoresEveryFieldAndKeepsLinesInOrder) {
    Order order = Order::fromMap(order_fixture::order());
    const std::int64_t id = orders().put(order);
    EXPECT_EQ(order.id, id);

    const Order stored = reread(id);
    EXPECT_TRUE(stored.equalStoredFields(order));
    ASSERT_EQ(stored.orderItems.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const OrderItem& line = stored.orderItems[i];
        EXPECT_TRUE(line.equalStoredFields(order.orderItems[i])) << i;
        EXPECT_TRUE(line.id.has_value());
        // In-memory fields come back at their defaults.
        EXPECT_FALSE(line.isSelected);
        EXPECT_TRUE(line.comboChild.empty());
        ASSERT_EQ(line.options.size(), 2u);
        EXPECT_EQ(line.options[0].name, order.orderItems[i].options[0].name);
        EXPECT_EQ(line.options[0].compositeId, order.orderItems[i].options[0].compositeId);
        EXPECT_FALSE(line.options[0].nestedOptions);
    }
    EXPECT_TRUE(stored.itemsForPrintKitchen.empty());
    EXPECT_FALSE(stored.customerScanCardId);
}

TEST_F(OrderStoreTest, KeepsNullApartFromDefaults) {
    Order order(QStringLiteral("A"), 1);
    order.paidDeduct.reset();
    order.discountReason.reset();
    const Order stored = reread(orders().put(order));
    EXPECT_FALSE(stored.status);
    EXPECT_FALSE(stored.paidDeduct);
    EXPECT_FALSE(stored.discountReason);
    EXPECT_EQ(stored.surchargeReason, QStringLiteral(""));
    EXPECT_EQ(stored.typePrint, -1);
    EXPECT_EQ(stored.personNum, 1);
    EXPECT_EQ(stored.billInfo, QStringLiteral("{}"));
    EXPECT_EQ(stored.isSyncSharding, false);
    EXPECT_TRUE(stored.tags.isEmpty());
    EXPECT_EQ(stored.vatReductionAmount, 0.0);
}

TEST_F(OrderStoreTest, SavingACopyReplacesTheStoredOrder) {
    Order order = Order::fromMap(order_fixture::order());
    orders().put(order);
    const Order source = reread(*order.id);

    Order copy = source.clone();
    EXPECT_FALSE(copy.id);
    copy.note = QStringLiteral("edited");
    copy.orderItems.edit()[0].number = 9;
    orders().put(copy);

    EXPECT_EQ(orders().count(), 1);
    EXPECT_EQ(orders().query(OrderQuery::localId.equals(QStringLiteral("O1"))).count(), 1);
    const Order stored = reread(*copy.id);
    EXPECT_EQ(stored.note, QStringLiteral("edited"));
    ASSERT_EQ(stored.orderItems.size(), 3u);
    EXPECT_EQ(stored.orderItems[0].number, 9);
    EXPECT_EQ(stored.orderItems[0].options.size(), 2u);
    EXPECT_EQ(lines().count(), 3);
    EXPECT_EQ(options().count(), 6);
}

TEST_F(OrderStoreTest, RemovingLinesByOrderLeavesOtherOrdersAlone) {
    Order first = Order::fromMap(order_fixture::order());
    Json other = order_fixture::order();
    other["local_id"] = "O2";
    other["order_items"] =
        Json::array({order_fixture::line("M1", "O2", 1), order_fixture::line("M2", "O2", 2)});
    Order second = Order::fromMap(other);
    orders().put(first);
    orders().put(second);
    ASSERT_EQ(lines().count(), 5);

    const std::int64_t removed =
        lines().query(OrderItemQuery::orderId.equals(QStringLiteral("O1"))).remove();
    EXPECT_EQ(removed, 3);
    const Order stored = reread(*second.id);
    ASSERT_EQ(stored.orderItems.size(), 2u);
    EXPECT_EQ(stored.orderItems[0].orderProductLocalId, QStringLiteral("M1"));
    EXPECT_EQ(stored.orderItems[1].orderProductLocalId, QStringLiteral("M2"));
}

TEST_F(OrderStoreTest, ALineCopiedUnderANewIdKeepsTheSourceLinesOptions) {
    Order order = Order::fromMap(order_fixture::order());
    orders().put(order);
    Order edited = reread(*order.id).clone();
    // Split the first line: the part gets a new id in the same order.
    OrderItem part = edited.orderItems[0].clone(std::nullopt, QStringLiteral("SPLIT"));
    edited.orderItems.add(std::move(part));
    orders().put(edited);

    const Order stored = reread(*edited.id);
    ASSERT_EQ(stored.orderItems.size(), 4u);
    for (const OrderItem& line : stored.orderItems) {
        ASSERT_EQ(line.options.size(), 2u) << line.orderProductLocalId.toStdString();
        for (const ProductOptionItem& option : line.options) {
            EXPECT_EQ(option.parentOrderItemId, line.orderProductLocalId);
        }
    }
}

TEST_F(OrderStoreTest, ALineNeverOverwritesTheCatalogueOptionItWasCopiedFrom) {
    ProductOptionItem catalogue(QStringLiteral("Pearl"), 5000);
    catalogue.localId = QStringLiteral("t1");
    catalogue.parentProductId = 42;
    catalogue.rekey();
    const std::int64_t catalogueId = options().put(catalogue);

    OrderItem line(QStringLiteral("L9"), QStringLiteral("O9"), 1, 42, 4, QStringLiteral("Tea"));
    ProductOptionItem chosen = catalogue.clone(QStringLiteral("L9"));
    EXPECT_FALSE(chosen.id) << "an option moved under a line is a row of its own";
    chosen.quantity = 2;
    line.options.set({chosen});
    lines().put(line);

    const std::optional<ProductOptionItem> stillThere = options().get(catalogueId);
    ASSERT_TRUE(stillThere);
    EXPECT_EQ(stillThere->compositeId, QStringLiteral("t1-42-null"));
    EXPECT_EQ(stillThere->quantity, 0);
    const std::optional<OrderItem> storedLine = lines().get(*line.id);
    ASSERT_EQ(storedLine->options.size(), 1u);
    EXPECT_NE(storedLine->options[0].id, catalogueId);
    EXPECT_EQ(storedLine->options[0].compositeId, QStringLiteral("t1-42-L9"));
    EXPECT_EQ(storedLine->options[0].quantity, 2);
}

TEST_F(OrderStoreTest, QueryHandlesFindOrdersByTheirFields) {
    Order waiting(QStringLiteral("A"), 1);
    waiting.setSyncFlag(SyncFlag::prepareSync);
    Order uploaded(QStringLiteral("B"), 1);
    uploaded.setSyncFlag(SyncFlag::synced);
    orders().put(waiting);
    orders().put(uploaded);
    const std::vector<Order> found = orders().query(OrderQuery::synFlag.equals(1)).find();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].localId, QStringLiteral("A"));
    EXPECT_EQ(found[0].syncFlag(), SyncFlag::prepareSync);
}

}  // namespace
