#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "resources/s.h"
#include "sales_core/cart/customer/sc_customer_bar.h"

namespace {

CartCustomerView barCustomer(std::int64_t id = 7) {
    CartCustomerView c;
    c.id = id;
    c.name = QStringLiteral("Lan");
    c.phone = QStringLiteral("0901234567");
    return c;
}

PaymentMethodDto barCardPayment(std::int64_t customerId) {
    PaymentMethodDto p;
    p.assetType = 6;
    p.customerTreatmentCardId = 3;
    p.customerId = customerId;
    return p;
}

// A bar whose toasts and choices the test reads.
struct CustomerBarFixture : ::testing::Test {
    std::vector<QString> toasts;
    std::vector<std::optional<CartCustomerView>> changes;
    std::vector<QString> cards;

    SCCustomerBar::Settings settings(std::optional<CartCustomerView> customer) {
        SCCustomerBar::Settings s;
        s.customer = std::move(customer);
        s.canRemove = true;
        s.onChanged = [this](std::optional<CartCustomerView> c) { changes.push_back(c); };
        s.onUsePrepaidCard = [this](const QString& id) { cards.push_back(id); };
        s.pages.showToastError = [this](const QString& t) { toasts.push_back(t); };
        return s;
    }
};

TEST_F(CustomerBarFixture, ACustomerWithIdZeroIsNoCustomer) {
    SCCustomerBar::Settings s = settings(barCustomer(0));
    s.hideWhenEmpty = true;
    SCCustomerBar hidden(s);
    EXPECT_FALSE(hidden.findChild<QWidget*>(QStringLiteral("customerRow")));
    SCCustomerBar search(settings(barCustomer(0)));
    EXPECT_TRUE(search.findChild<QWidget*>(QStringLiteral("searchField")));
}

TEST_F(CustomerBarFixture, RemovingIsRefusedOnlyWhileTheCustomersOwnCardPays) {
    SCCustomerBar::Settings s = settings(barCustomer());
    s.paymentMethods = {barCardPayment(99)};
    SCCustomerBar other(s);
    other.remove();
    EXPECT_TRUE(toasts.empty());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0]);

    s.paymentMethods = {barCardPayment(7)};
    SCCustomerBar own(s);
    own.remove();
    EXPECT_EQ(toasts, std::vector<QString>{S::current().cannotDeleteCustomerWithTreatmentCard()});
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(CustomerBarFixture, ThePrepaidTagNeedsAScanCardToPay) {
    CartCustomerView userOnly = barCustomer();
    userOnly.customerUsername = QStringLiteral("lan01");
    SCCustomerBar bar(settings(userOnly));
    ASSERT_TRUE(bar.findChild<QPushButton*>(QStringLiteral("prepaidTag")));
    bar.usePrepaidCard();
    EXPECT_EQ(toasts, std::vector<QString>{S::current().customerDoesNotExistPrepaidCard()});
    EXPECT_TRUE(cards.empty());

    CartCustomerView card = barCustomer();
    card.scanCardId = QStringLiteral("C-1");
    SCCustomerBar withCard(settings(card));
    withCard.usePrepaidCard();
    EXPECT_EQ(cards, std::vector<QString>{QStringLiteral("C-1")});
}

TEST_F(CustomerBarFixture, PointsShowOnlyWithLoyaltyAndTheRemoveCallback) {
    CustomerLoyalty loyalty;
    loyalty.totalPoint = 25;
    loyalty.applicablePoint = 12;
    loyalty.applicablePrice = 120000;
    EXPECT_EQ(SCCustomerBar::secondLine(barCustomer(), std::nullopt), QStringLiteral("0901234567"));
    EXPECT_EQ(SCCustomerBar::secondLine(barCustomer(), loyalty),
              QStringLiteral("0901234567 | 25 ") + S::current().point().toLower());

    SCCustomerBar::Settings s = settings(barCustomer());
    s.loyalty = loyalty;
    SCCustomerBar noRemove(s);
    EXPECT_FALSE(noRemove.findChild<QWidget*>(QStringLiteral("pointsRow")));
    s.onRemovePoints = [] {};
    SCCustomerBar withRemove(s);
    EXPECT_TRUE(withRemove.findChild<QWidget*>(QStringLiteral("pointsRow")));
}

}  // namespace
