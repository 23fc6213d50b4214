#pragma once

class PaymentProviderPage;
class CardTerminal;

// The payment-side hooks of the modules that take money outside the checkout: the prepaid-card
// top-up's provider step and its history's order link, the top-up's cashier and shift, the
// delivery screens' payment ports and the checkout's card terminal. Installed once at start-up,
// next to the checkout's provider page, which must outlive the run.
namespace FnbPaymentsWiring {

// Deployment setting that lets the till drive its built-in card terminal stand-in (training and
// demonstration tills); off unless set to "1", "true", "yes" or "on".
inline constexpr const char* kStandInTerminalSetting = "card_terminal_stand_in";

void install(PaymentProviderPage* providerPage);

// The card terminal the checkout and the delivery screens use: the terminal channel of the
// payment gateways, reached through the direct card payment.
CardTerminal& cardTerminal();

// Whether the deployment enables the stand-in terminal; installs it as the gateways' terminal
// then, unless one is installed already.
bool installStandInTerminalIfEnabled();

}  // namespace FnbPaymentsWiring
