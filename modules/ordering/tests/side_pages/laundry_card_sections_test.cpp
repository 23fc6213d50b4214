#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "ordering/widgets/laundry/laundry_card_sections.h"
#include "resources/app_locale.h"
#include "resources/s.h"

namespace {

class LaundryCardSectionsTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

}  // namespace

TEST_F(LaundryCardSectionsTest, OnlyAPlainPhoneNumberIsDialled) {
    struct Case {
        const char* stored;
        std::optional<QString> dialled;
    };
    const Case cases[] = {
        {"0901 234 567", QStringLiteral("0901234567")},
        {"+84 (90) 123-4567", QStringLiteral("+84901234567")},
        {"*#06#", std::nullopt},
        {"**21*0901234567#", std::nullopt},
        {"0901;ext=1", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(LaundryCardSections::dialableNumber(QString::fromUtf8(c.stored)), c.dialled);
    }
}

TEST_F(LaundryCardSectionsTest, TheCallButtonShowsOnlyForANumberAndDialsItClean) {
    std::vector<QString> dialled;
    const auto dial = [&dialled](const QString& n) { dialled.push_back(n); };
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone);
        std::unique_ptr<QWidget> none(LaundryCardSections::customerInfoSection(
            QStringLiteral("Chị Lan"), std::nullopt, phone, dial));
        EXPECT_EQ(none->findChild<QPushButton*>(QStringLiteral("makePhoneCall")), nullptr);
        std::unique_ptr<QWidget> codes(LaundryCardSections::customerInfoSection(
            QStringLiteral("Chị Lan"), QStringLiteral("*#06#"), phone, dial));
        EXPECT_EQ(codes->findChild<QPushButton*>(QStringLiteral("makePhoneCall")), nullptr);
        std::unique_ptr<QWidget> with(LaundryCardSections::customerInfoSection(
            QStringLiteral("Chị Lan"), QStringLiteral("0901 234 567"), phone, dial));
        auto* call = with->findChild<QPushButton*>(QStringLiteral("makePhoneCall"));
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->text(), QStringLiteral("Gọi điện"));
        call->click();
    }
    EXPECT_EQ(dialled, (std::vector<QString>{QStringLiteral("0901234567"), QStringLiteral("0901234567")}));
}

TEST_F(LaundryCardSectionsTest, OverpaidCardsShowNothingLeftAndPhonesShowNoPickupInTheTimes) {
    Order order(QStringLiteral("L1"), 77);
    order.grandTotal = 100000;
    std::unique_ptr<QWidget> amounts(LaundryCardSections::amountOverview(order, -20000));
    const QString remaining = amounts->findChild<QLabel*>(QStringLiteral("remaining"))->text();
    EXPECT_FALSE(remaining.contains(QLatin1Char('-')));
    EXPECT_TRUE(remaining.startsWith(QLatin1Char('0')));

    std::unique_ptr<QWidget> phone(
        LaundryCardSections::timeOverview(QStringLiteral("09:30 01/05"), QStringLiteral("17:00, 02/05/2024"), true));
    EXPECT_EQ(phone->findChild<QWidget*>(QStringLiteral("pickupDateRow")), nullptr);
    std::unique_ptr<QWidget> tablet(
        LaundryCardSections::timeOverview(QStringLiteral("09:30 01/05"), QStringLiteral("17:00, 02/05/2024"), false));
    auto* pickup = tablet->findChild<QLabel*>(QStringLiteral("pickupDate"));
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->text(), QStringLiteral("Ngày hẹn trả: 17:00, 02/05/2024"));
}
