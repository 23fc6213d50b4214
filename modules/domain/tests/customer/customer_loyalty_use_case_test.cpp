#include "domain/customer_use_case.h"

#include "../config_cloud_fixture.h"
#include "data/customer/customer_repository.h"
#include "sync_wait.h"

#include <functional>

namespace {

// Points, histories, treatment cards and prepaid cards against local_cloud.
class CustomerLoyaltyUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        const std::int64_t shop = shopId_;
        customers_ = std::make_unique<CustomerUseCase>(
            std::make_shared<CustomerRepositoryImpl>(std::make_shared<CustomerRemoteImpl>(clientSource()),
                                                     std::make_shared<CustomerLocalImpl>(database_)),
            CustomerUseCase::Announce{}, [shop](std::int64_t id) { return id == shop; });
    }
    Json& cardState() {
        Json& state = cloud_.state("customerCards");
        if (state.is_null()) syncWait(customers_->getCardInfo(Json::object()));  // seeds it
        return state;
    }
    std::string shopText() const { return std::to_string(shopId_); }

    std::unique_ptr<CustomerUseCase> customers_;
};

TEST_F(CustomerLoyaltyUseCaseTest, EachOperationSendsItsRequest) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* method;
        const char* path;
        std::string body;   // after the general body; "" for none
        std::string query;  // "SHOP" for the shop id
    };
    const std::string shop = shopText();
    const Json detailFilter = {{"customer_id", "7004"}, {"shop_id", shopId_}, {"page", 1}, {"limit", 15}};
    const Case cases[] = {
        {"points", [&] { syncWait(customers_->getCustomerPoint(7004)); }, "GET", "/api/customers/7004/point",
         "", "shop_id=SHOP"},
        {"point history", [&] { syncWait(customers_->pointCustomerHistories(detailFilter)); }, "GET",
         "/api/pointCustomerHistories", R"(,"customer_id":"7004","page":1,"limit":15)", ""},
        {"rank history", [&] { syncWait(customers_->pointCustomerCardHistories(detailFilter)); }, "GET",
         "/api/pointCustomerCardHistories", R"(,"customer_id":"7004","page":1,"limit":15)", ""},
        {"card usage", [&] {
             Json usage = detailFilter;
             usage["system_flg"] = 0;
             syncWait(customers_->customerInventoryHistories(usage));
         }, "GET", "/api/customerInventoryHistories", R"(,"customer_id":"7004","page":1,"limit":15,"system_flg":0)", ""},
        {"treatment cards", [&] {
             syncWait(customers_->treatmentCards(
                 Json{{"customer_id", "7004"}, {"shop_id", shopId_}, {"hide_system_flg", true}}));
         }, "GET", "/api/treatmentCards", R"(,"customer_id":"7004","hide_system_flg":true)", ""},
        {"expiry", [&] {
             syncWait(customers_->updateTreatmentCard(Json{{"customer_treatment_card_id", 700400},
                                                           {"expiration_date", "2027-12-31 23:59:59"},
                                                           {"shop_id", shopId_}}));
         }, "POST", "/api/customer/updateTreatmentCard",
         R"(,"customer_treatment_card_id":700400,"expiration_date":"2027-12-31 23:59:59")", ""},
        {"wallet, nothing given", [&] { syncWait(customers_->getAllCustomerPrepaidCards(std::nullopt, QString())); },
         "GET", "/api/v2/prepaid-cards/all", "", "shop_id=SHOP"},
        {"wallet by both", [&] {
             syncWait(customers_->getAllCustomerPrepaidCards(QStringLiteral("CARD-A"), QStringLiteral("kh4")));
         }, "GET", "/api/v2/prepaid-cards/all", "", "shop_id=SHOP&scan_card_id=CARD-A&card_id=kh4"},
        {"issuance", [&] { syncWait(customers_->getPrepaidCardIssuanceInfo(QStringLiteral("ORD-9"))); }, "POST",
         "/api/getCardInfo", R"(,"order_id":"ORD-9","check_prepaid_card_issuance":1)", ""},
        {"cards of an order", [&] { syncWait(customers_->getCardInfo(Json{{"order_id", "ORD-9"}})); }, "POST",
         "/api/getCardInfo", R"(,"order_id":"ORD-9")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
        } catch (...) {
            // The wallet answers 404 for an unknown code: only the request matters here.
        }
        const local_cloud::CloudRequest& r = lastRequest();
        EXPECT_EQ(r.method, QString::fromLatin1(c.method));
        EXPECT_EQ(r.path, QString::fromLatin1(c.path));
        // A GET with a body carries it as sent: the general body first, the caller's shop
        // replacing the general one in place.
        EXPECT_EQ(r.body.toStdString(), c.body.empty() ? std::string() : generalBody(c.body));
        if (!c.query.empty()) {
            EXPECT_EQ(r.query.toString(QUrl::FullyDecoded),
                      QString::fromStdString(c.query).replace(QStringLiteral("SHOP"), QString::fromStdString(shop)));
        }
    }
}

TEST_F(CustomerLoyaltyUseCaseTest, AnswersAreReadIntoTheirValues) {
    const EarnPointsDto points = syncWait(customers_->getCustomerPoint(7004));
    EXPECT_EQ(points.totalPoint, 42);
    EXPECT_EQ(points.orderCount, 4);
    ASSERT_TRUE(points.memberCard);
    EXPECT_TRUE(points.memberCard->isPercent());
    EXPECT_EQ(points.spendable(25500), (EarnPointsDto::Spendable{42, 4200}));
    // Customer 7005 has an empty rank card; an unknown customer's answer has no data at all.
    EXPECT_FALSE(syncWait(customers_->getCustomerPoint(7005)).memberCard);
    EXPECT_EQ(syncWait(customers_->getCustomerPoint(99999)), EarnPointsDto{});

    const Json filter = {{"customer_id", "7004"}, {"shop_id", shopId_}, {"page", 2}, {"limit", 15}};
    const PagedList<CustomerPointDto> history = syncWait(customers_->pointCustomerHistories(filter));
    EXPECT_EQ(history.items.size(), 5);
    EXPECT_TRUE(history.isLastPage());
    EXPECT_EQ(history.items[0].title(), QStringLiteral("Mua hàng"));  // line 15: source type 6
    environment_->skewMs += 60'000;  // a person scrolls to the next list
    const auto usage = syncWait(customers_->customerInventoryHistories(filter));
    EXPECT_EQ(usage.items[0].title(), QStringLiteral("Nạp tiền BH115"));
    const auto ranks = syncWait(customers_->pointCustomerCardHistories(
        Json{{"customer_id", "7004"}, {"shop_id", shopId_}}));
    EXPECT_EQ(ranks.items.back().cardName, QStringLiteral("Vàng"));
}

TEST_F(CustomerLoyaltyUseCaseTest, ListsSkipItemsThatAreNoObjectsAndFailOnDataThatIsNoMap) {
    const QString path = QStringLiteral("/api/pointCustomerHistories");
    failNext(path, Json{{"current_page", 1}, {"total_page", 1},
                        {"list_items", Json::array({Json{{"id", "a"}, {"source_type", 7}}, 12, nullptr,
                                                    Json(R"({"id": "b"})")})}});
    const auto page = syncWait(customers_->pointCustomerHistories(Json{{"customer_id", "7004"}}));
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[1].id, QStringLiteral("b"));

    failNext(path, Json::array());
    EXPECT_THROW(syncWait(customers_->pointCustomerHistories(Json{{"customer_id", "7004"}})),
                 CustomerAnswerError);
}

TEST_F(CustomerLoyaltyUseCaseTest, TheCartReadsEveryTreatmentCardPageByPage) {
    const QList<TreatmentCard> cards = syncWait(customers_->allTreatmentCards(7001));
    EXPECT_EQ(cards.size(), 23);
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/treatmentCards")).size(), 1u);  // 50 per page

    // A server that always claims another page is asked a bounded number of times.
    cloud_.clearRequests();
    for (int i = 0; i < CustomerUseCase::kMaxCardPages + 5; ++i) {
        failNext(QStringLiteral("/api/treatmentCards"),
                 Json{{"current_page", 1}, {"total_page", 99}, {"list_items", Json::array({Json{{"id", i}}})}});
    }
    EXPECT_EQ(syncWait(customers_->allTreatmentCards(7001)).size(), CustomerUseCase::kMaxCardPages);
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/treatmentCards")).size(),
              std::size_t(CustomerUseCase::kMaxCardPages));
}

TEST_F(CustomerLoyaltyUseCaseTest, TheTreatmentCardExpiryIsKeptByTheServer) {
    syncWait(customers_->updateTreatmentCard(Json{{"customer_treatment_card_id", 700401},
                                                  {"expiration_date", "2028-01-31 23:59:59"}}));
    const auto cards = syncWait(customers_->treatmentCards(Json{{"customer_id", 7004}, {"shop_id", shopId_}}));
    ASSERT_EQ(cards.items.size(), 2);
    EXPECT_EQ(cards.items[1].expirationDate, QStringLiteral("2028-01-31 23:59:59"));
}

TEST_F(CustomerLoyaltyUseCaseTest, WalletLookup) {
    const auto wallet = syncWait(customers_->getAllCustomerPrepaidCards(QStringLiteral("CARD-A"), std::nullopt));
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->totalBalance(), 600000);
    EXPECT_FALSE(wallet->isDepartment());
    failNext(QStringLiteral("/api/v2/prepaid-cards/all"), Json::object());
    EXPECT_FALSE(syncWait(customers_->getAllCustomerPrepaidCards(QStringLiteral("CARD-A"), std::nullopt)));
    // The codes pay with the card's money: the console never shows them.
    environment_->listening = true;
    syncWait(customers_->getAllCustomerPrepaidCards(QStringLiteral("CARD-A"), QStringLiteral("kh4")));
    ASSERT_FALSE(environment_->loggedUrls.empty());
    EXPECT_FALSE(environment_->loggedUrls.back().contains(QStringLiteral("CARD-A")));
    EXPECT_FALSE(environment_->loggedUrls.back().contains(QStringLiteral("kh4")));
}

TEST_F(CustomerLoyaltyUseCaseTest, IssuanceAnswers) {
    Json& issuances = cardState()["issuances"];
    const Json card = {{"id", 15}, {"scan_card_id", "SC15"}, {"card_type", 1}, {"card_amount_balance", 500000}};
    issuances["ORD-1"] = {{"order_id", "ORD-1"}, {"prepaid_card_issuance_status", "processing"},
                          {"expected_card_count", 2}, {"issued_card_count", 1}};
    const auto processing = syncWait(customers_->getPrepaidCardIssuanceInfo(QStringLiteral("ORD-1")));
    ASSERT_TRUE(processing);
    EXPECT_EQ(processing->status, PrepaidCardIssuanceStatus::processing);
    EXPECT_EQ(processing->issuedCardCount, 1);

    struct Case {
        const char* name;
        Json data;
        std::optional<PrepaidCardIssuanceStatus> status;
        qsizetype cards;
    };
    const Case cases[] = {
        {"two cards", Json::array({card, card}), PrepaidCardIssuanceStatus::completed, 2},
        {"empty list", Json::array(), PrepaidCardIssuanceStatus::unknown, 0},
        {"a number", Json(7), std::nullopt, 0},
        {"text that is no JSON", Json("pending"), std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failNext(QStringLiteral("/api/getCardInfo"), c.data);
        const auto read = syncWait(customers_->getPrepaidCardIssuanceInfo(QStringLiteral("ORD-2")));
        ASSERT_EQ(read.has_value(), c.status.has_value());
        if (!read) continue;
        EXPECT_EQ(read->status, *c.status);
        EXPECT_EQ(read->orderId, QStringLiteral("ORD-2"));
        EXPECT_EQ(read->newCards.size(), c.cards);
    }
}

TEST_F(CustomerLoyaltyUseCaseTest, APushedIssuanceCountsOnlyWhenTheServerConfirmsIt) {
    PrepaidCardIssuanceDto pushed;
    pushed.orderId = QStringLiteral("ORD-5");
    pushed.status = PrepaidCardIssuanceStatus::completed;
    PrepaidCard forged;
    forged.id = 99;
    forged.scanCardId = QStringLiteral("FORGED");
    forged.cardAmountBalance = 9e9;
    pushed.newCards = {forged};
    // The server knows nothing of the order: nothing to print.
    EXPECT_FALSE(syncWait(customers_->confirmPushedIssuance(pushed)));

    cardState()["issuances"]["ORD-5"] = {
        {"order_id", "ORD-5"}, {"prepaid_card_issuance_status", "completed"},
        {"cards", Json::array({{{"id", 15}, {"scan_card_id", "SC15"}, {"card_amount_balance", 500000}}})}};
    const auto confirmed = syncWait(customers_->confirmPushedIssuance(pushed));
    ASSERT_TRUE(confirmed);
    ASSERT_EQ(confirmed->newCards.size(), 1);
    EXPECT_EQ(confirmed->newCards[0].scanCardId, QStringLiteral("SC15"));  // the server's card
}

TEST_F(CustomerLoyaltyUseCaseTest, CardGenerationGivesTheBatchIdOrNone) {
    CardGenerationParam param;
    param.productId = 55;
    param.generateCardRandomNum = 4;
    EXPECT_EQ(syncWait(customers_->generateCustomerCard(param)), 501);
    EXPECT_EQ(cardState()["lastGeneration"]["generate_card_random_num"], 8);
    EXPECT_FALSE(cardState()["lastGeneration"].contains("target_detail_ids"));
    failNext(QStringLiteral("/api/generateCustomerCard"), Json{{"id", "x"}});
    EXPECT_FALSE(syncWait(customers_->generateCustomerCard(param)));
}

}  // namespace
