#include "prepaid_card/refund_bloc.h"

#include <gtest/gtest.h>

#include "prepaid_card_fakes.h"

namespace {


// The refund page's state machine against a fake server whose wallet can change between the
// lookup and the refund, and whose voucher call can hang or fail on demand.
class RefundBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepaidUseVietnamese();
        server_.wallet = CustomerPrepaidCards{};
        server_.wallet->prepaidCards = {prepaidCard(41, "CARD-A", 250000)};
        server_.wallet->customerUsername = QStringLiteral("khach9");
    }

    RefundEnvironment env() {
        RefundEnvironment e;
        e.getAllAssets = [this]() -> QCoro::Task<QList<Asset>> {
            co_return QList<Asset>{prepaidFund(7, "Voucher", 7), prepaidFund(1, "Tiền mặt", 0, 1)};
        };
        e.lookupCards = [this](QString code, QString user) -> QCoro::Task<std::optional<CustomerPrepaidCards>> {
            server_.lookups << code + QLatin1Char('/') + user;
            const std::optional<CustomerPrepaidCards> wallet = server_.wallet;
            co_return wallet;
        };
        e.selectCard = [](QList<PrepaidCard>) -> QCoro::Task<std::optional<PrepaidCard>> { co_return std::nullopt; };
        e.printOption = [this] { return printOption_; };
        e.createTransaction = [this](CreateTransactionParam param) -> QCoro::Task<RefundVoucher> {
            vouchers_.push_back(param.toMap());
            if (gate_) co_await gate_->future();
            if (failures_ > 0) {
                --failures_;
                throw std::runtime_error("Mất kết nối");
            }
            RefundVoucher v;
            v.code = QStringLiteral("PC000001");
            v.total = param.amount;
            co_return v;
        };
        e.isGranted = rights_;
        e.session = [] {
            RefundSession s;
            s.shopId = 77;
            s.shopName = QStringLiteral("Zentil Demo");
            s.accountId = 5;
            s.accountName = QStringLiteral("Thu ngân");
            return s;
        };
        e.print = [this](PrintData d) { printed_.push_back(d); };
        e.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); };
        e.newLocalId = [this] { return server_.nextId(); };
        e.showLoading = [this] { ++server_.loading; };
        e.closeLoading = [this] { --server_.loading; };
        e.showToastError = [this](const QString& m) { server_.toasts << m; };
        e.showToastSuccess = [this](const QString& m) { server_.successes << m; };
        e.log = [](std::exception_ptr) {};
        return e;
    }

    std::unique_ptr<RefundBloc> open(std::optional<PrepaidCard> card = std::nullopt) {
        auto bloc = std::make_unique<RefundBloc>(env());
        bloc->add(RefundEvent::Init{std::move(card), QStringLiteral("khach9")});
        prepaidSettle(*bloc);
        return bloc;
    }

    PrepaidServer server_;
    PrepaidRights rights_{{Permission::refundCardTopup}};
    std::optional<PrintOptionDto> printOption_;
    std::shared_ptr<Completer<bool>> gate_;
    int failures_ = 0;
    std::vector<Json> vouchers_;
    std::vector<PrintData> printed_;
};

TEST_F(RefundBlocTest, TheWholeFreshBalanceOfTheCardIsPaidOutByOneVoucher) {
    auto bloc = open(prepaidCard(41, "CARD-A", 250000));
    EXPECT_EQ(bloc->state().currentAsset->assetId, 1);
    int closed = 0;
    bloc->add(RefundEvent::Refund{[&] { ++closed; }});
    prepaidSettle(*bloc);
    ASSERT_EQ(vouchers_.size(), 1u);
    const Json& v = vouchers_.front();
    EXPECT_EQ(v["amount"], 250000.0);
    EXPECT_EQ(v["type"], 2);
    EXPECT_EQ(v["whowith_id"], 9);
    EXPECT_EQ(v["withdraw_prepaid_card_id"], "LOGIN-CARD-A");
    EXPECT_EQ(v["withdraw_customer_treatment_card_id"], 41);
    EXPECT_EQ(v["withdraw_customer_treatment_flg"], 1);
    EXPECT_EQ(v["code"], "");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(server_.successes.contains(QStringLiteral("Hoàn tiền thành công")));
    EXPECT_EQ(server_.loading, 0);
}

TEST_F(RefundBlocTest, AStaleBalanceIsNeverPaidOut) {
    auto bloc = open(prepaidCard(41, "CARD-A", 250000));
    server_.wallet->prepaidCards[0].cardAmountBalance = 180000;  // spent since the page read it
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    ASSERT_EQ(vouchers_.size(), 1u);
    EXPECT_EQ(vouchers_.front()["amount"], 180000.0);

    server_.wallet->prepaidCards[0].cardAmountBalance = 0;
    auto emptied = open(prepaidCard(41, "CARD-A", 250000));
    emptied->add(RefundEvent::Refund{{}});
    prepaidSettle(*emptied);
    EXPECT_EQ(vouchers_.size(), 1u);
    EXPECT_TRUE(server_.toasts.contains(QStringLiteral("Số dư không đủ để hoàn tiền")));
}

TEST_F(RefundBlocTest, ADoubleTapSendsOneRefund) {
    auto bloc = open(prepaidCard(41, "CARD-A", 250000));
    gate_ = std::make_shared<Completer<bool>>();
    int closed = 0;
    bloc->add(RefundEvent::Refund{[&] { ++closed; }});
    widget_test::spin();
    bloc->add(RefundEvent::Refund{[&] { ++closed; }});
    widget_test::spin();
    gate_->complete(true);
    prepaidSettle(*bloc);
    EXPECT_EQ(vouchers_.size(), 1u);
    EXPECT_EQ(closed, 1);
}

TEST_F(RefundBlocTest, ARetryAfterALostAnswerUpdatesTheSameVoucher) {
    auto bloc = open(prepaidCard(41, "CARD-A", 250000));
    failures_ = 1;
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    EXPECT_TRUE(server_.toasts.contains(QStringLiteral("Hoàn tiền thất bại")));
    EXPECT_TRUE(bloc->state().prepaidCard);  // the page keeps its card
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    ASSERT_EQ(vouchers_.size(), 2u);
    EXPECT_EQ(vouchers_[0]["id"], vouchers_[1]["id"]);
}

TEST_F(RefundBlocTest, AFamilyMemberCardIsRefundedByItsOwnIdAndBalanceNeverTheMasters) {
    server_.wallet = prepaidFamilyWallet(900000, 30000);
    auto bloc = open();
    bloc->add(RefundEvent::Scanned{QStringLiteral("MEMBER"), {}});
    prepaidSettle(*bloc);
    ASSERT_TRUE(bloc->state().prepaidCard);
    EXPECT_EQ(bloc->state().prepaidCard->id, 2);
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    ASSERT_EQ(vouchers_.size(), 1u);
    EXPECT_EQ(vouchers_.front()["amount"], 30000.0);
    EXPECT_EQ(vouchers_.front()["withdraw_customer_treatment_card_id"], 2);
    EXPECT_EQ(vouchers_.front()["withdraw_prepaid_card_id"], "LOGIN-MEMBER");
    EXPECT_EQ(vouchers_.front()["whowith_id"], 10);
}

TEST_F(RefundBlocTest, AFamilyMemberWithoutMoneyOfItsOwnIsRefused) {
    server_.wallet = prepaidFamilyWallet(900000, 0);
    auto bloc = open();
    bloc->add(RefundEvent::Scanned{QStringLiteral("MEMBER"), {}});
    prepaidSettle(*bloc);
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    EXPECT_TRUE(vouchers_.empty());
    EXPECT_TRUE(server_.toasts.contains(QStringLiteral("Số dư không đủ để hoàn tiền")));
}

TEST_F(RefundBlocTest, ALookupWithoutCodeOrUserNameAsksNothingAndRefundsNothing) {
    auto bloc = open();
    bloc->add(RefundEvent::Scanned{QString(), QString()});
    prepaidSettle(*bloc);
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    EXPECT_TRUE(server_.lookups.isEmpty());
    EXPECT_TRUE(vouchers_.empty());
    EXPECT_EQ(server_.toasts, (QStringList{QStringLiteral("Khách hàng không có thông tin thẻ trả trước"),
                                           QStringLiteral("Vui lòng chọn khách hàng")}));
}

TEST_F(RefundBlocTest, TheRefundChecksTheRightWhateverTheButtonShows) {
    rights_.granted.clear();
    auto bloc = open(prepaidCard(41, "CARD-A", 250000));
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    EXPECT_TRUE(vouchers_.empty());
    EXPECT_TRUE(server_.toasts.contains(QStringLiteral("Bạn không được ủy quyền để truy cập tính năng này.")));
}

TEST_F(RefundBlocTest, AManualCodeIsSentAsTypedAndTheReceiptShowsWhatWasPaidOut) {
    printOption_ = PrintOptionDto::parseJsonToObject(QStringLiteral("{\"printBillRefundMoney\":1}"));
    auto bloc = open(prepaidCard(41, "CARD-A", 250000));
    bloc->add(RefundEvent::ChangeGenerationType{GenerationType::manual});
    bloc->add(RefundEvent::ChangeVoucherCode{QStringLiteral("HT-01")});
    bloc->add(RefundEvent::ChangeNote{QStringLiteral("trả thẻ")});
    prepaidSettle(*bloc);
    bloc->add(RefundEvent::Refund{{}});
    prepaidSettle(*bloc);
    ASSERT_EQ(vouchers_.size(), 1u);
    EXPECT_EQ(vouchers_.front()["code"], "HT-01");
    EXPECT_EQ(vouchers_.front()["note"], "trả thẻ");
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_EQ(printed_.front().typePrint, TypePrint::refund);
    EXPECT_EQ(printed_.front().refundAmount, 250000);
    EXPECT_EQ(printed_.front().moneyBalanceAfter, 0);
    EXPECT_EQ(printed_.front().orderCode, QStringLiteral("PC000001"));
}

}  // namespace
