#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QLineEdit>

#include "common/completer.h"
#include "customer_debt/customer_debt_routes.h"
#include "customer_debt/pay_debt_page.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

Asset payDebtTestFund(std::int64_t id, const char* name) {
    Asset a;
    a.assetId = id;
    a.name = QString::fromUtf8(name);
    return a;
}

// The debt payment against a fake cash book that records each voucher it is sent.
class PayDebtTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
    PayDebtEnvironment env() {
        PayDebtEnvironment e;
        e.loadAssets = [this] { return funds_; };
        e.createTransaction = [this](Json voucher) -> QCoro::Task<Json> {
            sent_.push_back(voucher);
            if (pending_) co_await pending_->future();
            if (failRequest_) {
                failRequest_ = false;
                throw std::runtime_error("Mất kết nối");
            }
            if (unreadable_) co_return Json();
            Json created = voucher;
            created["code"] = "PT0001";
            co_return created;
        };
        e.refreshOrder = [this](Order order) -> QCoro::Task<void> {
            refreshed_.push_back(order.localId);
            co_return;
        };
        e.printReceipt = [this](const Json& voucher, double amount) { printed_.push_back({voucher, amount}); };
        e.session = [] {
            PayDebtSession s;
            s.shopId = 77;
            s.shopName = QStringLiteral("Zentil Demo");
            s.accountId = 5;
            s.accountName = QStringLiteral("Thu ngân");
            s.shiftId = 31;
            s.shiftLocalId = 310;
            return s;
        };
        e.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)); };
        e.newLocalId = [this] { return QStringLiteral("local-%1").arg(++ids_); };
        e.showLoading = [this] { ++loading_; };
        e.closeLoading = [this] { --loading_; };
        e.showError = [this](const QString& m) { errors_.push_back(m); };
        e.showSuccess = [this](const QString& m) { successes_.push_back(m); };
        return e;
    }
    std::unique_ptr<PayDebtPage> open(PayDebtArgs args) {
        args.onPaid = [this] { ++paid_; };
        auto page = std::make_unique<PayDebtPage>(args, env());
        settle(*page);
        return page;
    }
    void settle(PayDebtPage& page) {
        widget_test::spin();
        ASSERT_TRUE(widget_test::spinUntil([&] { return !page.bloc()->isProcessing(); }));
        widget_test::spin();
    }
    void payWith(PayDebtPage& page, const QString& amount) {
        page.amountField()->setText(amount);
        page.pay();
        settle(page);
    }
    static PayDebtArgs wholeDebt() {
        PayDebtArgs args;
        args.customerId = 7004;
        args.customerName = QStringLiteral("Khách hàng 4");
        args.debtAmount = 500000;
        return args;
    }

    QList<Asset> funds_{payDebtTestFund(3, "Tiền mặt"), payDebtTestFund(4, "Ngân hàng")};
    std::shared_ptr<Completer<void>> pending_;
    bool failRequest_ = false;
    bool unreadable_ = false;
    std::vector<Json> sent_;
    QStringList refreshed_;
    std::vector<std::pair<Json, double>> printed_;
    QStringList errors_, successes_;
    int loading_ = 0, paid_ = 0, ids_ = 0;
};

TEST_F(PayDebtTest, AWholeDebtPaymentIsOneBoundedReceipt) {
    auto page = open(wholeDebt());
    EXPECT_EQ(page->amountField()->text(), QStringLiteral("0"));
    payWith(*page, QStringLiteral("600000"));  // more than owed: the debt
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].dump(),
              R"({"id":"local-1","shop_id":77,"amount":500000.0,"total":500000.0,"input_amount":500000.0,)"
              R"("asset_id":3,"asset_name":"Tiền mặt","type":1,"sub_type":2,"category":2,)"
              R"("update_local":"2026-12-17 09:30:00","regdate_local":"2026-12-17 09:30:00",)"
              R"("receive_date":"2026-12-17 09:30:00","whowith_id":7004,"whowith_name":"Khách hàng 4",)"
              R"("whowith_type":1,"note":"","code":"","create_accounting_flg":1,"receive_shop_id":77,)"
              R"("receive_shop_name":"Zentil Demo","accounting_date":"2026-12-17 09:30:00",)"
              R"("transaction_refer_ids":null,"soure_type":2,"status":1,"auto_debt_collection_flg":1,)"
              R"("account_id":5,"account_name":"Thu ngân","shift_id":31,"shift_local_id":310})");
    EXPECT_EQ(paid_, 1);
    EXPECT_EQ(successes_.back(), QStringLiteral("Thanh toán công nợ thành công"));
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_EQ(printed_[0].first["code"], "PT0001");
    EXPECT_EQ(loading_, 0);
}

TEST_F(PayDebtTest, AnOrderDebtNamesTheOrderAndRefreshesIt) {
    Order order(QStringLiteral("ORD-LOCAL-1"), 77);
    order.code = QStringLiteral("HD100");
    order.customerId = 7004;
    order.customerName = QStringLiteral("Khách hàng 4");
    order.grandTotal = 300000;
    order.paidTotal = 100000;
    PayDebtArgs args = wholeDebt();
    args.order = order;
    args.debtAmount = 200000;
    auto page = open(args);
    EXPECT_NE(page->amountField()->text(), QStringLiteral("0"));
    page->bloc()->add(PayDebtEvent::OnChangeDatePayDebt{QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
    payWith(*page, QStringLiteral("200000"));
    ASSERT_EQ(sent_.size(), 1u);
    const Json& v = sent_[0];
    EXPECT_EQ(v["debt_type"], "order");
    EXPECT_EQ(v["accounting_date"], "2026-12-01 00:00:00");
    EXPECT_EQ(v["receive_date"], "2026-12-01 00:00:00");
    EXPECT_EQ(v["regdate_local"], "2026-12-17 09:30:00");
    EXPECT_EQ(Json::parse(v["transaction_refer_ids"].get<std::string>()).dump(),
              R"([{"date":"2026-12-17","customer_id":7004,"customer_name":"Khách hàng 4",)"
              R"("order_id":"ORD-LOCAL-1","order_code":"HD100","order_grand_total":300000.0,)"
              R"("order_paid":100000.0,"total":200000.0,"source_type":1}])");
    EXPECT_EQ(refreshed_, QStringList{QStringLiteral("ORD-LOCAL-1")});
}

TEST_F(PayDebtTest, NothingIsSentWithoutAnAmountOrAFund) {
    auto page = open(wholeDebt());
    for (const char* amount : {"0", "", "abc", "-5"}) {
        SCOPED_TRACE(amount);
        payWith(*page, QString::fromLatin1(amount));
        EXPECT_EQ(errors_.back(), QStringLiteral("Vui lòng nhập số tiền thanh toán để tiếp tục."));
    }
    funds_.clear();
    auto noFund = open(wholeDebt());
    payWith(*noFund, QStringLiteral("1000"));
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(paid_, 0);
    EXPECT_EQ(loading_, 0);
}

TEST_F(PayDebtTest, ADoubleTapPaysOnce) {
    auto page = open(wholeDebt());
    pending_ = std::make_shared<Completer<void>>();
    page->amountField()->setText(QStringLiteral("1000"));
    page->pay();
    widget_test::spin();
    page->pay();
    widget_test::spin();
    pending_->complete();
    settle(*page);
    page->pay();  // after success: the page is closing, nothing more is paid
    settle(*page);
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_EQ(paid_, 1);
}

TEST_F(PayDebtTest, AnUnreadableAnswerIsStillAPaymentAndARetrySendsTheSameVoucher) {
    unreadable_ = true;
    auto page = open(wholeDebt());
    payWith(*page, QStringLiteral("1000"));
    EXPECT_EQ(paid_, 1);
    EXPECT_TRUE(errors_.isEmpty());
    ASSERT_EQ(printed_.size(), 1u);  // what was sent is printed
    EXPECT_EQ(printed_[0].first["amount"], 1000.0);

    // A failed request leaves the page open; the retry carries the same id.
    failRequest_ = true;
    unreadable_ = false;
    auto retry = open(wholeDebt());
    payWith(*retry, QStringLiteral("2000"));
    EXPECT_EQ(errors_.back(), QStringLiteral("Mất kết nối"));
    EXPECT_EQ(paid_, 1);
    payWith(*retry, QStringLiteral("2000"));
    EXPECT_EQ(paid_, 2);
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(sent_[1]["id"], sent_[2]["id"]);
}

TEST_F(PayDebtTest, ThePrintFlagToastsItsNewSetting) {
    auto page = open(wholeDebt());
    page->bloc()->add(PayDebtEvent::OnChangePrintFlag{});
    settle(*page);
    EXPECT_EQ(successes_.back(), QStringLiteral("Đã tắt in phiếu thanh toán công nợ"));
    payWith(*page, QStringLiteral("1000"));
    EXPECT_TRUE(printed_.empty());
}

TEST(CustomerDebtRoutesTest, OnlyThePaymentPageIsRouted) {
    EXPECT_TRUE(CustomerDebtRoutes::generate({QStringLiteral("/pay_debt_page"), {}}));
    EXPECT_FALSE(CustomerDebtRoutes::generate({QStringLiteral("/pay_debt_pages"), {}}));
}

}  // namespace
