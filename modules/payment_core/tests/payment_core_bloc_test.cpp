#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include "payment_core/payment_core_bloc.h"
#include "payment_core_fakes.h"
#include "payment_core_test_support.h"

namespace {

// Lets queued events and their handlers run.
void paymentSettle() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

class PaymentCoreBlocTest : public ::testing::Test {
protected:
    PaymentCoreTestLocale locale;
    PaymentDraftFixture fx;
    std::shared_ptr<ScriptedPaymentProvider> provider = std::make_shared<ScriptedPaymentProvider>();
    QList<Json> reports;
    QStringList toasts;

    Order order() const {
        Order o(QStringLiteral("LOCAL-1"), 1);
        o.codeLocal = QStringLiteral("DH001");
        return o;
    }

    std::unique_ptr<PaymentCoreBloc> makeBloc(AssetType kind = AssetType::momo) {
        PaymentCoreEnvironment env;
        env.draftBox = &fx.box;
        env.secrets = &fx.secrets;
        env.pushToken = [] { return paymentTestReady(QStringLiteral("PUSH-TOKEN")); };
        env.createTransactionPush = [this](Json push) -> QCoro::Task<void> {
            reports << push;
            co_return;
        };
        env.showToastError = [this](const QString& t) { toasts << t; };
        return std::make_unique<PaymentCoreBloc>(env, order(), paymentTestFund(kind), 100000);
    }

    void start(PaymentCoreBloc& bloc, PaymentSuccessCallback onSuccess = {}) {
        bloc.add(PaymentCorePageInitiated{provider, false, std::move(onSuccess)});
        ASSERT_TRUE(paymentTestPumpUntil([&] { return !bloc.state().isLoading || bloc.state().screenState != PaymentScreenState::loading; }));
    }
};

}  // namespace

TEST_F(PaymentCoreBlocTest, AStartedPaymentIsReportedAndItsDraftKeepsNoSecretInClear) {
    auto bloc = makeBloc();
    start(*bloc);
    EXPECT_EQ(bloc->state().screenState, PaymentScreenState::success);
    EXPECT_EQ(bloc->state().qrData, QStringLiteral("QR-M1"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]["app_trans_id"], "M1");
    EXPECT_EQ(reports[0]["push_id"], "PUSH-TOKEN");
    EXPECT_FALSE(reports[0].contains("asset_id"));

    const std::optional<Json> state = fx.box.get(QStringLiteral("PaymentCoreBloc.state"));
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["orderLocalId"], "LOCAL-1");
    EXPECT_EQ((*state)["assetId"], 7);
    ASSERT_TRUE((*state)["param"].is_string());
    fx.box.close();
    // Neither the store file nor its write-ahead log holds the fund's secret.
    for (const QString& name : {QStringLiteral("draftor.sqlite"), QStringLiteral("draftor.sqlite-wal")}) {
        QFile file(fx.dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        EXPECT_FALSE(file.readAll().contains("SECRET-DO-NOT-STORE")) << name.toStdString();
    }
}

TEST_F(PaymentCoreBlocTest, NoReportForTransfersThatTheServerCannotConfirm) {
    provider->param = PaymentParam{QStringLiteral("BidvParam"), Json{{"orderId", "B"}}};
    provider->created = PaymentResult::success({.qrData = QStringLiteral("Q"), .appTransId = QStringLiteral("BILL")});
    auto bloc = makeBloc(AssetType::bidv);
    start(*bloc);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(bloc->state().param->text("billId"), QStringLiteral("BILL"));
}

TEST_F(PaymentCoreBlocTest, StartFailuresLandInTheErrorView) {
    struct Case {
        const char* name;
        std::optional<PaymentParam> param;
        PaymentResult created;
        QString message;
    };
    const Case cases[] = {
        {"no settings", std::nullopt, PaymentResult::success(), QStringLiteral("Thông tin tích hợp không hợp lệ")},
        {"provider message", PaymentParam{QStringLiteral("MomoParam"), Json::object()},
         PaymentResult::failure(QStringLiteral("Sai chữ ký")), QStringLiteral("Sai chữ ký")},
        {"no message", PaymentParam{QStringLiteral("MomoParam"), Json::object()}, PaymentResult::failure(std::nullopt),
         QStringLiteral("Khởi tạo đơn hàng không thành công")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider->param = c.param;
        provider->created = c.created;
        auto bloc = makeBloc();
        start(*bloc);
        EXPECT_EQ(bloc->state().screenState, PaymentScreenState::failure);
        EXPECT_EQ(bloc->state().msg, c.message);
        EXPECT_FALSE(fx.box.get(QStringLiteral("PaymentCoreBloc.state")));
    }
}

TEST_F(PaymentCoreBlocTest, QuickPayModeCreatesNothingAndKeepsNoDraft) {
    provider->quick = true;
    auto bloc = makeBloc();
    start(*bloc);
    EXPECT_EQ(bloc->state().screenState, PaymentScreenState::loading);
    EXPECT_FALSE(bloc->state().isLoading);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(fx.box.get(QStringLiteral("PaymentCoreBloc.state")));
}

TEST_F(PaymentCoreBlocTest, RecoveryKeepsTheQrBeforeFiveMinutesAndTimesOutAtFive) {
    struct Case {
        const char* name;
        std::chrono::milliseconds after;
        bool timedOut;
    };
    const Case cases[] = {{"4 min 59 s", std::chrono::seconds(4 * 60 + 59), false},
                          {"5 min 0 s", std::chrono::minutes(5), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.box.removeMany(fx.box.keys());
        provider->statusChecks = 0;
        {
            auto first = makeBloc();
            start(*first);
            // The process ends here: the screen never closed, so the draft stays.
        }
        fx.clock.setNow(fx.clock.now().addMSecs(c.after.count()));
        auto second = makeBloc();
        second->add(PaymentCorePageInitiated{provider, true, {}});
        ASSERT_TRUE(paymentTestPumpUntil([&] {
            return second->state().msg == QLatin1String("Payment recovered. Checking status...") &&
                   !second->state().isLoading && provider->statusChecks > 0;
        }));
        paymentSettle();
        EXPECT_EQ(second->state().isTimeout, c.timedOut);
        EXPECT_EQ(second->state().qrData, QStringLiteral("QR-M1"));
        // The sealed param came back whole.
        ASSERT_TRUE(second->state().param);
        EXPECT_EQ(second->state().param->text("secretKey"), QStringLiteral("SECRET-DO-NOT-STORE"));
        fx.clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    }
}

TEST_F(PaymentCoreBlocTest, APaymentReportedPaidThreeTimesIsConfirmedOnce) {
    auto bloc = makeBloc();
    int confirmations = 0;
    PaymentSuccessCallback onSuccess = [&](const QString&) { ++confirmations; };
    start(*bloc);
    const Json callback{{"orderId", "M1"}, {"resultCode", 0}, {"transId", 77}, {"orderType", "momo_wallet"}};
    const Json push{{"response_json", callback.dump()}};
    provider->status = CheckPaymentResult::success(QStringLiteral("77"));
    bloc->add(OnPaymentCallback{push, onSuccess});
    bloc->add(OnPaymentCallback{push, onSuccess});
    bloc->add(OnCheckPaymentStatus{onSuccess, {}, true});
    ASSERT_TRUE(paymentTestPumpUntil([&] { return confirmations > 0; }));
    paymentTestPumpUntil([&] { return provider->statusChecks > 0; });
    paymentSettle();
    EXPECT_EQ(confirmations, 1);
}

TEST_F(PaymentCoreBlocTest, OnlyFinishingThePaymentDeletesItsDraft) {
    auto bloc = makeBloc();
    start(*bloc);
    bloc->close();
    EXPECT_TRUE(fx.box.get(QStringLiteral("PaymentCoreBloc.state")));
    bloc->finish();
    EXPECT_FALSE(fx.box.get(QStringLiteral("PaymentCoreBloc.state")));
    EXPECT_FALSE(fx.box.get(QStringLiteral("PaymentCoreBloc.assetType")));
}

TEST_F(PaymentCoreBlocTest, CardSelectionTogglesByCodeAndStopsOnceTheAmountIsCovered) {
    auto bloc = makeBloc(AssetType::treatment);
    auto select = [&](Json card) {
        bloc->add(OnSelectCard{std::move(card)});
        paymentSettle();
    };
    select({{"id", 1}, {"scan_card_id", "AB12"}, {"card_amount_balance", 60000}});
    select({{"id", 2}, {"scan_card_id", "CD"}, {"card_amount_balance", 0}});
    EXPECT_EQ(toasts.value(0), QStringLiteral("Số dư không đủ"));
    select({{"id", 3}, {"scan_card_id", "EF"}, {"card_amount_balance", 41000}});
    EXPECT_EQ(bloc->state().selectedCards.size(), 2);
    select({{"id", 4}, {"scan_card_id", "GH"}, {"card_amount_balance", 5000}});
    EXPECT_EQ(toasts.value(1), QStringLiteral("Số tiền thanh toán đã đủ"));
    select({{"id", 1}, {"scan_card_id", "ab12"}, {"card_amount_balance", 60000}});
    ASSERT_EQ(bloc->state().selectedCards.size(), 1);
    EXPECT_EQ(bloc->state().selectedCards[0]["id"], 3);

    const QList<Json> merged = PaymentCoreBloc::removeDuplicates(
        {Json{{"id", 1}, {"v", 1}}, Json{{"id", 2}}, Json{{"id", 1}, {"v", 2}}});
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0]["v"], 2);
}

TEST_F(PaymentCoreBlocTest, UnpaidChecksAndRefusedScansShowTheProvidersMessageOrTheirOwn) {
    struct Case {
        const char* name;
        std::optional<QString> message;
        QString shown;
    };
    const Case cases[] = {{"provider's text", QStringLiteral("Giao dịch đang xử lý"), QStringLiteral("Giao dịch đang xử lý")},
                          {"no text", std::nullopt, QStringLiteral("Đơn hàng chưa thanh toán")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        provider->status = CheckPaymentResult::failure(c.message);
        auto bloc = makeBloc();
        start(*bloc);
        bool notPaid = false;
        bloc->add(OnCheckPaymentStatus{[](const QString&) { FAIL() << "not paid"; }, [&] { notPaid = true; }, false});
        ASSERT_TRUE(paymentTestPumpUntil([&] { return notPaid; }));
        EXPECT_EQ(toasts.value(0), c.shown);
    }

    // A silent check (leaving the screen) shows nothing.
    toasts.clear();
    auto bloc = makeBloc();
    start(*bloc);
    bool notPaid = false;
    bloc->add(OnCheckPaymentStatus{{}, [&] { notPaid = true; }, true});
    ASSERT_TRUE(paymentTestPumpUntil([&] { return notPaid; }));
    EXPECT_TRUE(toasts.isEmpty());
}
