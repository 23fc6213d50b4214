#include "prepaid_card/top_up_bloc.h"

#include <gtest/gtest.h>

#include "prepaid_card/prepaid_card_lookup.h"
#include "prepaid_card_fakes.h"

namespace {


Product topUpProduct(std::int64_t id, double price, std::optional<double> percent = std::nullopt,
                     std::optional<double> fixed = std::nullopt, std::optional<double> tax = std::nullopt) {
    Product p;
    p.productId = id;
    p.productName = QStringLiteral("Nạp %1").arg(price);
    p.price = price;
    p.cardDiscountPercent = percent;
    p.cardDiscountAmount = fixed;
    p.productTax = tax;
    return p;
}

TopUpTaxSettings topUpTax(int mode, bool included, bool notTaxable = false) {
    TopUpTaxSettings t;
    t.map["calculating_tax_according_to"] = mode;
    t.map["selling_price_includes_tax"] = included;
    t.map["not_taxable"] = notTaxable;
    return t;
}

TEST(TopUpAmountsTest, BonusTaxAndAmountToPayFollowTheShopsTaxMode) {
    struct Case {
        const char* name;
        Product product;
        TopUpAmounts::Input input;
        double bonus, newBalance, taxPercent, taxPrice, toPay;
    };
    const auto in = [](double amount, double old, TopUpTaxSettings tax, double percent = 0, bool useCard = false) {
        TopUpAmounts::Input i;
        i.amount = amount;
        i.oldBalance = old;
        i.tax = std::move(tax);
        i.taxPercent = percent;
        i.revenueCalculateWhenUseCard = useCard;
        return i;
    };
    const Case cases[] = {
        {"percent bonus", topUpProduct(1, 100000, 10), in(100000, 50000, topUpTax(1, false)), 10000, 160000, 0, 0,
         100000},
        {"percent wins over fixed", topUpProduct(1, 100000, 5, 20000), in(100000, 0, topUpTax(1, false)), 5000, 105000,
         0, 0, 100000},
        {"fixed bonus", topUpProduct(1, 100000, std::nullopt, 20000), in(100000, 0, topUpTax(1, false)), 20000, 120000,
         0, 0, 100000},
        {"by product, tax included, 8", topUpProduct(1, 108000, std::nullopt, std::nullopt, 8),
         in(108000, 0, topUpTax(2, true)), 0, 108000, 8, 8000, 108000},
        {"by product, tax included, 10", topUpProduct(1, 100000, std::nullopt, std::nullopt, 10),
         in(100000, 0, topUpTax(2, true)), 0, 100000, 10, 9091, 100000},
        {"by product, tax on top", topUpProduct(1, 100000, std::nullopt, std::nullopt, 8),
         in(100000, 0, topUpTax(2, false)), 0, 100000, 8, 8000, 108000},
        {"by order 10 %", topUpProduct(1, 100000), in(100000, 0, topUpTax(1, false), 10), 0, 100000, 10, 10000, 110000},
        {"revenue when the card is used", topUpProduct(1, 100000, std::nullopt, std::nullopt, 8),
         in(100000, 0, topUpTax(2, false), 10, true), 0, 100000, 0, 0, 100000},
        {"not taxable drops a typed percent", topUpProduct(1, 100000), in(100000, 0, topUpTax(1, false, true), 10), 0,
         100000, 0, 0, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TopUpAmounts a = TopUpAmounts::calculate(c.product, c.input);
        EXPECT_DOUBLE_EQ(a.bonus, c.bonus);
        EXPECT_DOUBLE_EQ(a.newBalance, c.newBalance);
        EXPECT_DOUBLE_EQ(a.taxPercent, c.taxPercent);
        EXPECT_DOUBLE_EQ(a.taxPrice, c.taxPrice);
        EXPECT_DOUBLE_EQ(a.toPay, c.toPay);
    }
}

TEST(PrepaidCardLookupTest, AWalletGivesOneMoneyCardAChoiceOrTheReasonForNone) {
    prepaidUseVietnamese();
    CustomerPrepaidCards mixed;
    mixed.prepaidCards = {prepaidCard(5, "S1", 0, 9, CardType::service), prepaidCard(6, "M1", 300, 9),
                          prepaidCard(7, "S2", 0, 9, CardType::mealPlan)};
    EXPECT_EQ(PrepaidCardLookup::choose(mixed, QStringLiteral("M1"), PrepaidCardLookup::Purpose::topUp).card->id, 6);

    CustomerPrepaidCards services;
    services.prepaidCards = {prepaidCard(5, "S1", 0, 9, CardType::service)};
    EXPECT_EQ(PrepaidCardLookup::choose(services, QStringLiteral("S1"), PrepaidCardLookup::Purpose::topUp).message,
              QStringLiteral("Không tìm thấy thông tin thẻ tiền"));
    EXPECT_EQ(PrepaidCardLookup::choose(std::nullopt, QStringLiteral("X"), PrepaidCardLookup::Purpose::topUp).message,
              QStringLiteral("Không tìm thấy thông tin thẻ"));

    CustomerPrepaidCards personal;
    personal.prepaidCards = {prepaidCard(6, "M1", 300, 9), prepaidCard(8, "M2", 100, 9)};
    EXPECT_TRUE(PrepaidCardLookup::choose(personal, QStringLiteral("M1"), PrepaidCardLookup::Purpose::topUp).needsChoice());
}

TEST(PrepaidCardLookupTest, AFamilyWalletTopsUpTheMasterButRefundsOnlyTheScannedCard) {
    const CustomerPrepaidCards wallet = prepaidFamilyWallet(900000, 20000);
    const PrepaidCardLookupResult topUp =
        PrepaidCardLookup::choose(wallet, QStringLiteral("member"), PrepaidCardLookup::Purpose::topUp);
    ASSERT_TRUE(topUp.card);
    EXPECT_EQ(topUp.card->id, 1);  // the master's record and money...
    EXPECT_DOUBLE_EQ(topUp.card->cardAmountBalance, 900000);
    EXPECT_EQ(topUp.card->scanCardId, QStringLiteral("MEMBER"));  // ...under the scanned card's identity
    EXPECT_EQ(topUp.card->customerName, QStringLiteral("Khách 10"));

    const PrepaidCardLookupResult refund =
        PrepaidCardLookup::choose(wallet, QStringLiteral("member"), PrepaidCardLookup::Purpose::refund);
    ASSERT_TRUE(refund.card);
    EXPECT_EQ(refund.card->id, 2);
    EXPECT_DOUBLE_EQ(refund.card->cardAmountBalance, 20000);
    EXPECT_EQ(refund.card->cardId, QStringLiteral("LOGIN-MEMBER"));
}

// The top-up page's state machine against a fake shop: one money card, a cash fund and a
// provider fund, a payment step and a top-up server that can fail on demand.
class TopUpBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepaidUseVietnamese();
        server_.wallet = CustomerPrepaidCards{};
        server_.wallet->prepaidCards = {prepaidCard(41, "CARD-A", 50000)};
        server_.wallet->customerUsername = QStringLiteral("khach9");
    }

    TopUpEnvironment env() {
        TopUpEnvironment e;
        e.getListTopup = [this]() -> QCoro::Task<std::vector<Product>> {
            const std::vector<Product> products = products_;
            co_return products;
        };
        e.getAllAssets = [this]() -> QCoro::Task<QList<Asset>> {
            const QList<Asset> funds = funds_;
            co_return funds;
        };
        e.lookupCards = [this](QString code, QString) -> QCoro::Task<std::optional<CustomerPrepaidCards>> {
            server_.lookups << code;
            const std::optional<CustomerPrepaidCards> wallet = server_.wallet;
            co_return wallet;
        };
        e.selectCard = [](QList<PrepaidCard> cards) -> QCoro::Task<std::optional<PrepaidCard>> {
            co_return cards.front();
        };
        e.savedFunds = [] { return std::optional<QStringList>(); };
        e.storeFunds = [](QStringList) -> QCoro::Task<void> { co_return; };
        e.updateDeviceOptions = [](Json) -> QCoro::Task<void> { co_return; };
        e.deviceCode = [] { return std::optional<QString>(QStringLiteral("D1")); };
        e.shopId = [] { return std::optional<std::int64_t>(77); };
        e.shopOptions = [this] { return options_; };
        e.newLocalOrder = [] { return Order(QStringLiteral("order-1"), 77); };
        e.pay = [this](Asset, Order, double amount) -> QCoro::Task<TopUpPayment> {
            paid_.push_back(amount);
            if (payGate_) co_await payGate_->future();
            TopUpPayment p;
            p.paid = payOk_;
            p.transactionId = QStringLiteral("tx-1");
            co_return p;
        };
        e.sendTopUp = [this](TopUpParams params) -> QCoro::Task<bool> {
            sent_.push_back(params);
            if (failures_ > 0) {
                --failures_;
                throw std::runtime_error("Mất kết nối");
            }
            co_return true;
        };
        e.loadPending = [this] { return stored_; };
        e.storePending = [this](const std::optional<Json>& p) { stored_ = p; };
        e.eInvoiceLookupLink = [](const QString& id) { return QStringLiteral("https://hd/") + id; };
        e.print = [this](PrintData d) { printed_.push_back(d); };
        e.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 30)); };
        e.newLocalId = [this] { return server_.nextId(); };
        e.showLoading = [this] { ++server_.loading; };
        e.closeLoading = [this] { --server_.loading; };
        e.showToastError = [this](const QString& m) { server_.toasts << m; };
        e.showToastSuccess = [this](const QString& m) { server_.successes << m; };
        e.log = [](std::exception_ptr) {};
        return e;
    }

    std::unique_ptr<TopUpBloc> openPage() {
        auto bloc = std::make_unique<TopUpBloc>(env());
        bloc->add(TopUpEvent::Init{false});
        prepaidSettle(*bloc);
        return bloc;
    }

    // Card found, first product, the chosen fund.
    std::unique_ptr<TopUpBloc> readyToTopUp(const Asset& fund) {
        auto bloc = openPage();
        bloc->add(TopUpEvent::Scanned{QStringLiteral("CARD-A"), {}});
        bloc->add(TopUpEvent::ChangeAsset{fund});
        prepaidSettle(*bloc);
        return bloc;
    }

    std::vector<Product> products_{topUpProduct(3, 100000, 10)};
    QList<Asset> funds_ = [] {
        Asset momo = prepaidFund(4, "Ví MoMo", 2);
        momo.eWalletType = 1;  // a provider fund: its money is taken on the provider's page
        return QList<Asset>{prepaidFund(1, "Tiền mặt", 0, 1), prepaidFund(2, "Điểm", 3), momo};
    }();
    ShopOptions options_;
    PrepaidServer server_;
    std::vector<double> paid_;
    std::shared_ptr<Completer<bool>> payGate_;
    bool payOk_ = true;
    int failures_ = 0;
    std::vector<TopUpParams> sent_;
    std::optional<Json> stored_;
    std::vector<PrintData> printed_;
};

TEST_F(TopUpBlocTest, LoadOffersTheFundsThatMayTakeMoneyAndPricesTheFirstProduct) {
    auto bloc = openPage();
    const TopUpState& s = bloc->state();
    EXPECT_FALSE(s.isInit);
    ASSERT_EQ(s.assets.size(), 2);  // the point fund is not offered
    EXPECT_EQ(s.currentAsset->assetId, 1);
    EXPECT_DOUBLE_EQ(s.amount(), 100000);
    bloc->add(TopUpEvent::Scanned{QStringLiteral("CARD-A"), {}});
    prepaidSettle(*bloc);
    EXPECT_DOUBLE_EQ(bloc->state().newBalance, 160000);  // 50000 + 100000 + 10 % bonus
    EXPECT_DOUBLE_EQ(bloc->state().totalPricePromotion, 10000);
}

TEST_F(TopUpBlocTest, AProviderPaymentFollowedByAFailedTopUpIsKeptAndRetriedWithTheSameLineOnly) {
    auto bloc = readyToTopUp(funds_[2]);
    failures_ = 1;
    int closed = 0;
    bloc->add(TopUpEvent::TopUp{[&] { ++closed; }});
    prepaidSettle(*bloc);

    ASSERT_EQ(paid_.size(), 1u);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(server_.toasts.contains(QStringLiteral("Nạp tiền thất bại")));
    ASSERT_TRUE(bloc->state().pending);
    ASSERT_TRUE(stored_);  // written down before it was sent
    EXPECT_FALSE(bloc->state().isSubmitting);

    // Giving up money a provider took is refused; the retry pays nothing again.
    bloc->add(TopUpEvent::DiscardPending{});
    bloc->add(TopUpEvent::TopUp{[&] { ++closed; }});
    prepaidSettle(*bloc);
    EXPECT_EQ(paid_.size(), 1u);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].requestId, sent_[0].requestId);
    EXPECT_EQ(sent_[1].topup, sent_[0].topup);
    EXPECT_EQ(sent_[0].topup["card_amount"], 110000.0);
    EXPECT_EQ(sent_[0].topup["price"], 100000.0);
    EXPECT_EQ(sent_[0].customerTreatmentCardId, 41);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bloc->state().pending);
    EXPECT_FALSE(stored_);
    EXPECT_TRUE(server_.successes.contains(QStringLiteral("Nạp tiền thành công")));
    EXPECT_EQ(server_.loading, 0);
}

TEST_F(TopUpBlocTest, APaidTopUpSurvivesAQuitAndIsSentAgainByTheNextPage) {
    auto first = readyToTopUp(funds_[2]);
    failures_ = 1;
    first->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*first);
    first.reset();  // the program quits with the top-up unconfirmed

    auto next = openPage();
    ASSERT_TRUE(next->state().pending);
    next->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*next);
    EXPECT_EQ(paid_.size(), 1u);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].requestId, sent_[0].requestId);
    EXPECT_FALSE(stored_);
}

TEST_F(TopUpBlocTest, ASecondTapWhileTheTopUpRunsTakesNoSecondPayment) {
    auto bloc = readyToTopUp(funds_[2]);
    payGate_ = std::make_shared<Completer<bool>>();
    bloc->add(TopUpEvent::TopUp{{}});
    widget_test::spin();
    bloc->add(TopUpEvent::TopUp{{}});
    widget_test::spin();
    payGate_->complete(true);
    prepaidSettle(*bloc);
    EXPECT_EQ(paid_.size(), 1u);
    EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(TopUpBlocTest, CashNeedsNoPaymentStepAndACancelledPaymentSendsNothing) {
    auto cash = readyToTopUp(funds_[0]);
    cash->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*cash);
    EXPECT_TRUE(paid_.empty());
    EXPECT_EQ(sent_.size(), 1u);

    payOk_ = false;
    auto provider = readyToTopUp(funds_[2]);
    provider->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*provider);
    EXPECT_EQ(paid_.size(), 1u);
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_FALSE(provider->state().pending);
    EXPECT_FALSE(provider->state().isSubmitting);
}

TEST_F(TopUpBlocTest, AFailedCashTopUpMayBeGivenUpWhileTheMoneyIsStillAtTheCounter) {
    auto bloc = readyToTopUp(funds_[0]);
    failures_ = 1;
    bloc->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*bloc);
    ASSERT_TRUE(bloc->state().pending);
    bloc->add(TopUpEvent::DiscardPending{});
    prepaidSettle(*bloc);
    EXPECT_FALSE(bloc->state().pending);
    EXPECT_FALSE(stored_);
}

TEST_F(TopUpBlocTest, TheChecksRunInOrderAndStopBeforeAnyPayment) {
    auto bloc = openPage();
    bloc->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*bloc);
    bloc->add(TopUpEvent::Scanned{QStringLiteral("CARD-A"), {}});
    bloc->add(TopUpEvent::ChangePrice{0});
    prepaidSettle(*bloc);
    bloc->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*bloc);
    bloc->add(TopUpEvent::Scanned{QString(), {}});
    prepaidSettle(*bloc);
    EXPECT_EQ(server_.toasts, (QStringList{QStringLiteral("Vui lòng chọn khách hàng"),
                                           QStringLiteral("Vui lòng nhập số tiền cần nạp"),
                                           QStringLiteral("Khách hàng không có thông tin thẻ trả trước")}));
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(paid_.empty());
    EXPECT_EQ(server_.lookups, QStringList{QStringLiteral("CARD-A")});  // the empty code asked nothing
}

TEST_F(TopUpBlocTest, TheReceiptCarriesTheAmountsOfTheConfirmedTopUp) {
    options_.printOption = QStringLiteral("{\"printBillTopUp\":1}");
    auto bloc = readyToTopUp(funds_[0]);
    bloc->add(TopUpEvent::TopUp{{}});
    prepaidSettle(*bloc);
    ASSERT_EQ(printed_.size(), 1u);
    const PrintData& r = printed_.front();
    EXPECT_EQ(r.typePrint, TypePrint::topUp);
    EXPECT_EQ(r.moneyBalance, 50000);
    EXPECT_EQ(r.moneyDeposit, 100000);
    EXPECT_EQ(r.moneyDiscount, 10000);
    EXPECT_EQ(r.moneyBalanceAfter, 160000);
    EXPECT_EQ(r.customerUserName, QStringLiteral("khach9"));
}

TEST_F(TopUpBlocTest, TickedFundsAreSavedForTheDeviceAndThePreferences) {
    QStringList storedIds;
    Json deviceOptions;
    TopUpEnvironment e = env();
    e.storeFunds = [&](QStringList ids) -> QCoro::Task<void> {
        storedIds = ids;
        co_return;
    };
    e.updateDeviceOptions = [&](Json o) -> QCoro::Task<void> {
        deviceOptions = o;
        co_return;
    };
    TopUpBloc bloc(e);
    bloc.add(TopUpEvent::Init{false});
    prepaidSettle(bloc);
    bloc.add(TopUpEvent::SelectedAssets{funds_[0]});  // unticks cash
    bool saved = false;
    bloc.add(TopUpEvent::SaveConfig{[&] { saved = true; }});
    prepaidSettle(bloc);
    EXPECT_TRUE(saved);
    EXPECT_EQ(storedIds, QStringList{QStringLiteral("4")});
    EXPECT_EQ(deviceOptions["topup_cash_fund"], Json::array({"4"}));
    EXPECT_EQ(deviceOptions["device_code"], "D1");
    EXPECT_EQ(bloc.state().currentAsset->assetId, 1);  // still chosen, though no chip shows it
}

}  // namespace
