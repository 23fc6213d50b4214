// The cashier's edits while paying: every change of the order is one new version, logged where
// it changes money, and leaves the amount field at what is still owed.

#include "data/entities/order/order_info_ext.h"
#include "data/entities/shop/shop_options_ext.h"
#include "order_engine/promotion/promotion_fakes.h"
#include "order_payment/bloc/order_payment_vat_note.h"
#include "order_payment_fixture.h"

namespace {

class OrderPaymentAdjustmentsTest : public OrderPaymentTest {
public:
    OrderPaymentEnvironment adjustmentEnvironment() {
        OrderPaymentEnvironment env = environment();
        env.moneyContext = [this] { return engineContext(lookups_); };
        env.promotions = &promotions_;
        env.hasPermission = [this](const QString& p) { return !denied_.contains(p); };
        env.canOrder = [this] { return canOrder_; };
        env.showToastSuccess = [this](const QString& m) { toasts_ << m; };
        env.saveShopOptions = [this](const ShopOptions& o) { shop_ = o; };
        env.billTemplateIds = [] { return QList<std::int64_t>{11, 12}; };
        env.pickBillTemplate = [this](QList<std::int64_t>) -> QCoro::Task<std::optional<std::int64_t>> {
            co_return pickedTemplate_;
        };
        env.findCustomerByCode = [this](QString code) -> QCoro::Task<std::optional<OrderCustomer>> {
            looked_ << code;
            if (code != QStringLiteral("KH001")) co_return std::nullopt;
            OrderCustomer c;
            c.id = 31;
            c.name = QStringLiteral("Chị Mai");
            co_return c;
        };
        env.prints.print = [this](Order o, TypePrint kind, std::optional<Json>,
                                  bool) -> QCoro::Task<PaymentPrintOutcome> {
            prints_.push_back({kind, o});
            PaymentPrintOutcome out;
            out.type = printOutcome_;
            co_return out;
        };
        return env;
    }

    OrderPaymentBloc* begin(const Order& o, bool shouldComplete = true, bool reopen = false) {
        bloc_ = new OrderPaymentBloc(adjustmentEnvironment(), o);
        bloc_->onSaved = [this](bool ok) { ok ? ++saved_ : ++provisionalSaved_; };
        OrderPaymentPageArgs args;
        args.order = o;
        args.shouldCompleteOrderAfterPayment = shouldComplete;
        args.reopenDraft = reopen;
        bloc_->add(OnInitOrderPayment{args});
        EXPECT_TRUE(driveClock([this] { return bloc_->state().isInited; }));
        EXPECT_TRUE(idle());
        return bloc_;
    }

    template <typename Event>
    void send(Event event) {
        bloc_->add(std::move(event));
        ASSERT_TRUE(idle());
    }

    // A table order of two lines, 60,000 and 40,000.
    Order twoLines() {
        OrderItem a = line(QStringLiteral("T1"), QStringLiteral("L1"), 1);
        a.price = 60000;
        OrderItem b = line(QStringLiteral("T1"), QStringLiteral("L2"), 1);
        b.price = 40000;
        return orders_->saveOrder(order(QStringLiteral("T1"), {a, b}));
    }

    const Order& current() const { return bloc_->state().order(); }
    int version() const { return bloc_->state().orderState.version; }
    QString remainText() const {
        return NumberFormatUtils::formatInput(bloc_->state().remainAmount());
    }
    static QList<std::int64_t> typesOf(const QList<DischargeDto>& list) {
        QList<std::int64_t> types;
        for (const DischargeDto& e : list) types << e.type;
        return types;
    }

    EngineFakeLookups lookups_;
    FakePromotionUseCase promotions_;
    QStringList denied_;
    bool canOrder_ = true;
    int provisionalSaved_ = 0;
    PrintResultType printOutcome_ = PrintResultType::success;
    QStringList looked_;
    std::optional<std::int64_t> pickedTemplate_;
};

Staff tipStaff(std::int64_t supplierId, const QString& name) {
    Staff s;
    s.customerSupplierId = supplierId;
    s.fullName = name;
    return s;
}

TEST_F(OrderPaymentAdjustmentsTest, EachEditIsOneVersionLoggedWhereMoneyMovesAndShowsTheRemainder) {
    begin(twoLines());
    ASSERT_EQ(bloc_->state().getTotalAmount(), 100000);
    struct Case {
        const char* name;
        std::function<void()> edit;
        double total;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"discount 10%",
         [&] { send(OnChangeOrderDiscountPayment{OrderAdjustmentConfig{10, true, {}, false}}); },
         90000, true},
        {"surcharge 5,000",
         [&] { send(OnChangeOrderSurchargePayment{OrderAdjustmentConfig{5000, false}}); }, 95000,
         true},
        {"tax 10%", [&] { send(OnChangeOrderTaxPayment{10}); }, 104500, true},
        // The order is taxed as a whole: the tip too.
        {"tip", [&] { send(OnAddTipPayment{tipStaff(8, QStringLiteral("Lan")), 20000, {}}); },
         126500, false},
        {"all tips removed", [&] { send(OnDeleteAllTipsPayment{}); }, 104500, false},
        {"note", [&] { send(OnChangeOrderNotePayment{QStringLiteral("Ít đá")}); }, 104500, true},
        {"tag", [&] { send(OnChangeOrderTags{QStringLiteral("VIP")}); }, 104500, false},
        {"discount cleared", [&] { send(OnChangeOrderDiscountPayment{}); }, 115500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = version();
        const QString log = current().logOrder.value_or(QString());
        c.edit();
        EXPECT_EQ(version(), before + 1);
        EXPECT_DOUBLE_EQ(bloc_->state().getTotalAmount(), c.total);
        EXPECT_EQ(current().logOrder.value_or(QString()) != log, c.logged);
        EXPECT_EQ(bloc_->amountText(), remainText());
    }
    EXPECT_EQ(current().tags, QStringList{QStringLiteral("VIP")});
}

TEST_F(OrderPaymentAdjustmentsTest, ManualEditsReplaceOnlyTheCountersOwnEntries) {
    Order o = twoLines();
    DischargeDto rank;
    rank.type = 100;
    rank.isPercent = true;
    rank.percent = 5;
    rank.promotionId = 0;
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {rank});
    begin(orders_->saveOrder(o));

    send(OnChangeOrderDiscountPayment{
        OrderAdjustmentConfig{10000, false, QStringLiteral("Khách quen"), true}});
    QList<DischargeDto> discounts = OrderExtraDiscountSurchargeExt::getExtraDiscounts(current());
    ASSERT_EQ(typesOf(discounts), (QList<std::int64_t>{100, 101}));
    EXPECT_EQ(discounts[1].applyOnOriginalPriceFlg, 0);  // after item discounts, as asked
    EXPECT_EQ(bloc_->discountReasonText, current().discountReason.value_or(QString()));

    // Switching to percent only changes what is shown: numbers and totals stay.
    const double total = current().grandTotal;
    send(OnToggleOrderDiscountPercent{true});
    discounts = OrderExtraDiscountSurchargeExt::getExtraDiscounts(current());
    EXPECT_TRUE(discounts[1].isPercent.value_or(false));
    EXPECT_EQ(discounts[1].price, 10000);
    EXPECT_EQ(current().grandTotal, total);

    // A value of 0 clears the counter's discount; the card-rank discount stays.
    send(OnChangeOrderDiscountPayment{OrderAdjustmentConfig{0, false}});
    EXPECT_EQ(typesOf(OrderExtraDiscountSurchargeExt::getExtraDiscounts(current())),
              QList<std::int64_t>{100});

    // A surcharge always applies to the original price.
    send(OnChangeOrderSurchargePayment{OrderAdjustmentConfig{3000, false, {}, true}});
    const QList<DischargeDto> surcharges =
        OrderExtraDiscountSurchargeExt::getExtraSurcharges(current());
    ASSERT_EQ(surcharges.size(), 1);
    EXPECT_EQ(surcharges[0].applyOnOriginalPriceFlg, 1);
}

TEST_F(OrderPaymentAdjustmentsTest, PaymentMethodPresetsFollowTheChosenMethod) {
    DischargeDto bankFee;
    bankFee.type = 1;
    bankFee.isPercent = false;
    bankFee.price = bankFee.priceBeforeTax = 2000;
    bankFee.reason = QStringLiteral("Phí chuyển khoản");
    bankFee.optionApply = DischargeApplyType::specificAsset;
    bankFee.assetId = 2;
    shop_.listSurcharge =
        QString::fromStdString(Json::array({bankFee.toJson(DischargeJsonType::preset)}).dump());
    begin(twoLines());
    send(OnChangeOrderDiscountPayment{OrderAdjustmentConfig{5000, false}});

    auto bankDone = bloc_->autoApplyDisSur(2);
    ASSERT_TRUE(driveClock([&] { return bankDone.isCompleted(); }));
    QList<DischargeDto> surcharges = OrderExtraDiscountSurchargeExt::getExtraSurcharges(current());
    ASSERT_EQ(surcharges.size(), 1);
    EXPECT_EQ(surcharges[0].assetId, 2);
    EXPECT_EQ(bloc_->state().getTotalAmount(), 97000);
    // No discount preset matched: the typed discount stays.
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(current()).size(), 1);

    auto cashDone = bloc_->autoApplyDisSur(1);
    ASSERT_TRUE(driveClock([&] { return cashDone.isCompleted(); }));
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraSurcharges(current()).isEmpty());
    EXPECT_EQ(bloc_->state().getTotalAmount(), 95000);
}

TEST_F(OrderPaymentAdjustmentsTest, AutomaticPromotionsRunAgainOnlyWhenThePaymentCompletesTheOrder) {
    promotions_.stored = {promo(40, 1, "10")};  // 10% off the bill, applied automatically
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "completes the order" : "only takes a payment");
        begin(twoLines(), complete);
        const OrderItem gone = current().orderItems.items()[1];
        send(OnDeleteOrderItemPayment{{gone}});
        EXPECT_EQ(current().orderItems.items().size(), 1u);
        EXPECT_EQ(bloc_->state().appliedPromotions.size(), complete ? 1u : 0u);
        // Without the run the order is not recalculated either.
        EXPECT_EQ(bloc_->state().getTotalAmount(), complete ? 54000 : 100000);
        bloc_->closeCheckout();
        delete bloc_;
        bloc_ = nullptr;
    }
}

TEST_F(OrderPaymentAdjustmentsTest, ARemovedPromotionStaysOffAfterTheDraftIsReopened) {
    promotions_.stored = {promo(40, 1, "10")};
    begin(twoLines());
    send(OnApplyPromotionsPayment{{promotions_.stored[0].clone()}});
    ASSERT_EQ(bloc_->state().appliedPromotions.size(), 1u);
    std::optional<DischargeDto> entry;
    for (const DischargeDto& e : OrderExtraDiscountSurchargeExt::getExtraDiscounts(current()))
        if (e.promotionId == 40) entry = e;
    ASSERT_TRUE(entry);

    send(OnDeleteOrderPromotion{*entry});
    EXPECT_EQ(bloc_->state().offAutoIds, std::set<std::int64_t>{40});
    EXPECT_EQ(bloc_->state().getTotalAmount(), 100000);
    // A later change runs the automatic promotions: the removed one is not brought back.
    send(OnChangeOrderTaxPayment{0});
    send(OnDeleteOrderItemPayment{{current().orderItems.items()[0]}});
    EXPECT_TRUE(bloc_->state().appliedPromotions.empty());
    EXPECT_EQ(draft("offAutoIds"), Json::array({40}));

    // The program stops without closing the page; the draft is reopened.
    clock_.advance(std::chrono::seconds(2));
    ASSERT_TRUE(idle());
    delete bloc_;
    bloc_ = nullptr;
    begin(Order(QString(), 77), true, true);
    EXPECT_EQ(bloc_->state().offAutoIds, std::set<std::int64_t>{40});
    EXPECT_TRUE(bloc_->state().appliedPromotions.empty());
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(current()).isEmpty());
}

TEST_F(OrderPaymentAdjustmentsTest, AnUntaxedOrderTakesTheShopsTaxWhenTheCheckoutStarts) {
    shop_.taxPercent = QStringLiteral("8");
    begin(twoLines());
    EXPECT_EQ(current().taxPercent, 8);
    EXPECT_DOUBLE_EQ(bloc_->state().getTotalAmount(), 108000);
    EXPECT_EQ(bloc_->amountText(), remainText());
}

TEST_F(OrderPaymentAdjustmentsTest, ScannedCodesFindTheCustomerAndThePromotion) {
    begin(twoLines());
    send(OnScanCustomerCode{QStringLiteral(" KH 001 ")});
    ASSERT_TRUE(idle());
    EXPECT_EQ(looked_, QStringList{QStringLiteral("KH001")});  // every space removed
    ASSERT_TRUE(bloc_->state().customer);
    EXPECT_EQ(current().customerName, QStringLiteral("Chị Mai"));

    send(OnScanCustomerCode{QStringLiteral("KH404")});
    EXPECT_EQ(toasts_.last(), QStringLiteral("Không tìm thấy khách hàng"));
    EXPECT_EQ(bloc_->state().customer->id, 31);

    // A valid code is held and stored as the scanned code; applying it twice is refused.
    promotions_.codes[QStringLiteral("HE24")] = ValidatedPromotionCode{promo(40, 1, "10")};
    std::vector<Promotion> found;
    auto onFound = [&](Promotion p, std::optional<OrderCustomer>) { found.push_back(p); };
    send(OnScanPromotionCode{QStringLiteral("HE24"), onFound});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].promotionCode, QStringLiteral("HE24"));
    EXPECT_TRUE(found[0].promotionCodeCacheFlg);
    EXPECT_EQ(promotions_.inserted.size(), 1u);
    send(OnApplyPromotionsPayment{{found[0]}});
    ASSERT_EQ(bloc_->state().appliedPromotions.size(), 1u);
    const int toastsBefore = toasts_.size();
    send(OnScanPromotionCode{QStringLiteral("HE24"), onFound});
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(toasts_.size(), toastsBefore + 1);

    // A code on an order without lines is refused before any lookup.
    const std::vector<OrderItem> all = current().orderItems.items();
    send(OnDeleteOrderItemPayment{QList<OrderItem>(all.begin(), all.end())});
    promotions_.codes.clear();  // a lookup would now fail
    send(OnScanPromotionCode{QStringLiteral("HE24"), onFound});
    EXPECT_EQ(toasts_.last(), QStringLiteral("Không có sản phẩm nào trong đơn hàng"));
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(OrderPaymentAdjustmentsTest, TheCardRankDiscountComesOnceWithACustomerAndGoesWithHim) {
    OrderPaymentEnvironment env = adjustmentEnvironment();
    int loads = 0;
    env.customerPoints = [&](OrderCustomer) -> QCoro::Task<Json> {
        ++loads;
        co_return Json{{"total_point", 0},
                       {"member_card",
                        {{"card_name", "Vàng"}, {"discount_value", 5}, {"discount_type", 0}}}};
    };
    bloc_ = new OrderPaymentBloc(env, twoLines());
    OrderPaymentPageArgs args;
    args.order = twoLines();
    bloc_->add(OnInitOrderPayment{args});
    ASSERT_TRUE(driveClock([this] { return bloc_->state().isInited; }));
    OrderCustomer mai;
    mai.id = 31;
    mai.name = QStringLiteral("Chị Mai");
    OrderCustomer lan = mai;
    lan.id = 32;

    send(OnChangeCustomerPayment{mai, {}});
    QList<DischargeDto> discounts = OrderExtraDiscountSurchargeExt::getExtraDiscounts(current());
    ASSERT_EQ(typesOf(discounts), QList<std::int64_t>{100});
    EXPECT_EQ(discounts[0].reason, QStringLiteral("Chiết khấu hạng thẻ vàng"));
    EXPECT_EQ(bloc_->state().getTotalAmount(), 95000);
    EXPECT_EQ(bloc_->amountText(), remainText());

    send(OnChangeCustomerPayment{mai, {}});  // the same customer loads nothing
    send(OnChangeCustomerPayment{lan, {}});  // another card adds no second discount
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(current()).size(), 1);

    send(OnChangeCustomerPayment{std::nullopt, {}});
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(current()).isEmpty());
    EXPECT_FALSE(current().customerId);
    EXPECT_TRUE(bloc_->state().offAutoIds.count(0));
    EXPECT_EQ(bloc_->amountText(), remainText());
}

TEST_F(OrderPaymentAdjustmentsTest, TreatmentCardsPayTheirPartsAndTheDefaultFundTheRest) {
    assets_ << fund(6, QStringLiteral("Thẻ liệu trình"), 6);
    begin(twoLines());
    send(OnApplyTreatmentUsagePayment{{{10, 30000}, {11, 20000}, {12, 0}}, 10});
    const QList<PaymentMethodDto>& added = bloc_->state().addedMethods;
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].customerTreatmentCardId, 10);
    EXPECT_EQ(added[0].pay, 30000);
    EXPECT_EQ(added[1].customerTreatmentCardId, 11);
    ASSERT_TRUE(bloc_->state().currentAsset);
    EXPECT_EQ(bloc_->state().currentAsset->assetId, cash().assetId);
    EXPECT_EQ(bloc_->amountText(), NumberFormatUtils::formatInput(50000));
    EXPECT_TRUE(OrderBillInfoExt::mapBillInfo(current()).contains("treatment_card"));

    // Nothing left to take from the cards: their lines go and the commission is whole again.
    send(OnApplyTreatmentUsagePayment{{{10, 0}}, std::nullopt});
    EXPECT_TRUE(bloc_->state().addedMethods.isEmpty());
    EXPECT_EQ(bloc_->state().currentAsset->pay, 100000);
    EXPECT_FALSE(OrderBillInfoExt::mapBillInfo(current()).contains("treatment_card"));
    EXPECT_EQ(bloc_->amountText(), remainText());
}

TEST_F(OrderPaymentAdjustmentsTest, PointsShrinkWithTheTotalAndGoWhenNothingIsLeft) {
    begin(twoLines());
    CustomerLoyalty loyalty;
    loyalty.applicablePoint = 500;
    loyalty.applicablePrice = 50000;  // 100 per point
    send(OnSetStatePayment{bloc_->state().copyWith(
        {.currentAsset = Wrapped<Asset>::of(fund(9, QStringLiteral("Điểm"), 3)),
         .customerLoyalty = Wrapped<CustomerLoyalty>::of(loyalty)})});

    send(OnChangeOrderDiscountPayment{OrderAdjustmentConfig{70000, false}});
    ASSERT_TRUE(idle());
    ASSERT_TRUE(bloc_->state().customerLoyalty);
    EXPECT_EQ(bloc_->state().customerLoyalty->applicablePoint, 300);
    EXPECT_EQ(bloc_->state().customerLoyalty->applicablePrice, 30000);
    EXPECT_EQ(toasts_.last(),
              QStringLiteral("Số điểm áp dụng đã được điều chỉnh do thay đổi tổng tiền đơn hàng"));

    send(OnChangeOrderDiscountPayment{OrderAdjustmentConfig{100000, false}});
    ASSERT_TRUE(idle());
    EXPECT_TRUE(!bloc_->state().currentAsset ||
                bloc_->state().currentAsset->type.value_or(0) != 3);
}

TEST_F(OrderPaymentAdjustmentsTest, TipsOfOneStaffMemberGoTogetherAndTheLastLeavesNoList) {
    begin(twoLines());
    send(OnAddTipPayment{tipStaff(8, QStringLiteral("Lan")), 10000, {}});
    send(OnAddTipPayment{tipStaff(8, QStringLiteral("Lan")), 5000, 5});
    send(OnAddTipPayment{tipStaff(9, QStringLiteral("Huy")), 3000, {}});
    EXPECT_EQ(current().tipPrice, 18000);

    QList<TipInfo> tips = OrderInfoExt::tipInfos(current());
    ASSERT_EQ(tips.size(), 3);
    send(OnDeleteTipPayment{tips[0]});
    tips = OrderInfoExt::tipInfos(current());
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0].staffName, QStringLiteral("Huy"));
    EXPECT_EQ(current().tipPrice, 3000);

    send(OnDeleteTipPayment{tips[0]});
    EXPECT_FALSE(current().tip);  // no empty JSON list
    EXPECT_EQ(current().tipPrice, 0);
    EXPECT_EQ(bloc_->amountText(), remainText());
}

TEST_F(OrderPaymentAdjustmentsTest, SmallEditsKeepWhatTheyShould) {
    Order o = twoLines();
    std::vector<OrderItem> items = o.orderItems.items();
    OrderItem topping = line(QStringLiteral("T1"), QStringLiteral("L1-T"), 1);
    topping.orderProductParentId = QStringLiteral("L1");
    items.push_back(topping);
    o.orderItems.set(items);
    o.note = QString();
    begin(orders_->saveOrder(o));

    // Clearing an empty note logs nothing.
    const QString log = current().logOrder.value_or(QString());
    send(OnChangeOrderNotePayment{QString()});
    EXPECT_EQ(current().logOrder.value_or(QString()), log);

    // No shift that allows ordering: nothing goes.
    canOrder_ = false;
    send(OnDeleteOrderItemPayment{{current().orderItems.items()[0]}});
    EXPECT_EQ(current().orderItems.items().size(), 3u);
    canOrder_ = true;
    send(OnDeleteOrderItemPayment{{current().orderItems.items()[0]}});
    ASSERT_EQ(current().orderItems.items().size(), 1u);  // the topping went with its line
    EXPECT_EQ(current().orderItems.items()[0].orderProductLocalId, QStringLiteral("L2"));

    const bool issue = bloc_->state().autoIssueCardSelling;
    send(OnChangeAutoIssueCardSelling{});
    send(OnChangeAutoIssueCardSelling{});
    EXPECT_EQ(bloc_->state().autoIssueCardSelling, issue);
}

TEST_F(OrderPaymentAdjustmentsTest, AProvisionalBillMarksTheOrderWaitingOnlyAfterItPrinted) {
    printOutcome_ = PrintResultType::failed;
    begin(twoLines());

    send(OnPrintProvisionalPayment{});
    EXPECT_EQ(countPrints(TypePrint::provisional), 1);
    EXPECT_EQ(current().status, 16);  // the failed print left the order as it was
    EXPECT_EQ(provisionalSaved_, 0);

    printOutcome_ = PrintResultType::success;
    const int savesBefore = saves_;
    send(OnPrintProvisionalPayment{});
    EXPECT_EQ(current().status, 9);
    for (const OrderItem& l : current().orderItems.items()) EXPECT_EQ(l.status, 9);
    EXPECT_EQ(provisionalSaved_, 1);
    ASSERT_TRUE(driveClock([&] { return saves_ == savesBefore + 1; }));

    // A second bill changes no status, but is logged and saved again.
    const std::int64_t lineVersion = current().orderItems.items()[0].orderProductVersionCode;
    const QString log = current().logOrder.value_or(QString());
    send(OnPrintProvisionalPayment{});
    EXPECT_EQ(current().status, 9);
    EXPECT_EQ(current().orderItems.items()[0].orderProductVersionCode, lineVersion);
    EXPECT_NE(current().logOrder.value_or(QString()), log);
    EXPECT_EQ(provisionalSaved_, 2);
    ASSERT_TRUE(driveClock([&] { return saves_ == savesBefore + 2; }));

    denied_ << QStringLiteral("printTemporaryBill");
    send(OnPrintProvisionalPayment{});
    EXPECT_EQ(countPrints(TypePrint::provisional), 3);
    EXPECT_EQ(toasts_.last(), S::current().doNotHavePermission());
}

TEST_F(OrderPaymentAdjustmentsTest, AHandheldSendsTheProvisionalBillOnlyWithAChosenTemplate) {
    cashier_ = false;
    begin(twoLines());
    send(OnPrintProvisionalPayment{});  // the picker was cancelled
    EXPECT_TRUE(cashierLink_.sent.empty());

    pickedTemplate_ = 12;
    send(OnPrintProvisionalPayment{});
    ASSERT_EQ(cashierLink_.sent.size(), 1u);
    const Json& message = cashierLink_.sent[0];
    EXPECT_EQ(message["selectedTemplateIds"], Json({{"0", 12}}));
    EXPECT_EQ(message["typePrints"], Json::array({enumId(TypePrint::provisional)}));
    EXPECT_EQ(countPrints(TypePrint::provisional), 0);  // the counter computer prints it
    EXPECT_EQ(provisionalSaved_, 1);
}

TEST_F(OrderPaymentAdjustmentsTest, RepeatedPaymentsKeepOneVatReductionNote) {
    Order o = twoLines();
    DischargeDto manual;
    manual.type = 101;
    manual.price = 1000;
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {manual});
    OrderSession who{};
    for (double amount : {800.0, 600.0, 400.0}) {
        o.vatReductionAmount = amount;
        o.vatReductionPercent = 2;
        OrderPaymentVatNote::write(o, who);
    }
    const QList<DischargeDto> list = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o);
    EXPECT_EQ(typesOf(list), (QList<std::int64_t>{101, 13}));
    EXPECT_EQ(list[1].price, 400);
    EXPECT_EQ(o.discountPrice, 400);
}

TEST_F(OrderPaymentAdjustmentsTest, PrintSwitchesLastAsLongAsTheyShould) {
    begin(twoLines());
    send(OnChangePrintFlagWithType{ChangePrintType::printKitchen, false});
    EXPECT_FALSE(bloc_->state().printKitchen);
    EXPECT_EQ(draft("printKitchen"), Json(false));
    EXPECT_EQ(toasts_.last(), QStringLiteral("Đã tắt in bếp"));

    // The bill switch is this device's shop setting: it outlives the checkout.
    send(OnChangePrintFlagWithType{ChangePrintType::printPayment, false});
    EXPECT_EQ(bloc_->state().printOption.isPrintBillWhenPayment, 0);
    EXPECT_EQ(PrintOptionDto::parseJsonToObject(shop_.printOption).isPrintBillWhenPayment, 0);
}

TEST_F(OrderPaymentAdjustmentsTest, TheCommissionOffersACashierMissingFromTheStaff) {
    shop_.displayPartnerPayment = 1;
    shop_.partnerConfig = QStringLiteral(R"({"list_suggest":"[50000,100000]"})");
    StaffCollaboratorPartner partner;
    partner.id = 3;
    partner.name = QStringLiteral("Đối tác A");
    OrderPaymentEnvironment env = adjustmentEnvironment();
    env.staffs = [] { return QList<Staff>{tipStaff(8, QStringLiteral("Lan"))}; };
    env.partners = [partner] { return QList<StaffCollaboratorPartner>{partner}; };
    env.userSupplierId = [] { return std::optional<std::int64_t>(99); };
    bloc_ = new OrderPaymentBloc(env, twoLines());
    OrderPaymentPageArgs args;
    args.order = twoLines();
    bloc_->add(OnInitOrderPayment{args});
    ASSERT_TRUE(driveClock([this] { return bloc_->state().isInited; }));

    const CommisionExpenseState& info = bloc_->state().commisionExpenseState;
    ASSERT_EQ(info.staffs.size(), 2);
    ASSERT_TRUE(info.currentStaff);
    EXPECT_EQ(info.currentStaff->fullName, QStringLiteral("Thu ngân Hòa"));
    EXPECT_EQ(info.currentPartner, partner);
    EXPECT_EQ(info.suggestions, (QList<double>{50000, 100000}));
    EXPECT_EQ(info.allowInput, true);

    send(OnChangeCommissionType{CommisionExpenseState::Type::partner});
    send(OnChangeCommissionType{CommisionExpenseState::Type::employee});
    EXPECT_EQ(bloc_->state().commisionExpenseState.currentStaff->fullName,
              QStringLiteral("Thu ngân Hòa"));
}

}  // namespace
