#include "fnb/fnb_payments_wiring.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <utility>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/deployment_settings.h"
#include "common/di/service_locator.h"
#include "common/clock.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "data/entities/user/user.h"
#include "delivery/delivery_wiring.h"
#include "domain/order_use_case.h"
#include "external_sdk_adapter/mpos_terminal_stand_in.h"
#include "order_detail/order_detail_page.h"
#include "order_payment/bloc/order_payment_ports.h"
#include "order_payment/pages/order_payment_page_environment.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/payment_direct.h"
#include "payment_core/payment_gateway_environment.h"
#include "prepaid_card/prepaid_card_history.h"
#include "prepaid_card/top_up_bloc.h"

// Coroutines with external linkage keep their helpers out of anonymous namespaces.
namespace fnb_payments_wiring_detail {

PaymentProviderPage*& providerPage() {
    static PaymentProviderPage* page = nullptr;
    return page;
}

// Card funds are taken on the terminal; every other provider fund on the provider's page with
// the order's description. A terminal refusal is shown: the top-up page says nothing itself.
QCoro::Task<TopUpPayment> payTopUp(Asset fund, Order order, double amount) {
    TopUpPayment payment;
    if (fund.kind() == AssetType::mpos) {
        const PaymentResult result = co_await PaymentDirect::createPaymentMpos(fund, order, amount);
        payment.paid = result.isSuccess;
        payment.transactionId = result.appTransId;
        if (!result.isSuccess && result.message && !result.message->isEmpty()) {
            ViewUtils::showToastError(*result.message);
        }
        co_return payment;
    }
    PaymentProviderPage* page = providerPage();
    if (!page) throw std::runtime_error("no payment provider page is installed");
    const QString title = GatewayPaymentSupport::payOrderDescription(order);
    const ProviderPageOutcome outcome = co_await page->show(order, fund, amount, title, false);
    payment.paid = outcome.kind == ProviderPageOutcome::Kind::success;
    payment.transactionId = outcome.transactionId;
    co_return payment;
}

QCoro::Task<void> openPaidOrder(QWidget* context, Order order) {
    Navigator* navigator = Navigator::maybeOf(context);
    if (!navigator) co_return;
    OrderDetailPageArgs args;
    args.order = std::move(order);
    args.mode = OrderDetailMode::normal;
    // The history stays usable while the order is open: its page is not waited for.
    navigator->pushNamed(QString::fromLatin1(OrderDetailRoutes::kDetailOrder), QVariant::fromValue(args));
    co_return;
}

// The cashier signed in and the shift open on this device, as the top-up request carries them.
TopUpParams::Session topUpSession() {
    TopUpParams::Session session;
    const PaymentGatewayEnvironment& gateway = PaymentGatewayEnvironment::current();
    session.shopId = gateway.signedInShopId();
    session.deviceId = gateway.appDeviceId();
    session.createdAt = Clock::instance().now();
    if (auto signedIn = UserManager::instance().userAs<SignedInUser>()) {
        const User& user = signedIn->user();
        session.cashierId = QString::number(user.accountId);
        session.cashierName = user.fullName.value_or(QString());
    }
    const ShiftManager& shifts = ShiftManager::instance();
    session.shiftOpen = shifts.isOpen();
    session.shiftLocalId = shifts.shiftLocalId();
    session.shiftId = shifts.shiftId();
    return session;
}

// The checkout's card terminal over the direct card payment, which drives the gateways'
// terminal channel (none installed: each payment reports the missing adapter).
class DirectCardTerminal : public CardTerminal {
public:
    QCoro::Task<CardTerminalOutcome> createPayment(Order order, Asset fund, double amount,
                                                   std::function<void(const QString&)> onIdentifier) override {
        std::function<void(const QString&, double)> keep;
        if (onIdentifier) {
            keep = [onIdentifier](const QString& identifier, double) { onIdentifier(identifier); };
        }
        const PaymentResult result =
            co_await PaymentDirect::createPaymentMpos(std::move(fund), std::move(order), amount, std::move(keep));
        CardTerminalOutcome outcome;
        outcome.success = result.isSuccess;
        outcome.transactionId = result.appTransId;
        outcome.message = result.message.value_or(QString());
        co_return outcome;
    }

    QCoro::Task<CardTerminalStatus> checkPayment(QString identifier, Order order, Asset fund,
                                                 double amount) override {
        const CheckPaymentResult result =
            co_await PaymentDirect::checkPaymentMpos(std::move(fund), std::move(order), std::move(identifier), amount);
        CardTerminalStatus status;
        status.paid = result.isSuccess;
        status.transactionId = result.transactionId;
        co_return status;
    }
};

bool settingEnabled(const QString& value) {
    const QString text = value.trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes") ||
           text == QLatin1String("on");
}

}  // namespace fnb_payments_wiring_detail

namespace FnbPaymentsWiring {

CardTerminal& cardTerminal() {
    static fnb_payments_wiring_detail::DirectCardTerminal terminal;
    return terminal;
}

bool installStandInTerminalIfEnabled() {
    const QString value = DeploymentSettings::instance().value(QString::fromLatin1(kStandInTerminalSetting));
    if (!fnb_payments_wiring_detail::settingEnabled(value)) return false;
    PaymentGatewayEnvironment& gateway = PaymentGatewayEnvironment::current();
    if (!gateway.terminal) {
        gateway.terminal = []() -> MposTerminalChannel* {
            static MposTerminalStandIn standIn;
            return &standIn;
        };
    }
    return true;
}

void install(PaymentProviderPage* providerPage) {
    fnb_payments_wiring_detail::providerPage() = providerPage;
    TopUpEnvironment::paymentStep() = &fnb_payments_wiring_detail::payTopUp;
    PrepaidCardHistory::orderOpener() = &fnb_payments_wiring_detail::openPaidOrder;
    if (auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>()) {
        orders->uploadHooks().topUpSession = &fnb_payments_wiring_detail::topUpSession;
    }
    OrderPaymentPageEnvironment::setCardTerminal(&cardTerminal());
    DeliveryWiring::setPaymentPorts(providerPage, &cardTerminal());
    installStandInTerminalIfEnabled();
}

}  // namespace FnbPaymentsWiring
