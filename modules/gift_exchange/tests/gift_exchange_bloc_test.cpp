#include "gift_exchange/gift_exchange_bloc.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <set>

#include "common/completer.h"
#include "data/entities/order/payment_method_dto.h"
#include "gift_exchange/gift_exchange_history.h"
#include "gift_exchange/gift_exchange_routes.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

using Event = GiftExchangeEvent;

bool giftSettle(BlocBase& bloc) {
    widget_test::spin();
    const bool done = widget_test::spinUntil([&] { return !bloc.isProcessing(); });
    widget_test::spin();
    return done;
}

Product giftOf(std::int64_t id, double points) {
    Product p;
    p.productId = id;
    p.productMasterId = id + 100;
    p.productName = QStringLiteral("Quà\n%1").arg(id);
    p.point = points;
    return p;
}

Customer giftCustomer(std::int64_t id) {
    Customer c;
    c.id = id;
    c.name = QStringLiteral("Lan");
    c.code = QStringLiteral("KH%1").arg(id);
    c.tel = QStringLiteral("0901");
    return c;
}

EarnPointsDto giftPoints(double total, std::optional<std::int64_t> rank = std::nullopt) {
    EarnPointsDto p;
    p.totalPoint = total;
    if (rank) {
        MemberCardDto card;
        card.id = rank;
        card.cardName = QStringLiteral("Vàng");
        p.memberCard = card;
    }
    return p;
}

// The exchange state machine against a fake shop: a point fund, a customer's points the test
// can change between choosing and confirming, and an order upload that can hang or refuse.
class GiftExchangeBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    GiftExchangeEnvironment env() {
        GiftExchangeEnvironment e;
        e.getCategories = [](GiftExchangeParam) -> QCoro::Task<std::vector<Category>> {
            Category c;
            c.categoryId = 4;
            c.categoryName = QStringLiteral("Đồ uống");
            co_return std::vector<Category>{c};
        };
        e.getGifts = [this](GiftExchangeParam p) -> QCoro::Task<PagedList<Product>> {
            giftQueries_.push_back(p.toMap());
            PagedList<Product> page;
            page.items = {giftOf(1, 100), giftOf(2, 50)};
            page.currentPage = 1;
            page.totalPage = 1;
            co_return page;
        };
        e.getCustomerPoint = [this](std::int64_t) -> QCoro::Task<EarnPointsDto> {
            const EarnPointsDto points = points_;
            co_return points;
        };
        e.pointFunds = [this] { return funds_; };
        e.newLocalOrder = [this] { return Order(QStringLiteral("gift-order-%1").arg(++orders_), 77); };
        e.completedStatusId = [] { return std::optional<std::int64_t>(9); };
        e.sendOrder = [this](Order order) -> QCoro::Task<GiftOrderResult> {
            sent_.push_back(order);
            if (gate_) co_await gate_->future();
            GiftOrderResult r;
            r.isSuccess = refusals_ == 0;
            if (refusals_ > 0) --refusals_;
            if (r.isSuccess) r.order = order;
            co_return r;
        };
        e.print = [this](const Order&) { ++printed_; };
        e.isGranted = [this](Permission p) { return rights_.count(p) > 0; };
        e.session = [] {
            GiftExchangeSession s;
            s.shopId = 77;
            s.accountId = 5;
            s.accountName = QStringLiteral("Thu ngân");
            return s;
        };
        e.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(11, 0)); };
        e.newLocalId = [this] { return QStringLiteral("id-%1").arg(++ids_); };
        e.showLoading = [] {};
        e.closeLoading = [] {};
        e.showToastError = [this](const QString& m) { toasts_ << m; };
        e.showToastSuccess = [this](const QString& m) { successes_ << m; };
        e.report = [](std::exception_ptr) {};
        return e;
    }

    std::unique_ptr<GiftExchangeBloc> open(std::vector<std::int64_t> ranks = {}) {
        GiftExchangeDto program;
        program.id = 7;
        program.rankApplies = std::move(ranks);
        auto bloc = std::make_unique<GiftExchangeBloc>(program, env());
        bloc->add(Event::Init{});
        giftSettle(*bloc);
        return bloc;
    }

    void choose(GiftExchangeBloc& bloc, std::int64_t customerId = 3) {
        bloc.add(Event::ChangeCustomer{giftCustomer(customerId)});
        giftSettle(bloc);
    }

    EarnPointsDto points_ = giftPoints(1000, 2);
    QList<Asset> funds_ = [] {
        Asset fund;
        fund.assetId = 12;
        fund.name = QStringLiteral("Điểm");
        fund.type = 3;
        fund.shopId = 77;
        return QList<Asset>{fund};
    }();
    std::set<Permission> rights_{Permission::addEditOrder};
    std::vector<Json> giftQueries_;
    std::vector<Order> sent_;
    std::shared_ptr<Completer<bool>> gate_;
    int refusals_ = 0;
    int orders_ = 0;
    int ids_ = 0;
    int printed_ = 0;
    QStringList toasts_;
    QStringList successes_;
};

TEST_F(GiftExchangeBlocTest, OpeningListsTheAllTabFirstAndLoadsItsGifts) {
    auto bloc = open();
    ASSERT_EQ(bloc->state().categories.size(), 2);
    EXPECT_EQ(bloc->state().categories.front().categoryId, 0);
    EXPECT_EQ(bloc->state().categories.front().categoryName, QStringLiteral("Tất cả"));
    EXPECT_EQ(bloc->state().gifts.size(), 2);
    ASSERT_EQ(giftQueries_.size(), 1u);
    EXPECT_EQ(giftQueries_.front()["category_id"], 0);
}

TEST_F(GiftExchangeBlocTest, TheCartStaysWithinTheCustomersPointsAndTheProgrammesRanks) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> ranks;
        bool withCustomer;
        EarnPointsDto points;
        double quantity;
        const char* toast;
        double total;
    };
    const Case cases[] = {
        {"no customer", {}, false, giftPoints(1000), 1, "Vui lòng chọn khách hàng", 0},
        {"rank not in the programme", {5}, true, giftPoints(1000, 2), 1, "Khách hàng chưa đạt yêu cầu về hạng thẻ", 0},
        {"no member card with ranks", {5}, true, giftPoints(1000), 1, "Khách hàng chưa đạt yêu cầu về hạng thẻ", 0},
        {"no member card, open programme", {}, true, giftPoints(1000), 1, "", 100},
        {"balance 0", {}, true, giftPoints(0), 1, "Số điểm không đủ để đổi quà", 0},
        {"cost above the balance", {}, true, giftPoints(250), 3, "Không đủ điểm để đổi quà", 0},
        {"cost equal to the balance", {2}, true, giftPoints(300, 2), 3, "", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        points_ = c.points;
        auto bloc = open(c.ranks);
        if (c.withCustomer) choose(*bloc);
        bloc->add(Event::SelectProduct{giftOf(1, 100), c.quantity});
        giftSettle(*bloc);
        EXPECT_EQ(toasts_.value(0), QString::fromUtf8(c.toast));
        EXPECT_DOUBLE_EQ(bloc->state().totalPoint, c.total);
    }
}

TEST_F(GiftExchangeBlocTest, QuantitiesReplaceRemoveAndKeepTheCartOrder) {
    auto bloc = open();
    choose(*bloc);
    bloc->add(Event::SelectProduct{giftOf(1, 100), 2});
    bloc->add(Event::SelectProduct{giftOf(2, 50), 1});
    bloc->add(Event::SelectProduct{giftOf(1, 100), 9});   // 900 + 50 fits in 1000
    bloc->add(Event::SelectProduct{giftOf(1, 100), 11});  // 1150: refused, 9 stays
    giftSettle(*bloc);
    ASSERT_EQ(bloc->state().selectedProducts.size(), 2);
    EXPECT_DOUBLE_EQ(bloc->state().selectedProducts[0].amountSelect, 9);
    EXPECT_DOUBLE_EQ(bloc->state().totalPoint, 950);
    bloc->add(Event::SelectProduct{giftOf(1, 100), 0});
    giftSettle(*bloc);
    ASSERT_EQ(bloc->state().selectedProducts.size(), 1);
    EXPECT_EQ(bloc->state().selectedProducts[0].productId, 2);
    bloc->add(Event::ChangeCustomer{std::nullopt});
    giftSettle(*bloc);
    EXPECT_TRUE(bloc->state().selectedProducts.isEmpty());
    EXPECT_DOUBLE_EQ(bloc->state().totalPoint, 0);
}

TEST_F(GiftExchangeBlocTest, TheExchangeIsOneSettledOrderPaidWithPointsThatTheServerCanCheck) {
    auto bloc = open();
    choose(*bloc);
    bloc->add(Event::SelectProduct{giftOf(1, 100), 2});
    bloc->add(Event::SelectProduct{giftOf(2, 50), 1});
    bloc->add(Event::ChangeNote{QStringLiteral("sinh nhật")});
    giftSettle(*bloc);
    int done = 0;
    bloc->add(Event::ConfirmExchange{[&] { ++done; }});
    giftSettle(*bloc);
    ASSERT_EQ(sent_.size(), 1u);
    const Order& order = sent_.front();
    EXPECT_EQ(order.status, 9);
    EXPECT_EQ(order.paymentStatus, 3);
    EXPECT_EQ(order.note, QStringLiteral("sinh nhật"));
    const Json exchange = Json::parse(order.exchangeGift->toStdString());
    EXPECT_EQ(exchange["customer_used_point"], 250.0);
    const Json bill = Json::parse(order.billInfo->toStdString());
    const Json info = Json::parse(bill["exchange_infor"].get<std::string>());
    EXPECT_EQ(info["currentPoint"], 1000.0);
    EXPECT_EQ(info["pointAfter"], 750.0);
    EXPECT_EQ(info["customerCode"], "KH3");
    const std::vector<OrderItem>& lines = order.orderItems.items();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(info[lines[0].orderProductLocalId.toStdString()], 100.0);
    EXPECT_EQ(info[lines[1].orderProductLocalId.toStdString()], 50.0);
    EXPECT_EQ(lines[0].productName, QStringLiteral("Quà1"));
    EXPECT_EQ(lines[0].status, 9);
    const QList<PaymentMethodDto> payments = OrderPaymentMethodExt::getPaymentMethods(order);
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].assetId, 12);
    EXPECT_DOUBLE_EQ(payments[0].customerUsedPoint, 250);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(printed_, 1);
    EXPECT_TRUE(successes_.contains(QStringLiteral("Đổi quà thành công")));
    EXPECT_FALSE(bloc->state().customer);
    EXPECT_TRUE(bloc->state().selectedProducts.isEmpty());
    EXPECT_TRUE(bloc->state().note.isEmpty());
}

TEST_F(GiftExchangeBlocTest, PointsSpentSinceTheCustomerWasChosenStopTheExchange) {
    auto bloc = open();
    choose(*bloc);
    bloc->add(Event::SelectProduct{giftOf(1, 100), 5});
    giftSettle(*bloc);
    points_ = giftPoints(300, 2);  // spent elsewhere meanwhile
    bloc->add(Event::ConfirmExchange{{}});
    giftSettle(*bloc);
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(toasts_.contains(QStringLiteral("Không đủ điểm để đổi quà")));
    EXPECT_DOUBLE_EQ(bloc->state().earnPoints->totalPoint, 300);
}

TEST_F(GiftExchangeBlocTest, ADoubleTapSendsOneOrderAndARetrySendsTheSameOrder) {
    auto bloc = open();
    choose(*bloc);
    bloc->add(Event::SelectProduct{giftOf(1, 100), 1});
    giftSettle(*bloc);
    gate_ = std::make_shared<Completer<bool>>();
    refusals_ = 1;
    bloc->add(Event::ConfirmExchange{{}});
    widget_test::spin();
    bloc->add(Event::ConfirmExchange{{}});
    widget_test::spin();
    gate_->complete(true);
    giftSettle(*bloc);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_TRUE(toasts_.contains(QStringLiteral("Lỗi khi đổi quà")));
    EXPECT_TRUE(bloc->state().customer);  // kept for the retry

    gate_.reset();
    bloc->add(Event::ConfirmExchange{{}});
    giftSettle(*bloc);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].localId, sent_[0].localId);
}

TEST_F(GiftExchangeBlocTest, TheExchangeNeedsTheOrderRightAndAPointFund) {
    rights_.clear();
    auto bloc = open();
    choose(*bloc);
    bloc->add(Event::SelectProduct{giftOf(1, 100), 1});
    bloc->add(Event::ConfirmExchange{{}});
    giftSettle(*bloc);
    EXPECT_TRUE(toasts_.contains(QStringLiteral("Bạn không được ủy quyền để truy cập tính năng này.")));
    rights_.insert(Permission::addEditOrder);
    funds_.clear();
    bloc->add(Event::ConfirmExchange{{}});
    giftSettle(*bloc);
    EXPECT_TRUE(toasts_.contains(QStringLiteral("Tài khoản chưa có quỹ tiền điểm")));
    EXPECT_TRUE(sent_.empty());
}

TEST(GiftExchangeUtilsTest, PrintPlacesAndTheHistoryFilter) {
    Product gift = giftOf(1, 10);
    gift.place2 = 2;
    gift.place5 = 2;
    gift.place1 = 1;
    EXPECT_EQ(GiftExchangeUtils::printPlaces(gift), QStringLiteral("25"));
    EXPECT_EQ(GiftExchangeUtils::printPlaces(giftOf(2, 10)), QString());

    const QDate from(2026, 12, 12);
    const QDate to(2026, 12, 18);
    EXPECT_EQ(GiftExchangeHistory::filter(3, from, to, GiftExchangeHistoryType::minus, 1)["source_type"],
              "[1,2,3,4,5]");
    EXPECT_EQ(GiftExchangeHistory::filter(3, from, to, GiftExchangeHistoryType::plus, 1)["source_type"],
              "[6,7,8,9,10]");
    const Json all = GiftExchangeHistory::filter(3, from, to, GiftExchangeHistoryType::all, 2);
    EXPECT_FALSE(all.contains("source_type"));
    EXPECT_EQ(all["customer_id"], "3");
    EXPECT_EQ(all["start_date"], "2026-12-12");

    RouteSettings exchange;
    exchange.name = QString::fromLatin1(GiftExchangeRoutes::kExchange);
    EXPECT_TRUE(GiftExchangeRoutes::generate(exchange));
    RouteSettings other;
    other.name = QStringLiteral("/gift");
    EXPECT_FALSE(GiftExchangeRoutes::generate(other));
}

}  // namespace
