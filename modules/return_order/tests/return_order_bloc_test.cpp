#include "return_order/return_order_bloc.h"

#include <gtest/gtest.h>

#include "common/clock.h"
#include "data/entities/order/payment_method_dto.h"
#include "order_records_rig.h"
#include "services/save_order_helper.h"

using namespace ReturnOrderEvents;

namespace {

OrderItem returnTestLine(const QString& id, double number, double total, std::int64_t status = 1) {
    OrderItem line(id, QStringLiteral("ORIG1"), 1, 7, 70, QStringLiteral("Trà ") + id);
    line.number = number;
    line.price = total / number;
    line.grandTotal = total;
    line.status = status;
    return line;
}

// A paid order: A (3 for 90 000, 1 already returned), D (2 for 40 000), a cancelled line and a
// topping of A; 10 % tax on top.
Order returnTestOrder() {
    Order order(QStringLiteral("ORIG1"), 1);
    order.code = QStringLiteral("HD0001");
    order.status = 14;
    order.paymentStatus = 2;
    order.versionCode = 4;
    order.synFlag = 2;
    order.taxPercent = 10;
    order.taxPrice = 13000;
    order.total = 130000;
    order.grandTotal = 143000;
    order.paidTotal = 143000;
    order.customerId = 55;
    order.customerName = QStringLiteral("Chị Lan");
    order.note = QStringLiteral("ít đá");
    order.orderDate = QStringLiteral("2026-12-17 08:00:00");
    OrderItem a = returnTestLine(QStringLiteral("A"), 3, 90000);
    a.totalReturnedQuantity = 1;
    OrderItem d = returnTestLine(QStringLiteral("D"), 2, 40000);
    OrderItem cancelled = returnTestLine(QStringLiteral("X"), 1, 50000, 5);
    OrderItem topping = returnTestLine(QStringLiteral("T"), 1, 5000);
    topping.orderProductParentId = QStringLiteral("A");
    order.orderItems.set({a, d, cancelled, topping});
    return order;
}

Asset returnTestAsset(std::int64_t id, const char* name, std::int64_t isDefault = 0) {
    Asset asset;
    asset.assetId = id;
    asset.name = QString::fromUtf8(name);
    asset.defaultFlg = isDefault;
    asset.shopId = 1;
    asset.type = 1;
    return asset;
}

class ReturnOrderBlocTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig_.start()); }

    ReturnOrderEnvironment environment() {
        ReturnOrderEnvironment env = ReturnOrderEnvironment::standard();
        env.mustReturnAll = [this] { return mustReturnAll_; };
        env.shopOptions = [] { return std::optional<ShopOptions>(ShopOptions{}); };
        env.assets = [this] { return assets_; };
        env.spreadDiscountAndSurcharge = [](const Order& order) { return order; };
        env.newLocalId = [this] { return QStringLiteral("RET%1").arg(++ids_); };
        env.newCodePart = [] { return QStringLiteral("AB12CD34"); };
        env.cashier = [] { return ReturnOrderEnvironment::Cashier{2002, QStringLiteral("Thu ngân")}; };
        env.printReturn = [this](Order order) { printed_.push_back(std::move(order)); };
        env.toastError = [this](const QString& text) { toasts_ << text; };
        env.logError = [this](std::exception_ptr) { ++logged_; };
        return env;
    }

    std::unique_ptr<ReturnOrderBloc> loaded(Order order = returnTestOrder()) {
        auto bloc = std::make_unique<ReturnOrderBloc>(environment(), std::move(order));
        bloc->add(OnInitReturnOrder{});
        EXPECT_TRUE(orderRecordsSettle(*bloc));
        return bloc;
    }

    OrderRecordsRig rig_;
    ManualClock clock_{QDateTime(QDate(2026, 12, 17), QTime(10, 15))};
    ScopedClockOverride clockOverride_{clock_};
    QList<Asset> assets_{returnTestAsset(1, "Tiền mặt", 1), returnTestAsset(2, "Chuyển khoản")};
    bool mustReturnAll_ = false;
    int ids_ = 0;
    std::vector<Order> printed_;
    QStringList toasts_;
    int logged_ = 0;
};

TEST_F(ReturnOrderBlocTest, InitListsOnlyReturnableTopLevelLinesWithTheDefaultFund) {
    auto bloc = loaded();
    const ReturnOrderState& s = bloc->state();
    EXPECT_FALSE(s.isInit);
    ASSERT_EQ(s.selectedReturnItems.size(), 2u);
    EXPECT_EQ(s.selectedReturnItems[0].orderProductLocalId, QStringLiteral("A"));
    EXPECT_EQ(ReturnOrderStateX::remainingQuantity(s.selectedReturnItems[0]), 2);
    EXPECT_EQ(s.selectedReturnItems[1].orderProductLocalId, QStringLiteral("D"));
    EXPECT_EQ(s.initialOrderItems.size(), 4u);
    ASSERT_TRUE(s.selectedAsset);
    EXPECT_EQ(s.selectedAsset->assetId, 1);
    EXPECT_EQ(s.note, QStringLiteral("ít đá"));
    EXPECT_TRUE(s.rebuildReturnItems);

    mustReturnAll_ = true;
    auto forced = loaded();
    EXPECT_TRUE(forced->state().forceReturnAllItems);
    EXPECT_EQ(ReturnOrderStateX::totalReturnedQuantity(forced->state()), 4);
}

TEST_F(ReturnOrderBlocTest, SelectionEventsSetQuantitiesAndTotals) {
    struct Case {
        const char* name;
        std::function<void(ReturnOrderBloc&)> act;
        double quantity;
        double refund;
        double tax;
    };
    const std::vector<Case> cases = {
        {"one of A", [](ReturnOrderBloc& b) { b.add(OnChangeQuantityReturn{0, 1}); }, 1, 30000, 3000},
        {"tick A takes what is left",
         [](ReturnOrderBloc& b) { b.add(OnSelectReturnItem{0, true}); }, 2, 60000, 6000},
        {"select all", [](ReturnOrderBloc& b) { b.add(OnSelectAllReturnItems{true}); }, 4, 100000, 10000},
        {"select all then clear",
         [](ReturnOrderBloc& b) {
             b.add(OnSelectAllReturnItems{true});
             b.add(OnSelectAllReturnItems{false});
         },
         0, 0, 0},
        {"more than is left is ignored",
         [](ReturnOrderBloc& b) { b.add(OnChangeQuantityReturn{0, 3}); }, 0, 0, 0},
        {"a negative quantity is ignored",
         [](ReturnOrderBloc& b) { b.add(OnChangeQuantityReturn{1, -1}); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bloc = loaded();
        c.act(*bloc);
        ASSERT_TRUE(orderRecordsSettle(*bloc));
        EXPECT_EQ(ReturnOrderStateX::totalReturnedQuantity(bloc->state()), c.quantity);
        EXPECT_EQ(ReturnOrderStateX::returnedAmount(bloc->state()), c.refund);
        EXPECT_EQ(ReturnOrderStateX::totalTaxPrice(bloc->state()), c.tax);
    }
}

TEST_F(ReturnOrderBlocTest, TaxIsCappedAtTheShareOfTaxTheOrderWasCharged) {
    // Prices that include tax: the order carried no tax on top, so none is refunded on top.
    Order included = returnTestOrder();
    included.taxPrice = 0;
    auto bloc = loaded(included);
    bloc->add(OnChangeQuantityReturn{0, 1});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(ReturnOrderStateX::returnedAmount(bloc->state()), 30000);
    EXPECT_EQ(ReturnOrderStateX::totalTaxPrice(bloc->state()), 0);
}

TEST_F(ReturnOrderBlocTest, ConfirmRefusesWithoutQuantityOrWithoutARealFund) {
    auto bloc = loaded();
    bloc->add(OnConfirmReturnOrder{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    bloc->add(OnChangeQuantityReturn{0, 1});
    bloc->add(OnChangeAsset{Asset::debt(1)});
    bloc->add(OnConfirmReturnOrder{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(toasts_, (QStringList{QStringLiteral("Vui lòng chọn sản phẩm cần trả hàng"),
                                    QStringLiteral("Vui lòng chọn quỹ tiền")}));
    EXPECT_TRUE(rig_.cloud.requestsTo(QStringLiteral("/api/syncOrder")).empty());
}

TEST_F(ReturnOrderBlocTest, TheReturnOrderCarriesNegativeLinesAndOneRefundPayment) {
    auto bloc = loaded();
    bloc->add(OnChangeQuantityReturn{0, 1});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    const Order ret = bloc->buildReturnOrder(clock_.now());
    EXPECT_NE(ret.localId, QStringLiteral("ORIG1"));
    ASSERT_EQ(ret.orderItems.size(), 1u);
    const OrderItem& line = ret.orderItems[0];
    EXPECT_EQ(line.number, -1);
    EXPECT_EQ(line.grandTotal, -30000);
    EXPECT_EQ(line.returnFlag, 1);
    EXPECT_EQ(line.returnType, 2);
    EXPECT_NE(line.orderProductLocalId, QStringLiteral("A"));
    EXPECT_EQ(ret.grandTotal, -33000);
    EXPECT_EQ(ret.paidTotal, -33000);
    EXPECT_EQ(ret.totalPrice, -33000);
    EXPECT_EQ(ret.total, -30000);
    EXPECT_EQ(ret.taxPrice, -3000);
    EXPECT_EQ(ret.taxPercent, 10);
    EXPECT_EQ(ret.paymentStatus, 3);
    EXPECT_FALSE(ret.code.has_value());
    EXPECT_EQ(ret.codeLocal, QStringLiteral("RIRAB12CD34"));
    EXPECT_EQ(ret.returnFlag, 1);
    EXPECT_EQ(ret.sourceType, 2);
    EXPECT_EQ(ret.cashierId, QStringLiteral("2002"));
    EXPECT_EQ(ret.returnDate, QStringLiteral("2026-12-17 10:15:00"));
    const QList<PaymentMethodDto> pays = OrderPaymentMethodExt::getPaymentMethods(ret);
    ASSERT_EQ(pays.size(), 1);
    EXPECT_EQ(pays[0].pay, -33000);
    EXPECT_EQ(pays[0].paytype, 2);
    EXPECT_EQ(pays[0].assetId, 1);
    EXPECT_EQ(pays[0].customerId, 55);
    EXPECT_EQ(pays[0].customerName, QStringLiteral("Chị Lan"));
}

TEST_F(ReturnOrderBlocTest, ALostReplyThenARetryMakesOneReturnAndLeavesTheOriginalAlone) {
    const Order original = rig_.orders->saveOrder(returnTestOrder());
    auto bloc = loaded(original);
    bloc->add(OnChangeQuantityReturn{0, 1});
    ASSERT_TRUE(orderRecordsSettle(*bloc));

    // The server keeps the return but its reply never arrives.
    local_cloud::CloudFault lost;
    lost.dropConnection = true;
    lost.afterCommit = true;
    rig_.cloud.failNext(QStringLiteral("/api/syncOrder"), lost);
    int succeeded = 0;
    bloc->add(OnConfirmReturnOrder{[&] { ++succeeded; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(printed_.empty());
    EXPECT_EQ(toasts_, QStringList{QStringLiteral("Đã có lỗi xảy ra")});

    // A double tap on the retry: one confirmation runs, the server answers it holds the return.
    bloc->add(OnConfirmReturnOrder{[&] { ++succeeded; }});
    bloc->add(OnConfirmReturnOrder{[&] { ++succeeded; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(succeeded, 1);
    ASSERT_EQ(printed_.size(), 1u);
    // The receipt holds the returned line and the order's lines as they were.
    EXPECT_EQ(printed_[0].orderItems.size(), 5u);

    EXPECT_EQ(local_cloud::acceptedOrderCount(rig_.cloud), 1);
    const Json stored = rig_.stored();
    ASSERT_EQ(stored.size(), 1u);
    const std::string key = stored.begin().key();
    EXPECT_EQ(key.rfind("ORIG1#return:", 0), 0u) << key;
    EXPECT_EQ(stored.begin().value().value("source_id_return", Json()), "ORIG1");

    const std::optional<Order> kept = rig_.orders->loadOrder(QStringLiteral("ORIG1"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->grandTotal, 143000);
    EXPECT_EQ(kept->returnFlag, 0);
    ASSERT_EQ(kept->orderItems.size(), 4u);
    EXPECT_EQ(kept->orderItems[0].number, 3);
    const std::optional<Order> ret = rig_.orders->loadOrder(QStringLiteral("RET1"));
    ASSERT_TRUE(ret);
    EXPECT_EQ(ret->returnFlag, 1);
    EXPECT_EQ(ret->grandTotal, -33000);
}

TEST_F(ReturnOrderBlocTest, AServerRefusalKeepsThePageAndItsChoices) {
    auto bloc = loaded();
    bloc->add(OnChangeQuantityReturn{1, 2});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    local_cloud::CloudFault refused;
    refused.data = Json{{"server_status_return", "data_invalid"}, {"msg", "Đơn không hợp lệ"}};
    refused.skipHandler = true;
    rig_.cloud.failNext(QStringLiteral("/api/syncOrder"), refused);
    int succeeded = 0;
    bloc->add(OnConfirmReturnOrder{[&] { ++succeeded; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(printed_.empty());
    ASSERT_EQ(toasts_.size(), 1);
    EXPECT_EQ(ReturnOrderStateX::totalReturnedQuantity(bloc->state()), 2);
}

}  // namespace
