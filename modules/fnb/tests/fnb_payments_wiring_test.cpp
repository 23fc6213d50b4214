#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QLabel>

#include "common/controls/navigation/navigator.h"
#include "common/deployment_settings.h"
#include "common/di/service_locator.h"
#include "common/session/user_manager.h"
#include "data/entities/user/user.h"
#include "domain/order_use_case.h"
#include "fnb/composite_router.h"
#include "fnb/fnb_payments_wiring.h"
#include "order_detail/order_detail_page.h"
#include "order_payment/bloc/order_payment_ports.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/payment_gateway_environment.h"
#include "prepaid_card/prepaid_card_history.h"
#include "prepaid_card/top_up_bloc.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sync_wait.h"

namespace {

// Answers every page with the outcome set by the test and remembers what it was shown.
class PaymentsWiringFakePage : public PaymentProviderPage {
public:
    QCoro::Task<ProviderPageOutcome> show(Order, Asset, double amount, QString title, bool) override {
        shownTitle = title;
        shownAmount = amount;
        ProviderPageOutcome answer = outcome;
        co_return answer;
    }
    ProviderPageOutcome outcome;
    QString shownTitle;
    double shownAmount = 0;
};

// Installs the wiring over a fake provider page with no deployment settings, and takes the
// hooks back out afterwards so no later test reaches a destroyed page.
class FnbPaymentsWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        FnbPaymentsWiring::install(&page);
    }
    void TearDown() override {
        TopUpEnvironment::paymentStep() = {};
        PrepaidCardHistory::orderOpener() = {};
    }

    ScopedDeploymentSettings settings{Json::object()};
    ScopedPaymentGatewayEnvironment gateway{PaymentGatewayEnvironment{}};
    PaymentsWiringFakePage page;
};

TEST_F(FnbPaymentsWiringTest, TopUpWithAProviderFundPaysOnTheProviderPage) {
    Order order;
    order.code = QStringLiteral("HD0042");
    const struct {
        ProviderPageOutcome::Kind kind;
        bool paid;
    } cases[] = {{ProviderPageOutcome::Kind::success, true}, {ProviderPageOutcome::Kind::cancel, false}};
    for (const auto& c : cases) {
        page.outcome.kind = c.kind;
        page.outcome.transactionId = QStringLiteral("T-9");
        ASSERT_TRUE(TopUpEnvironment::paymentStep());
        const TopUpPayment payment = syncWait(TopUpEnvironment::paymentStep()(Asset{}, order, 150000));
        EXPECT_EQ(payment.paid, c.paid);
        EXPECT_EQ(page.shownTitle, GatewayPaymentSupport::payOrderDescription(order));
        EXPECT_TRUE(page.shownTitle.endsWith(QStringLiteral(" HD0042")));
        EXPECT_EQ(page.shownAmount, 150000);
    }
}

TEST_F(FnbPaymentsWiringTest, HistoryOpensThePaidOrderOnTheDetailPage) {
    Navigator navigator;
    navigator.resize(800, 600);
    auto answer = [](const QString& generator, QStringList names) -> ModuleRouter {
        return {generator,
                [generator, names](const RouteSettings& s) -> std::optional<RouteSpec> {
                    if (!names.contains(s.name)) return std::nullopt;
                    return RouteSpec{s, [generator](const RouteSettings&) { return new QLabel(generator); }, false};
                },
                names};
    };
    CompositeRouter router({answer("History", {"/history"}), answer("Detail", {OrderDetailRoutes::kDetailOrder})},
                           answer("App", {}));
    navigator.setRouteFactory([&router](const RouteSettings& s) { return router(s); });
    navigator.openNamed("/history");
    QWidget* history = navigator.currentRoute()->content();

    Order order;
    order.codeLocal = QStringLiteral("L-7");
    ASSERT_TRUE(PrepaidCardHistory::orderOpener());
    syncWait(PrepaidCardHistory::orderOpener()(history, order));

    ASSERT_EQ(navigator.depth(), 2);
    const RouteSettings& opened = navigator.currentRoute()->settings();
    EXPECT_EQ(opened.name, OrderDetailRoutes::kDetailOrder);
    const auto args = opened.arguments.value<OrderDetailPageArgs>();
    EXPECT_EQ(args.order.codeLocal, order.codeLocal);
    EXPECT_EQ(args.mode, OrderDetailMode::normal);
}

// Without the hook the top-up request went out with no cashier and no shift.
TEST(FnbPaymentsWiringSession, TopUpRequestCarriesTheSignedInCashier) {
    ScopedDeploymentSettings settings{Json::object()};
    ScopedPaymentGatewayEnvironment gateway{PaymentGatewayEnvironment{}};
    ServiceLocator& locator = ServiceLocator::instance();
    const bool hadOrders = locator.isRegistered<OrderUseCase>();
    auto saved = locator.getOrNull<OrderUseCase>();
    if (hadOrders) locator.unregister<OrderUseCase>();
    auto orders = std::make_shared<OrderUseCase>(nullptr);
    locator.registerSingleton<OrderUseCase>(orders);
    User user;
    user.accountId = 77;
    user.fullName = QStringLiteral("Thu Ngân A");
    UserManager::instance().setUser(std::make_shared<SignedInUser>(user));

    FnbPaymentsWiring::install(nullptr);
    ASSERT_TRUE(orders->uploadHooks().topUpSession);
    const TopUpParams::Session session = orders->uploadHooks().topUpSession();
    EXPECT_EQ(session.cashierId, QStringLiteral("77"));
    EXPECT_EQ(session.cashierName, QStringLiteral("Thu Ngân A"));
    EXPECT_TRUE(session.createdAt.isValid());

    UserManager::instance().clear();
    TopUpEnvironment::paymentStep() = {};
    PrepaidCardHistory::orderOpener() = {};
    locator.unregister<OrderUseCase>();
    if (saved) locator.registerSingleton<OrderUseCase>(saved);
}

// The stand-in terminal takes no real money: only a deployment that asks for it gets it, and
// a terminal installed by someone else is kept.
TEST(FnbPaymentsWiringStandIn, OnlyAnEnablingSettingInstallsTheStandIn) {
    const struct {
        Json settings;
        bool enabled;
    } cases[] = {
        {Json::object(), false},
        {Json{{FnbPaymentsWiring::kStandInTerminalSetting, "0"}}, false},
        {Json{{FnbPaymentsWiring::kStandInTerminalSetting, "no"}}, false},
        {Json{{FnbPaymentsWiring::kStandInTerminalSetting, "1"}}, true},
        {Json{{FnbPaymentsWiring::kStandInTerminalSetting, " TRUE "}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        ScopedDeploymentSettings settings{c.settings};
        ScopedPaymentGatewayEnvironment gateway{PaymentGatewayEnvironment{}};
        EXPECT_EQ(FnbPaymentsWiring::installStandInTerminalIfEnabled(), c.enabled);
        EXPECT_EQ(PaymentGatewayEnvironment::current().terminalChannel() != nullptr, c.enabled);
    }
    ScopedDeploymentSettings settings{Json{{FnbPaymentsWiring::kStandInTerminalSetting, "1"}}};
    PaymentGatewayEnvironment own;
    own.terminal = [] { return static_cast<MposTerminalChannel*>(nullptr); };
    ScopedPaymentGatewayEnvironment gateway{own};
    EXPECT_TRUE(FnbPaymentsWiring::installStandInTerminalIfEnabled());
    EXPECT_EQ(PaymentGatewayEnvironment::current().terminalChannel(), nullptr);
}

}  // namespace
