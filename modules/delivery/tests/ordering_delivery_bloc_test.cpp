#include "delivery/ordering_delivery_bloc.h"

#include "delivery_fixture.h"
#include "network/error_handler.h"

namespace ode = OrderingDeliveryEvents;

namespace {

class OrderingDeliveryTest : public ::testing::Test {
protected:
    OrderingDeliveryBloc& make() {
        bloc_ = std::make_unique<OrderingDeliveryBloc>(world.environment());
        bloc_->add(ode::OnInitDelivery{});
        deliveryDrain(*bloc_);
        return *bloc_;
    }
    void drain() { deliveryDrain(*bloc_); }
    const OrderingDeliveryState& state() const { return bloc_->state(); }
    std::optional<OrderDelivery> record() const { return state().order.getOrderDelivery(); }

    // Two picks of one product and one of another, a customer and an address.
    void fillOrder() {
        bloc_->add(ode::OnChangeOrderItemDelivery{{{deliveryProduct(10, 50000), pick(2), {}},
                                              {deliveryProduct(10, 50000), pick(1), {}},
                                              {deliveryProduct(11, 100000), pick(1, 100000), {}}}});
        bloc_->add(ode::OnChangeCustomerDelivery{deliveryCustomer(3)});
        bloc_->add(ode::OnSaveAddressDelivery{{QStringLiteral("1 Lê Lợi"), QStringLiteral("Bến Nghé"),
                                          QStringLiteral("HCM")}, 10.7, 106.7});
        drain();
    }
    static OrderItemSpec pick(double quantity, double price = 50000) {
        OrderItemSpec spec = OrderItemSpec::initProduct(deliveryProduct(0, price));
        spec.quantity = quantity;
        spec.price = price;
        return spec;
    }

    DeliveryWorld world;
    std::unique_ptr<OrderingDeliveryBloc> bloc_;
};

TEST_F(OrderingDeliveryTest, AFreshScreenHoldsAnOwnDeliveryOrderPaidOnDelivery) {
    make();
    EXPECT_EQ(state().order.type, 4);
    EXPECT_EQ(state().order.deliveryExternalAppIdentifyId, 2);
    EXPECT_EQ(state().order.deliveryExternalServiceName, S::current().storeSelfDelivery());
    ASSERT_TRUE(record());
    EXPECT_EQ(record()->receiverTel, QStringLiteral("0"));
    EXPECT_EQ(state().paymentType, OrderDeliveryPaymentType::cod);
    // Only cash and bank funds are offered for advance payment.
    EXPECT_EQ(state().assetModelsBank.size(), 2u);
}

TEST_F(OrderingDeliveryTest, TwoLinesOfOneProductAreEditedAndDeletedEachByItsOwnId) {
    make();
    fillOrder();
    const auto lines = state().order.orderItems.items();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(state().order.total, 250000);

    // Deleting the second line of product 10 keeps the first one (quantity 2).
    bloc_->add(ode::OnDeleteOrderItemDelivery{lines[1]});
    drain();
    auto left = state().order.orderItems.items();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].productId, 10);
    EXPECT_DOUBLE_EQ(left[0].number, 2);
    EXPECT_DOUBLE_EQ(state().order.total, 200000);

    // Editing the remaining line of product 10 changes that line, not the first pick of it.
    bloc_->add(ode::OnChangeOrderItemDelivery{{{deliveryProduct(10, 50000), pick(2), {}},
                                          {deliveryProduct(10, 50000), pick(1), {}}}});
    drain();
    const auto again = state().order.orderItems.items();
    bloc_->add(ode::OnUpdateOrderItemDelivery{again[1], pick(4), deliveryProduct(10, 50000)});
    drain();
    const auto edited = state().order.orderItems.items();
    EXPECT_DOUBLE_EQ(edited[0].number, 2);
    EXPECT_DOUBLE_EQ(edited[1].number, 4);
    EXPECT_DOUBLE_EQ(state().orderItemRaw[0].spec.quantity, 2);
    EXPECT_DOUBLE_EQ(state().orderItemRaw[1].spec.quantity, 4);
}

TEST_F(OrderingDeliveryTest, StockCountsEveryLineOfTheSameProduct) {
    Order order(QStringLiteral("o"), kDeliveryShop);
    auto line = [](const char* id, std::int64_t product, double number, std::int64_t status) {
        OrderItem l(QString::fromLatin1(id), QStringLiteral("o"), kDeliveryShop, product, product, QString());
        l.number = number;
        l.status = status;
        l.inventoryCreatedFlg = 0;
        return l;
    };
    order.orderItems.set({line("a", 10, 2, -1), line("b", 10, 1, -1), line("c", 11, 5, 5), line("d", 10, 3, 1)});
    const auto fresh = OrderingDeliveryRules::stockOfLines(order, true);
    EXPECT_EQ(fresh, (std::map<std::int64_t, double>{{10, -3}}));
    const auto saved = OrderingDeliveryRules::stockOfLines(order, false);
    EXPECT_EQ(saved, (std::map<std::int64_t, double>{{10, -3}}));
}

TEST_F(OrderingDeliveryTest, ALineDiscountNeedsTheOrderDiscountRight) {
    make();
    fillOrder();
    world.denied.insert(Permission::allowOrderDiscountSurcharge);
    OrderItem discounted = state().order.orderItems.items()[2];
    discounted.discountPrice = 20000;
    bloc_->add(ode::OnUpdateOrderItemDelivery{discounted, std::nullopt, std::nullopt});
    drain();
    EXPECT_DOUBLE_EQ(state().order.orderItems.items()[2].discountPrice, 0);
    EXPECT_TRUE(world.toasts.contains(QStringLiteral("denied")));

    world.denied.clear();
    bloc_->add(ode::OnUpdateOrderItemDelivery{discounted, std::nullopt, std::nullopt});
    drain();
    EXPECT_DOUBLE_EQ(state().order.orderItems.items()[2].discountPrice, 20000);
}

TEST_F(OrderingDeliveryTest, ShippingFeeFollowsCarrierAndPaymentType) {
    make();
    fillOrder();
    bloc_->add(ode::OnChangeOrderShippingPrice{30000});
    drain();
    // Own carrier, paid on delivery: the fee is part of the order's total.
    EXPECT_DOUBLE_EQ(state().order.shippingPrice, 30000);
    EXPECT_DOUBLE_EQ(state().order.grandTotal, 280000);

    Order partner = state().order;
    partner.deliveryExternalAppIdentifyId = 5;
    partner.type = 5;
    bloc_->add(ode::OnUpdateOrderShippingDelivery{partner});
    drain();
    // A partner collects goods and fee; the fee stays out of the total.
    EXPECT_DOUBLE_EQ(state().order.shippingPrice, 0);
    EXPECT_DOUBLE_EQ(record()->cod, 280000);

    bloc_->add(ode::OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::bankTransfer});
    drain();
    EXPECT_DOUBLE_EQ(state().order.shippingPrice, 30000);
    EXPECT_DOUBLE_EQ(record()->cod, 0);
}

TEST_F(OrderingDeliveryTest, PickUpDropsTheRecordAndTheCarrierAndDeliveryRestoresThem) {
    make();
    fillOrder();
    bloc_->add(ode::OnChangeOrderTypeDelivery{2});
    drain();
    EXPECT_EQ(state().order.type, 2);
    EXPECT_EQ(state().order.orderDelivery, QStringLiteral("{}"));
    EXPECT_FALSE(state().order.deliveryExternalAppIdentifyId);
    bloc_->add(ode::OnChangeOrderTypeDelivery{4});
    drain();
    EXPECT_EQ(state().order.deliveryExternalAppIdentifyId, 2);
    ASSERT_TRUE(record());
    EXPECT_EQ(record()->shippingAddress, QStringLiteral("1 Lê Lợi, Bến Nghé, HCM"));
    EXPECT_EQ(record()->lat, 10.7);
}

TEST_F(OrderingDeliveryTest, TheBottomBarChecksCustomerAddressAndFund) {
    make();
    EXPECT_FALSE(bloc_->isValidField());
    EXPECT_EQ(world.toasts.last(), S::current().pleaseInputCustomer());
    bloc_->add(ode::OnChangeCustomerDelivery{deliveryCustomer(3)});
    drain();
    EXPECT_FALSE(bloc_->isValidField());
    EXPECT_EQ(world.toasts.last(), S::current().pleaseInputDeliveryAddress());
    bloc_->add(ode::OnSaveAddressDelivery{{QStringLiteral("1 Lê Lợi"), {}, {}}, std::nullopt, std::nullopt});
    bloc_->add(ode::OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::bankTransfer});
    drain();
    EXPECT_FALSE(record()->lat);
    EXPECT_FALSE(bloc_->isValidField());
    EXPECT_EQ(world.toasts.last(), S::current().pleaseSelectAsset());
}

TEST_F(OrderingDeliveryTest, CashOnDeliverySavesOnlineAndOpensTheDetail) {
    make();
    fillOrder();
    world.failSaves = 1;
    bloc_->add(ode::OnSaveOrderDelivery{});
    drain();
    EXPECT_EQ(world.toasts.last(), QStringLiteral("server down"));
    EXPECT_TRUE(world.opened.empty());
    EXPECT_EQ(state().order.status.value_or(-1), -1);  // the screen keeps its unsaved order

    bloc_->add(ode::OnSaveOrderDelivery{});
    drain();
    ASSERT_EQ(world.opened.size(), 1u);
    const Order& saved = world.saves.back();
    EXPECT_EQ(saved.status, 1);
    for (const OrderItem& line : saved.orderItems) EXPECT_EQ(line.status, 1);
    EXPECT_EQ(saved.paymentStatus, 0);
}

struct DeliveryPayCase {
    const char* name;
    double typed;        // the amount typed for the bank fund
    bool agreePartial;
    int saves;
    std::int64_t paymentStatus;
};

TEST_F(OrderingDeliveryTest, PrepaidCreationSetsThePaymentStatus) {
    const DeliveryPayCase cases[] = {
        {"covered", 250000, true, 1, 3},
        {"rounded display counts as covered", 249999.999, true, 1, 3},
        {"partly paid, confirmed", 60000, true, 1, 1},
        {"partly paid, refused", 60000, false, 0, -1},
    };
    for (const DeliveryPayCase& c : cases) {
        SCOPED_TRACE(c.name);
        world = DeliveryWorld{};
        world.agreePartial = c.agreePartial;
        make();
        fillOrder();
        bloc_->add(ode::OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::bankTransfer});
        bloc_->add(ode::OnSelectNewAssetDelivery{deliveryFund(2, 2), std::nullopt});
        drain();
        bloc_->setCurrentAmount(c.typed);
        bloc_->add(ode::OnCreateOrderDelivery{false});
        drain();
        ASSERT_EQ(int(world.saves.size()), c.saves);
        if (c.saves == 0) continue;
        const Order& saved = world.saves.back();
        EXPECT_EQ(saved.paymentStatus, c.paymentStatus);
        double sum = 0;
        for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(saved)) sum += line.pay;
        if (c.paymentStatus == 3) EXPECT_DOUBLE_EQ(sum, 250000);
        EXPECT_EQ(world.opened.size(), 1u);
        EXPECT_EQ(world.prints.front().first, TypePrint::payment);
    }
}

TEST_F(OrderingDeliveryTest, DebtNeedsTheDebtRightAndIsSavedOnAccount) {
    const struct {
        const char* name;
        bool granted;
    } cases[] = {{"without the right", false}, {"with the right", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = DeliveryWorld{};
        world.funds.push_back(Asset::debt(kDeliveryShop));
        if (!c.granted) world.denied.insert(Permission::createDebt);
        make();
        fillOrder();
        bloc_->add(ode::OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::bankTransfer});
        drain();
        bloc_->add(ode::OnSelectNewAssetDelivery{Asset::debt(kDeliveryShop), std::nullopt});
        drain();
        if (!c.granted) {
            EXPECT_TRUE(world.saves.empty());
            EXPECT_TRUE(world.toasts.contains(QStringLiteral("denied")));
            continue;
        }
        ASSERT_EQ(world.saves.size(), 1u);
        const Order& saved = world.saves.back();
        EXPECT_EQ(saved.paymentStatus, 0);
        EXPECT_EQ(saved.paidType, 2);
        // No current-fund line is added for money the customer owes.
        EXPECT_TRUE(OrderPaymentMethodExt::getPaymentMethods(saved).isEmpty());
        EXPECT_EQ(world.prints.front().first, TypePrint::debtBill);
    }
}

TEST_F(OrderingDeliveryTest, MoneyTakenByAProviderIsKeptWhenTheSaveFailsAndNotTakenAgain) {
    world.funds.push_back(deliveryFund(9, 2, 1));
    ASSERT_TRUE(world.funds.back().needPaymentProcess());
    make();
    fillOrder();
    bloc_->add(ode::OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::bankTransfer});
    bloc_->add(ode::OnSelectNewAssetDelivery{world.funds.back(), std::nullopt});
    drain();
    bloc_->setCurrentAmount(250000);
    world.failSaves = 1;
    bloc_->add(ode::OnCreateOrderDelivery{false});
    drain();
    EXPECT_EQ(world.provider.shown, 1);
    ASSERT_EQ(world.saves.size(), 1u);
    EXPECT_TRUE(world.opened.empty());
    // The payment is on disk and on the screen.
    ASSERT_TRUE(world.kept);
    EXPECT_TRUE(state().holdsTakenPayment);

    // A new screen after a restart comes back with the order and its payment.
    const Json kept = *world.kept;
    DeliveryWorld restarted;
    restarted.kept = kept;
    auto reopened = std::make_unique<OrderingDeliveryBloc>(restarted.environment());
    reopened->add(ode::OnInitDelivery{});
    deliveryDrain(*reopened);
    EXPECT_TRUE(reopened->state().holdsTakenPayment);
    EXPECT_EQ(reopened->state().order.localId, state().order.localId);
    ASSERT_EQ(reopened->state().addedMethods.size(), 1);
    EXPECT_EQ(reopened->state().addedMethods[0].ewalletTransactionLocalId, QStringLiteral("tx-1"));

    // Trying again on the first screen saves the same transaction without a second charge.
    bloc_->add(ode::OnCreateOrderDelivery{false});
    drain();
    EXPECT_EQ(world.provider.shown, 1);
    ASSERT_EQ(world.saves.size(), 2u);
    const auto methods = OrderPaymentMethodExt::getPaymentMethods(world.saves.back());
    ASSERT_EQ(methods.size(), 1);
    EXPECT_EQ(methods[0].ewalletTransactionLocalId, QStringLiteral("tx-1"));
    EXPECT_EQ(world.saves.back().paymentStatus, 3);
    EXPECT_FALSE(world.kept);
    EXPECT_EQ(world.opened.size(), 1u);
}

TEST_F(OrderingDeliveryTest, FundsSplitTheRemainingAmount) {
    make();
    fillOrder();
    bloc_->add(ode::OnChangePaymentMethodDelivery{OrderDeliveryPaymentType::bankTransfer});
    bloc_->add(ode::OnSelectNewAssetDelivery{deliveryFund(1, 1), std::nullopt});
    drain();
    bloc_->setCurrentAmount(40000);
    bloc_->add(ode::OnSelectNewAssetDelivery{deliveryFund(2, 2), std::nullopt});
    drain();
    ASSERT_EQ(state().addedMethods.size(), 1);
    EXPECT_DOUBLE_EQ(state().addedMethods[0].pay, 40000);
    EXPECT_DOUBLE_EQ(bloc_->currentAmount(), 210000);
    // Typing more than remains is capped at what remains.
    bloc_->setCurrentAmount(500000);
    EXPECT_DOUBLE_EQ(bloc_->currentAmount(), 210000);
    EXPECT_DOUBLE_EQ(bloc_->changeAmount(), 0);
    // Tapping the current fund again brings back the added payment for editing.
    bloc_->add(ode::OnSelectNewAssetDelivery{deliveryFund(2, 2), std::nullopt});
    drain();
    EXPECT_TRUE(state().addedMethods.isEmpty());
    EXPECT_EQ(state().currentAsset->assetId, 1);
    EXPECT_DOUBLE_EQ(bloc_->currentAmount(), 40000);

    // Points on top of the cash; removing the customer drops the points and brings the cash back.
    bloc_->add(ode::OnSelectNewAssetDelivery{deliveryFund(3, 3), std::nullopt});
    drain();
    ASSERT_EQ(state().currentAsset->assetId, 3);
    ASSERT_EQ(state().addedMethods.size(), 1);
    bloc_->add(ode::OnChangeCustomerDelivery{std::nullopt});
    drain();
    EXPECT_EQ(state().currentAsset->assetId, 1);
    EXPECT_TRUE(state().addedMethods.isEmpty());
}

}  // namespace

namespace {

TEST(OrderingDeliveryAddressTest, TooManySearchesSwitchToTheClassicPickerAndOtherFailuresGiveNothing) {
    const struct {
        const char* name;
        std::optional<qint64> failCode;
        int suggestions;
        bool classic;
    } cases[] = {{"found", std::nullopt, 1, false}, {"refused", 500, 0, false}, {"too many", 429, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryWorld world;
        OrderingDeliveryEnvironment env = world.environment();
        env.addressAutocomplete = [&c](Json map) -> QCoro::Task<QList<AddressAutocompleteDto>> {
            EXPECT_EQ(map["limit"], 5);
            if (c.failCode) throw ErrorHandler(Failure{*c.failCode, QStringLiteral("bận"), true, nullptr});
            AddressAutocompleteDto dto;
            dto.formattedAddress = QString::fromStdString(map["query"].get<std::string>());
            co_return QList<AddressAutocompleteDto>{dto};
        };
        OrderingDeliveryBloc bloc(env);
        int given = -1;
        bloc.add(ode::OnGetAddressAutocomplete{QStringLiteral("Lê"), [&](QList<AddressAutocompleteDto> list) {
                                                   given = int(list.size());
                                               }});
        deliveryDrain(bloc);
        EXPECT_EQ(given, c.suggestions);
        EXPECT_EQ(bloc.state().useClassicAddressPicker, c.classic);
        EXPECT_EQ(world.toasts.contains(QStringLiteral("bận")), c.failCode.has_value());
    }
}

}  // namespace
