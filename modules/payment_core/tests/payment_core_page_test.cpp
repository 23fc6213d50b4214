#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "payment_core/payment_core_page.h"
#include "payment_core/payment_provider_factory.h"
#include "payment_core_fakes.h"
#include "payment_core_test_support.h"

namespace {

class PaymentCorePageTest : public ::testing::Test {
protected:
    PaymentCoreTestLocale locale;
    PaymentDraftFixture fx;
    int successes = 0;
    int cancels = 0;
    QString lastId;
    std::optional<Json> lastQr;
    std::optional<PaymentOutcome> outcome;

    std::unique_ptr<PaymentCorePage> open(const Asset& fund) {
        PaymentCorePageArgs args;
        args.order = Order(QStringLiteral("LOCAL-P"), 1);
        args.order.codeLocal = QStringLiteral("DH9");
        args.asset = fund;
        args.amount = 150000;
        args.content = QStringLiteral("Thanh toán đơn hàng DH9");
        args.onSuccess = [this](const QString& id, std::optional<Json> qr) {
            ++successes;
            lastId = id;
            lastQr = std::move(qr);
        };
        args.onCancel = [this] { ++cancels; };
        PaymentCoreEnvironment env;
        env.draftBox = &fx.box;
        env.secrets = &fx.secrets;
        auto page = std::make_unique<PaymentCorePage>(std::move(args), env);
        page->onClosed = [this](const PaymentOutcome& o) { outcome = o; };
        return page;
    }

    static Asset bankFund() {
        Asset fund = paymentTestFund(AssetType::bank);
        fund.vietQrParam = QStringLiteral(
            R"({"accountNo":"0123456789","accountName":"NGUYEN VAN A","acqId":"970436","acqName":"VCB"})");
        return fund;
    }
};

}  // namespace

TEST_F(PaymentCorePageTest, TheCashierConfirmsABankTransferOnceWithTheTransferDetails) {
    auto page = open(bankFund());
    ASSERT_TRUE(paymentTestPumpUntil(
        [&] { return page->bloc()->state().screenState == PaymentScreenState::success; }));
    QPushButton* pay = nullptr;
    for (QPushButton* b : page->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Thanh toán")) pay = b;
    }
    ASSERT_TRUE(pay);
    pay->click();
    pay->click();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(lastId.isEmpty());
    ASSERT_TRUE(lastQr);
    EXPECT_EQ((*lastQr)["bankName"], "VCB");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isSuccess);
    EXPECT_FALSE(fx.box.get(QStringLiteral("PaymentCoreBloc.state")));
}

TEST_F(PaymentCorePageTest, LeavingABankTransferCancelsWithoutAsking) {
    auto page = open(bankFund());
    ASSERT_TRUE(paymentTestPumpUntil(
        [&] { return page->bloc()->state().screenState == PaymentScreenState::success; }));
    page->exit();
    EXPECT_EQ(cancels, 1);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isCancelled);
    EXPECT_FALSE(fx.box.get(QStringLiteral("PaymentCoreBloc.state")));
}

TEST_F(PaymentCorePageTest, ACallbackArrivingAsPushAndChannelEventClosesTheScreenOnce) {
    PaymentProviderFactory::registerProvider(AssetType::momo, [](const Asset&, const std::optional<ServiceModel>&) {
        return std::make_unique<ScriptedPaymentProvider>();
    });
    auto page = open(paymentTestFund(AssetType::momo));
    ASSERT_TRUE(paymentTestPumpUntil(
        [&] { return page->bloc()->state().screenState == PaymentScreenState::success; }));
    const Json callback{{"orderId", "M1"}, {"resultCode", 0}, {"transId", 5}, {"orderType", "momo_wallet"}};
    const Json push{{"response_json", callback.dump()}};
    page->addCallback(push);
    page->addCallback(push);
    ASSERT_TRUE(paymentTestPumpUntil([&] { return successes > 0; }));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(lastId, QStringLiteral("5"));
    PaymentProviderFactory::unregisterProvider(AssetType::momo);
}
