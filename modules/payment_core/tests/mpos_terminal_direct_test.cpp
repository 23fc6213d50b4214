// Card payments on a terminal driven by this machine, through a stand-in of the terminal adapter
// that answers its four methods the way the adapter does.

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "payment_core/mpos_terminal_channel.h"
#include "payment_core/payment_direct.h"
#include "payment_core/payment_gateway_environment.h"
#include "payment_core_test_support.h"
#include "sync_wait.h"

namespace {

// A terminal: an identifier per payment, then the card outcome scripted per method; it records
// every call with the payment fields it got.
class MposTerminalStandIn : public MposTerminalChannel {
public:
    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments) override {
        const QJsonObject fields =
            QJsonDocument::fromJson(arguments.value(QStringLiteral("DATA")).toString().toUtf8()).object();
        calls.append({method, fields});
        if (onCall) onCall(method);
        if (method == QLatin1String("genPaymentIdentifier")) co_return QVariant(identifier);
        if (answers.contains(method)) co_return answers.value(method);
        co_return QVariant(QStringLiteral("not a map"));
    }

    struct Call {
        QString method;
        QJsonObject fields;
    };
    QList<Call> calls;
    QString identifier = QStringLiteral("PID-1");
    QMap<QString, QVariant> answers;
    std::function<void(const QString&)> onCall;

    QStringList methods() const {
        QStringList out;
        for (const Call& c : calls) out << c.method;
        return out;
    }
};

class MposTerminalDirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        PaymentGatewayEnvironment env;
        env.terminal = [this]() -> MposTerminalChannel* { return present ? &terminal : nullptr; };
        scope = std::make_unique<ScopedPaymentGatewayEnvironment>(env);
        fund = paymentTestFund(AssetType::mpos);
        fund.eWalletInfo = QStringLiteral(R"({"mobileUser":"shop-1","hotline":"1900","contactEmail":"a@b.vn"})");
        order.code = QStringLiteral("HD9");
    }

    PaymentCoreTestLocale locale;
    MposTerminalStandIn terminal;
    bool present = true;
    std::unique_ptr<ScopedPaymentGatewayEnvironment> scope;
    Asset fund;
    Order order{QStringLiteral("LOCAL-5"), 1};
};

}  // namespace

TEST_F(MposTerminalDirectTest, TheIdentifierIsSavedBeforeTheCardIsTakenEvenWhenThePaymentFails) {
    QStringList seenAtSave;
    terminal.answers[QStringLiteral("payment")] = QVariantMap{{QStringLiteral("isSuccess"), false},
                                                              {QStringLiteral("msg"), QStringLiteral("Thẻ bị từ chối")}};
    const PaymentResult failed = syncWait(PaymentDirect::createPaymentMpos(
        fund, order, 120000, [&](const QString& id, double amount) {
            seenAtSave = terminal.methods();
            EXPECT_EQ(id, QStringLiteral("PID-1"));
            EXPECT_EQ(amount, 120000);
        }));
    EXPECT_EQ(seenAtSave, QStringList{QStringLiteral("genPaymentIdentifier")});
    EXPECT_EQ(terminal.methods(), (QStringList{QStringLiteral("genPaymentIdentifier"), QStringLiteral("payment")}));
    EXPECT_FALSE(failed.isSuccess);
    EXPECT_EQ(failed.message, QStringLiteral("Thẻ bị từ chối"));
    const QJsonObject sent = terminal.calls[1].fields;
    EXPECT_EQ(sent.value(QStringLiteral("desc")).toString(), QStringLiteral("Thanh toán đơn hàng HD9"));
    EXPECT_EQ(sent.value(QStringLiteral("email")).toString(), QStringLiteral("a@b.vn"));
    EXPECT_EQ(sent.value(QStringLiteral("paymentIdentifier")).toString(), QString());

    terminal.answers[QStringLiteral("payment")] = QVariantMap{{QStringLiteral("isSuccess"), true},
                                                              {QStringLiteral("appTransId"), QStringLiteral("TX-9")}};
    const PaymentResult paid = syncWait(PaymentDirect::createPaymentMpos(fund, order, 120000));
    ASSERT_TRUE(paid.isSuccess);
    EXPECT_EQ(paid.appTransId, QStringLiteral("TX-9"));
}

TEST_F(MposTerminalDirectTest, CreationFailuresCarryTheirTexts) {
    terminal.identifier.clear();
    EXPECT_EQ(syncWait(PaymentDirect::createPaymentMpos(fund, order, 1)).message,
              QStringLiteral("Tạo đơn thanh toán không thành công"));
    terminal.identifier = QStringLiteral("PID-2");
    // An answer that is no map counts as a failure without a message.
    EXPECT_EQ(syncWait(PaymentDirect::createPaymentMpos(fund, order, 1)).message,
              QStringLiteral("Tạo đơn thanh toán không thành công"));
    Asset bare = fund;
    bare.eWalletInfo = QStringLiteral("{}");
    EXPECT_EQ(syncWait(PaymentDirect::createPaymentMpos(bare, order, 1)).message,
              QStringLiteral("Không tìm thấy thông tin ví"));
    present = false;
    const PaymentResult missing = syncWait(PaymentDirect::createPaymentMpos(fund, order, 1));
    EXPECT_FALSE(missing.isSuccess);
    EXPECT_TRUE(missing.message->contains(QStringLiteral("external_sdk_adapter/mpos_payment")));
}

TEST_F(MposTerminalDirectTest, ACheckOfAnUnsignedPaymentCompletesItFirst) {
    terminal.answers[QStringLiteral("getPaymentStatus")] =
        QVariantMap{{QStringLiteral("isSuccess"), true}, {QStringLiteral("isUnsigned"), true}};
    terminal.answers[QStringLiteral("processUnsignedTransaction")] =
        QVariantMap{{QStringLiteral("isSuccess"), true}, {QStringLiteral("appTransId"), QStringLiteral("TX-U")}};
    const CheckPaymentResult signedNow =
        syncWait(PaymentDirect::checkPaymentMpos(fund, order, QStringLiteral("PID-7"), 5000));
    EXPECT_EQ(terminal.methods(),
              (QStringList{QStringLiteral("getPaymentStatus"), QStringLiteral("processUnsignedTransaction")}));
    EXPECT_EQ(terminal.calls[0].fields.value(QStringLiteral("paymentIdentifier")).toString(), QStringLiteral("PID-7"));
    EXPECT_FALSE(terminal.calls[1].fields.value(QStringLiteral("isUnsigned")).toBool());
    ASSERT_TRUE(signedNow.isSuccess);
    EXPECT_EQ(signedNow.transactionId, QStringLiteral("TX-U"));

    terminal.answers[QStringLiteral("processUnsignedTransaction")] = QVariantMap{{QStringLiteral("isSuccess"), false}};
    EXPECT_EQ(syncWait(PaymentDirect::checkPaymentMpos(fund, order, QStringLiteral("PID-7"), 5000)).message,
              QStringLiteral("Đơn hàng chưa có chữ ký"));

    terminal.answers[QStringLiteral("getPaymentStatus")] =
        QVariantMap{{QStringLiteral("isSuccess"), true}, {QStringLiteral("appTransId"), QStringLiteral("TX-S")}};
    EXPECT_EQ(syncWait(PaymentDirect::checkPaymentMpos(fund, order, QStringLiteral("PID-7"), 5000)).transactionId,
              QStringLiteral("TX-S"));
    terminal.answers[QStringLiteral("getPaymentStatus")] = QVariantMap{{QStringLiteral("isSuccess"), false}};
    EXPECT_EQ(syncWait(PaymentDirect::checkPaymentMpos(fund, order, QStringLiteral("PID-7"), 5000)).message,
              QStringLiteral("Đơn hàng chưa thanh toán"));
}
