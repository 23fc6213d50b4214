// The application installs the provider page once at start-up; every checkout built afterwards
// must carry it, and one built before or after removal must not open a page that is gone.

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "order_payment/pages/order_payment_page_environment.h"

namespace {

class StubProviderPage : public PaymentProviderPage {
public:
    QCoro::Task<ProviderPageOutcome> show(Order, Asset, double, QString, bool) override {
        co_return ProviderPageOutcome{};
    }
};

TEST(OrderPaymentProviderInstallTest, CheckoutsBuiltAfterTheInstallCarryThePage) {
    StubProviderPage page;
    const OrderPaymentPageEnvironment standard = OrderPaymentPageEnvironment::standard();
    EXPECT_EQ(standard.checkout().providerPage, nullptr);

    OrderPaymentPageEnvironment::setProviderPage(&page);
    // Read when the checkout is built, not when the page environment was: the app's wiring may
    // run after a page environment exists.
    EXPECT_EQ(standard.checkout().providerPage, &page);
    EXPECT_EQ(OrderPaymentPageEnvironment::standard().checkout().providerPage, &page);

    OrderPaymentPageEnvironment::setProviderPage(nullptr);
    EXPECT_EQ(standard.checkout().providerPage, nullptr);
}

}  // namespace
