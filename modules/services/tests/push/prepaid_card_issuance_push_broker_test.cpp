#include <gtest/gtest.h>

#include "common/clock.h"
#include "services/push/prepaid_card_issuance_push_broker.h"

namespace {

PrepaidCardIssuanceDto brokerIssuance(const QString& orderId, QStringList scanIds) {
    PrepaidCardIssuanceDto dto;
    dto.orderId = orderId;
    dto.status = PrepaidCardIssuanceStatus::completed;
    int id = 1;
    for (const QString& scan : scanIds) {
        PrepaidCard card;
        card.id = id++;
        card.scanCardId = scan;
        dto.newCards.push_back(card);
    }
    return dto;
}

class PrepaidCardIssuanceBrokerTest : public ::testing::Test {
protected:
    ManualClock clock_;
    ScopedClockOverride override_{clock_};
    PrepaidCardIssuancePushBroker broker_;
    struct Count {
        int n = 0;
        int count() const { return n; }
    } events_;
    QMetaObject::Connection counting_ = QObject::connect(
        &broker_, &PrepaidCardIssuancePushBroker::published, [this](const PrepaidCardIssuanceDto&) { ++events_.n; });
};

TEST_F(PrepaidCardIssuanceBrokerTest, PushAndChannelReportingTheSameCardsGiveOneEvent) {
    broker_.publish(brokerIssuance("O1", {"A", "B"}));  // the push
    clock_.advance(std::chrono::milliseconds(400));
    broker_.publish(brokerIssuance("O1", {"B", "A"}));  // the channel, cards in another order
    EXPECT_EQ(events_.count(), 1);
    // Other cards for the same order are news.
    broker_.publish(brokerIssuance("O1", {"C"}));
    EXPECT_EQ(events_.count(), 2);
    // Incomplete reports never go out.
    PrepaidCardIssuanceDto pending = brokerIssuance("O2", {"X"});
    pending.status = PrepaidCardIssuanceStatus::unknown;
    broker_.publish(pending);
    broker_.publish(brokerIssuance("O3", {}));
    EXPECT_EQ(events_.count(), 2);
}

TEST_F(PrepaidCardIssuanceBrokerTest, ALateDialogTakesTheReportWithinSixtySecondsOnly) {
    broker_.publish(brokerIssuance("O1", {"A"}));
    clock_.advance(std::chrono::seconds(59));
    auto taken = broker_.take("O1");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->newCards.size(), 1);
    EXPECT_FALSE(broker_.take("O1").has_value());

    broker_.publish(brokerIssuance("O2", {"A"}));
    clock_.advance(std::chrono::seconds(61));
    EXPECT_FALSE(broker_.take("O2").has_value());
}

TEST_F(PrepaidCardIssuanceBrokerTest, AConsumedOrAbandonedOrderDropsRepeatsForTenMinutes) {
    const auto issuance = brokerIssuance("O1", {"A"});
    broker_.publish(issuance);
    broker_.markConsumed(issuance);
    clock_.advance(std::chrono::seconds(599));
    broker_.publish(issuance);
    EXPECT_EQ(events_.count(), 1);
    EXPECT_FALSE(broker_.take("O1").has_value());
    clock_.advance(std::chrono::seconds(2));
    broker_.publish(issuance);
    EXPECT_EQ(events_.count(), 2);

    broker_.suppress("O2");
    broker_.publish(brokerIssuance("O2", {"B"}));
    EXPECT_EQ(events_.count(), 2);
    // A second finalize restarts the ten minutes; the first one's timer must not end it early.
    clock_.advance(std::chrono::seconds(300));
    broker_.suppress("O2");
    clock_.advance(std::chrono::seconds(301));
    broker_.publish(brokerIssuance("O2", {"B"}));
    EXPECT_EQ(events_.count(), 2);

    broker_.suppress(QString());  // nothing to close
    broker_.publish(brokerIssuance("", {"Z"}));
    EXPECT_EQ(events_.count(), 2);
}

}  // namespace
