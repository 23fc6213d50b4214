#pragma once

class PaymentProviderPage;
class CardTerminal;
class QWidget;
struct RouteSettings;

// What the application hands the delivery screens once its payment parts exist.
namespace DeliveryWiring {
// The provider page and the card terminal that a paid delivery order uses (none: such funds
// cannot be used for delivery orders).
void setPaymentPorts(PaymentProviderPage* page, CardTerminal* terminal);
}  // namespace DeliveryWiring
