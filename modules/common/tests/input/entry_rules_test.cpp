#include <gtest/gtest.h>

#include "common/input/amount_percent.h"
#include "common/input/counter_steps.h"
#include "common/input/date_field_rules.h"
#include "common/input/otp_code.h"
#include "common/models/num_config.h"

TEST(CounterStepsTest, StepsLandExactly) {
    EXPECT_EQ(CounterSteps::increment(0.2, 0.1), 0.3);
    EXPECT_NE(0.2 + 0.1, 0.3);  // what the plain sum would have proposed
    EXPECT_EQ(CounterSteps::decrement(0.3, 0.1), 0.2);
    EXPECT_EQ(CounterSteps::increment(std::nullopt, 1), 1);
    EXPECT_EQ(CounterSteps::decrement(std::nullopt, 1), -1);
    EXPECT_EQ(CounterSteps::normalizeStepValue(1.23456789012345), 1.2345678901);
    double v = 0;
    for (int i = 0; i < 10; ++i) v = CounterSteps::increment(v, 0.1);
    EXPECT_EQ(v, 1.0);
}

TEST(CounterStepsTest, AllowedTargets) {
    struct Case {
        double target, min;
        std::optional<double> max;
        bool enable, allowed;
    };
    for (const Case& c : std::vector<Case>{{-1, 0, std::nullopt, true, false},
                                           {0, 0, std::nullopt, true, true},
                                           {1e9, 0, std::nullopt, true, true},
                                           {501, 0, 500, true, false},
                                           {500, 0, 500, true, true},
                                           {1, 0, 5, false, false}}) {
        EXPECT_EQ(CounterSteps::isAllowed(c.target, c.min, c.max, c.enable), c.allowed)
            << c.target << " in [" << c.min << ", " << c.max.value_or(-1) << "]";
    }
}

TEST(AmountPercentTest, ConversionsKeepTheWorthAndAZeroBaseGivesZero) {
    NumConfig::setCurrent(NumConfig());
    EXPECT_EQ(AmountPercent::convert(20000, true, 200000), 10);
    EXPECT_EQ(AmountPercent::convert(10, false, 200000), 20000);
    EXPECT_EQ(AmountPercent::convert(20000, true, 0), 0);
    EXPECT_EQ(AmountPercent::convert(10, false, 0), 0);
    EXPECT_EQ(AmountPercent::convert(1, true, 3), 33.33);  // rounded like money

    EXPECT_TRUE(AmountPercent::withinPercentLimit(QStringLiteral("100"), true));
    EXPECT_FALSE(AmountPercent::withinPercentLimit(QStringLiteral("150"), true));
    EXPECT_TRUE(AmountPercent::withinPercentLimit(QStringLiteral("150"), false));
    EXPECT_TRUE(AmountPercent::withinPercentLimit(QStringLiteral("abc"), true));  // reads as 0
    EXPECT_EQ(AmountPercent::readAmount(QString()), 0);
}

TEST(OtpCodeTest, PasteAndCountdown) {
    QString code;
    EXPECT_EQ(OtpCode::checkPaste(QStringLiteral(" 1 2\t3 4 5 6 \n"), &code),
              OtpCode::PasteCheck::accepted);
    EXPECT_EQ(code, QStringLiteral("123456"));
    EXPECT_EQ(OtpCode::checkPaste(QStringLiteral("1234567"), &code), OtpCode::PasteCheck::tooLong);
    EXPECT_EQ(OtpCode::checkPaste(std::nullopt, &code), OtpCode::PasteCheck::nothing);
    EXPECT_EQ(OtpCode::checkPaste(QString(), &code), OtpCode::PasteCheck::nothing);

    const QString send = QStringLiteral("Gửi");
    const qint64 end = 120'000;
    EXPECT_EQ(OtpCode::sendLabel(send, OtpCode::remaining(end, 1000)),
              QStringLiteral("Gửi (01:59)"));
    EXPECT_EQ(OtpCode::sendLabel(send, OtpCode::remaining(end, 119'500)),
              QStringLiteral("Gửi (00:00)"));
    EXPECT_EQ(OtpCode::sendLabel(send, OtpCode::remaining(end, end)), send);
}

TEST(DateFieldRulesTest, PickerStartsInsideItsRange) {
    const QDate today(2024, 5, 3);
    const auto range = DateFieldRules::pickerRange(QDate(2024, 5, 1), std::nullopt, today);
    EXPECT_EQ(range.last, QDate(2100, 12, 31));
    const auto monday = [](const QDate& d) { return d.dayOfWeek() == 1; };
    EXPECT_EQ(DateFieldRules::initialPickerDate(std::nullopt, range, monday), QDate(2024, 5, 6));
    EXPECT_EQ(
        DateFieldRules::initialPickerDate(std::nullopt, range, [](const QDate&) { return false; }),
        QDate(2024, 5, 1));
    // A value outside the range opens the picker at the nearest end.
    EXPECT_EQ(DateFieldRules::initialPickerDate(QDateTime(QDate(2023, 1, 1), QTime(8, 0)), range,
                                                nullptr),
              QDate(2024, 5, 1));
    const auto narrow = DateFieldRules::pickerRange(QDate(2024, 5, 1), QDate(2024, 5, 31), today);
    EXPECT_EQ(
        DateFieldRules::initialPickerDate(QDateTime(QDate(2024, 7, 1), QTime()), narrow, nullptr),
        QDate(2024, 5, 31));
    const auto upsideDown =
        DateFieldRules::pickerRange(QDate(2024, 5, 1), QDate(2024, 4, 1), today);
    EXPECT_EQ(upsideDown.last, upsideDown.first);
    EXPECT_EQ(DateFieldRules::defaultLastDate(QDate(2101, 1, 1)), QDate(2200, 12, 31));
}

TEST(DateFieldRulesTest, PickedValuesJoinTheFieldsValue) {
    const QDateTime value(QDate(2024, 5, 3), QTime(14, 30, 12));
    EXPECT_EQ(DateFieldRules::formatDate(value), QStringLiteral("03/05/2024"));
    EXPECT_EQ(DateFieldRules::formatTime(value), QStringLiteral("14:30"));
    EXPECT_EQ(DateFieldRules::joinPickedDay(QDate(2024, 5, 10), value),
              QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
    EXPECT_EQ(DateFieldRules::joinPickedDay(QDate(2024, 5, 10), std::nullopt),
              QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    EXPECT_EQ(DateFieldRules::joinPickedTime(9, 5, std::nullopt, QDate(2024, 6, 1)),
              QDateTime(QDate(2024, 6, 1), QTime(9, 5)));
    EXPECT_EQ(DateFieldRules::joinPickedTime(9, 5, value, QDate(2024, 6, 1)),
              QDateTime(QDate(2024, 5, 3), QTime(9, 5)));
}
