#include <gtest/gtest.h>

#include "payment_core/payment_core_state.h"
#include "payment_core/payment_provider_factory.h"
#include "payment_core/payment_recovery_adapter.h"
#include "payment_core_fakes.h"
#include "payment_core_test_support.h"

TEST(PaymentRecoveryAdapterTest, RequestsRebuiltFromAReportedIdAreCheckedWithTheirProvider) {
    PaymentCoreTestLocale locale;
    PaymentDraftFixture fx;
    auto scripted = std::make_shared<ScriptedPaymentProvider>();
    scripted->status = CheckPaymentResult::success(QStringLiteral("T-1"));
    PaymentProviderFactory::registerProvider(AssetType::momo, [scripted](const Asset&, const std::optional<ServiceModel>&) {
        auto p = std::make_unique<ScriptedPaymentProvider>();
        p->param = scripted->param;
        p->check = [scripted](PaymentParam param) {
            // The rebuilt request carries the reported id in both of MoMo's id fields.
            EXPECT_EQ(param.text("orderId"), QStringLiteral("MOMO-9"));
            EXPECT_EQ(param.text("requestId"), QStringLiteral("MOMO-9"));
            return paymentTestReady(CheckPaymentResult(scripted->status));
        };
        return p;
    });
    const Asset momo = paymentTestFund(AssetType::momo);
    const Order order(QStringLiteral("LOCAL-R"), 1);
    const std::optional<PaymentRecoverySnapshot> snapshot =
        PaymentRecoveryAdapter::createRequestFromTransactionPush(QStringLiteral("MOMO-9"), momo, order, 1000, &fx.secrets);
    ASSERT_TRUE(snapshot);
    EXPECT_FALSE(snapshot->state.dump().find("SECRET-DO-NOT-STORE") != std::string::npos);
    const CheckPaymentResult paid = paymentTestRun(
        PaymentRecoveryAdapter::checkStatus(momo, snapshot->assetType, std::nullopt, snapshot->state, &fx.secrets));
    EXPECT_TRUE(paid.isSuccess);
    EXPECT_EQ(paid.transactionId, QStringLiteral("T-1"));
    PaymentProviderFactory::unregisterProvider(AssetType::momo);

    EXPECT_FALSE(PaymentRecoveryAdapter::createRequestFromTransactionPush(
        QStringLiteral("X"), paymentTestFund(AssetType::ninePay), order, 1, &fx.secrets));
    const CheckPaymentResult vietqr = paymentTestRun(PaymentRecoveryAdapter::checkStatus(
        paymentTestFund(AssetType::bank), assetTypeToJson(AssetType::bank), std::nullopt, Json::object(), &fx.secrets));
    EXPECT_EQ(vietqr.message, QStringLiteral("Recovery not supported"));
    const CheckPaymentResult noParam = paymentTestRun(PaymentRecoveryAdapter::checkStatus(
        momo, assetTypeToJson(AssetType::momo), std::nullopt, Json::object(), &fx.secrets));
    EXPECT_EQ(noParam.message, QStringLiteral("Missing payment params"));

    PaymentCoreState quick;
    quick.isQuickPay = true;
    quick.param = PaymentParam{QStringLiteral("MomoParam"), Json{{"orderId", "M"}}};
    EXPECT_FALSE(PaymentRecoveryAdapter::createSnapshot(momo, std::nullopt, quick, &fx.secrets));
    quick.isQuickPay = false;
    EXPECT_TRUE(PaymentRecoveryAdapter::createSnapshot(momo, std::nullopt, quick, &fx.secrets));
    EXPECT_EQ(PaymentRecoveryAdapter::extractAppTransId(
                  PaymentParam{QStringLiteral("TingeeParam"), Json{{"orderId", "O"}}}, AssetType::tingee),
              QStringLiteral("O"));
}
