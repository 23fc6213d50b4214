// The stand-in terminal under the checkout's card operations: the same calls the checkout makes
// reach it through the payment channel, so each of its four methods is driven as in a shop.

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "external_sdk_adapter/mpos_terminal_stand_in.h"
#include "payment_core/payment_direct.h"
#include "payment_core/payment_gateway_environment.h"
#include "payment_core_test_support.h"
#include "sync_wait.h"

namespace {

using Outcome = MposTerminalStandIn::CardOutcome;

class MposTerminalStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        PaymentGatewayEnvironment env;
        env.terminal = [this]() -> MposTerminalChannel* { return &terminal; };
        scope = std::make_unique<ScopedPaymentGatewayEnvironment>(env);
        fund = paymentTestFund(AssetType::mpos);
        fund.eWalletInfo = QStringLiteral(R"({"mobileUser":"shop-1","hotline":"1900","contactEmail":"a@b.vn"})");
        order.code = QStringLiteral("HD9");
        terminal.cardOutcome = [this](const MposTerminalStandIn::Transaction&) { return outcome; };
    }

    QVariantMap data(const QString& identifier = {}) const {
        QJsonObject fields{{"mobileUser", "shop-1"}, {"orderId", "LOCAL-5"}, {"amount", 25.0},
                           {"paymentIdentifier", identifier}, {"isUnsigned", false}};
        return {{QStringLiteral("DATA"), QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact))}};
    }

    PaymentCoreTestLocale locale;
    MposTerminalStandIn terminal;
    Outcome outcome = Outcome::approved;
    std::unique_ptr<ScopedPaymentGatewayEnvironment> scope;
    Asset fund;
    Order order{QStringLiteral("LOCAL-5"), 1};
};

TEST_F(MposTerminalStandInTest, TheFourMethodsAnswerAsTheAdapterDoes) {
    MposPayment client(terminal);
    const QString identifier = syncWait(client.createPaymentIdentifierMpos(data()));
    EXPECT_EQ(identifier, QStringLiteral("PID-1"));
    ASSERT_TRUE(terminal.transaction(identifier));
    EXPECT_EQ(terminal.transaction(identifier)->amount, 25.0);

    outcome = Outcome::unsigned_;
    const QVariantMap paid = syncWait(client.createPaymentMpos(data()));  // carries no identifier
    EXPECT_EQ(paid.value(QStringLiteral("isSuccess")), QVariant(true));
    EXPECT_EQ(paid.value(QStringLiteral("appTransId")), QVariant(QStringLiteral("TX-PID-1")));

    const QVariantMap status = syncWait(client.checkPaymentMpos(data(identifier)));
    EXPECT_EQ(status.value(QStringLiteral("isUnsigned")), QVariant(true));
    const QVariantMap completed = syncWait(client.processUnsignedTransactionMpos(data(identifier)));
    EXPECT_EQ(completed.value(QStringLiteral("isSuccess")), QVariant(true));
    EXPECT_FALSE(syncWait(client.checkPaymentMpos(data(identifier))).contains(QStringLiteral("isUnsigned")));
    EXPECT_EQ(syncWait(client.processUnsignedTransactionMpos(data(identifier))).value(QStringLiteral("msg")),
              QVariant(QString::fromUtf8(MposTerminalStandIn::kNotUnsigned)));

    // A second "payment" has no identifier left to settle.
    EXPECT_EQ(syncWait(client.createPaymentMpos(data())).value(QStringLiteral("msg")),
              QVariant(QString::fromUtf8(MposTerminalStandIn::kNoPendingPayment)));
    // Calls the adapter itself refuses reach the caller as channel errors.
    EXPECT_THROW(syncWait(terminal.invokeMethod(QStringLiteral("refund"), data())), std::runtime_error);
    EXPECT_THROW(syncWait(terminal.invokeMethod(QStringLiteral("payment"), {})), std::invalid_argument);
}

TEST_F(MposTerminalStandInTest, CheckoutCardPaymentsEndAsTheCardDid) {
    const struct {
        const char* name;
        Outcome outcome;
        bool success;
        QString message;
    } cases[] = {
        {"approved", Outcome::approved, true, {}},
        {"declined", Outcome::declined, false, QString::fromUtf8(MposTerminalStandIn::kCardDeclined)},
        {"charged but unsigned", Outcome::unsigned_, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outcome = c.outcome;
        QString draft;
        const PaymentResult result = syncWait(PaymentDirect::createPaymentMpos(
            fund, order, 120000, [&draft](const QString& identifier, double) { draft = identifier; }));
        EXPECT_EQ(result.isSuccess, c.success);
        if (!c.success) EXPECT_EQ(result.message, c.message);
        if (c.success) EXPECT_EQ(result.appTransId, QStringLiteral("TX-") + draft);

        // The checkout's check after an interruption settles an unsigned payment once.
        const CheckPaymentResult checked = syncWait(PaymentDirect::checkPaymentMpos(fund, order, draft, 120000));
        EXPECT_EQ(checked.isSuccess, c.success);
        EXPECT_EQ(terminal.transaction(draft)->status,
                  c.success ? MposTerminalStandIn::Status::paid : MposTerminalStandIn::Status::declined);
    }
}

TEST_F(MposTerminalStandInTest, AnInterruptedOrRefusedPaymentIsReportedNotTaken) {
    // The checkout stopped after the identifier was issued: the card was never presented.
    const QString identifier = syncWait(MposPayment(terminal).createPaymentIdentifierMpos(data()));
    EXPECT_EQ(syncWait(PaymentDirect::checkPaymentMpos(fund, order, identifier, 25)).message,
              QStringLiteral("Đơn hàng chưa thanh toán"));
    EXPECT_EQ(syncWait(PaymentDirect::checkPaymentMpos(fund, order, QStringLiteral("PID-404"), 25)).message,
              QString::fromUtf8(MposTerminalStandIn::kUnknownPayment));

    // Without the terminal account or with nothing to collect no identifier is issued, and the
    // card is never asked for.
    Asset noAccount = fund;
    noAccount.eWalletInfo = QStringLiteral(R"({"hotline":"1900"})");
    EXPECT_EQ(syncWait(PaymentDirect::createPaymentMpos(noAccount, order, 25)).message,
              QStringLiteral("Tạo đơn thanh toán không thành công"));
    EXPECT_EQ(syncWait(PaymentDirect::createPaymentMpos(fund, order, 0)).message,
              QStringLiteral("Tạo đơn thanh toán không thành công"));
}

}  // namespace

namespace {

// An adapter build that answers in other forms than the stand-in: maps as JSON text, flags as
// texts or numbers, "null" texts.
class ScriptedTerminal : public MposTerminalChannel {
public:
    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap) override {
        methods.append(method);
        QVariant answer = answers.value(method);
        co_return answer;
    }
    QMap<QString, QVariant> answers;
    QStringList methods;
};

TEST_F(MposTerminalStandInTest, AnswersInEveryFormTheAdapterUsesAreRead) {
    ScriptedTerminal scripted;
    PaymentGatewayEnvironment env;
    env.terminal = [&scripted]() -> MposTerminalChannel* { return &scripted; };
    ScopedPaymentGatewayEnvironment scope(env);
    const QString failed = QStringLiteral("Tạo đơn thanh toán không thành công");
    const struct {
        const char* name;
        QVariant identifier;
        QVariant payment;
        bool success;
        QString message;
    } cases[] = {
        {"JSON text of a map", QStringLiteral("P1"), QStringLiteral(R"({"isSuccess":"1","appTransId":"T1"})"), true, {}},
        {"number 1", 77, QVariantMap{{"isSuccess", 1}}, true, {}},
        {"text true", QStringLiteral("P1"), QVariantMap{{"isSuccess", QStringLiteral("true")}}, true, {}},
        {"text yes is not given", QStringLiteral("P1"), QVariantMap{{"isSuccess", QStringLiteral("yes")}}, false, failed},
        {"msg null is not given", QStringLiteral("P1"), QVariantMap{{"isSuccess", 0}, {"msg", QStringLiteral("null")}}, false,
         failed},
        {"null reply", QStringLiteral("P1"), QVariant(), false, failed},
        {"text that is no object", QStringLiteral("P1"), QStringLiteral("[1]"), false, failed},
        {"identifier null text", QStringLiteral("null"), QVariantMap{{"isSuccess", true}}, false, failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.methods.clear();
        scripted.answers = {{QStringLiteral("genPaymentIdentifier"), c.identifier}, {QStringLiteral("payment"), c.payment}};
        const PaymentResult result = syncWait(PaymentDirect::createPaymentMpos(fund, order, 25));
        EXPECT_EQ(result.isSuccess, c.success);
        if (!c.success) EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(scripted.methods, QStringList{QStringLiteral("genPaymentIdentifier")}) << "no identifier: no payment";

    scripted.answers = {{QStringLiteral("getPaymentStatus"), QVariantMap{{"isSuccess", true}, {"isUnsigned", QStringLiteral("1")}}},
                        {QStringLiteral("processUnsignedTransaction"), QVariantMap{{"isSuccess", false}}}};
    scripted.methods.clear();
    EXPECT_EQ(syncWait(PaymentDirect::checkPaymentMpos(fund, order, QStringLiteral("P1"), 25)).message,
              QStringLiteral("Đơn hàng chưa có chữ ký"));
    EXPECT_EQ(scripted.methods,
              (QStringList{QStringLiteral("getPaymentStatus"), QStringLiteral("processUnsignedTransaction")}));
}

}  // namespace
