#include "smart_otp/smart_otp_totp.h"

#include <gtest/gtest.h>

#include "common/clock.h"

namespace {

QDateTime totpAt(qint64 epochSeconds) { return QDateTime::fromSecsSinceEpoch(epochSeconds); }

const QString kRfcKey = QStringLiteral("12345678901234567890");

// The reference values of the HOTP and TOTP documents (RFC 4226 appendix D, RFC 6238 appendix B,
// SHA-1 rows) cut to their last four digits, which is what four-digit truncation gives.
TEST(SmartOtpTotpTest, MatchesTheReferenceVectors) {
    const char* hotp[] = {"5224", "7082", "9152", "9429", "8314",
                          "4676", "7922", "2583", "9871", "0489"};
    for (std::uint64_t counter = 0; counter < 10; ++counter) {
        EXPECT_EQ(SmartOtpTotp::generateForCounter(counter, kRfcKey.toUtf8()), hotp[counter])
            << counter;
    }
    const struct {
        qint64 time;
        const char* code;
    } totp[] = {{59, "7082"},         {1111111109, "1804"}, {1111111111, "0471"},
                {1234567890, "5924"}, {2000000000, "9037"}, {20000000000, "3130"}};
    for (const auto& v : totp) {
        SCOPED_TRACE(v.time);
        ManualClock clock(totpAt(v.time));
        ScopedClockOverride scoped(clock);
        EXPECT_EQ(SmartOtpTotp::generate(30, kRfcKey), v.code);
        EXPECT_TRUE(SmartOtpTotp::match(QString::fromLatin1(v.code), 30, kRfcKey));
    }
}

TEST(SmartOtpTotpTest, KeyTextIsBase32WhenItCanBeElseItsUtf8Bytes) {
    const QByteArray rfcBytes = kRfcKey.toUtf8();
    const struct {
        const char* text;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ", rfcBytes},
        // Spaces, "=" and "-" go and case does not count before the Base32 attempt.
        {"gezd-gnbv gy3t=qojq GEZDGNBVGY3TQOJQ", rfcBytes},
        // "0", "1", "8" and "9" are no Base32: the text is the key as it is.
        {"12345678901234567890", rfcBytes},
        {"ZFNBOTPab1", QByteArray("ZFNBOTPab1")},
        {" - = ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SmartOtpTotp::decodeSecret(QString::fromUtf8(c.text)), c.bytes);
    }
    EXPECT_EQ(SmartOtpTotp::generate(60, QString()), QString());
}

// A code counts from 5 s before its step to 5 s after it, never a whole step more.
TEST(SmartOtpTotpTest, CodesCountWithinTheirStepAndFiveSecondsEitherSide) {
    const qint64 k = 29'000'000;  // a step of 60 s: it starts at k * 60
    const QByteArray key = kRfcKey.toUtf8();
    const QString codeK = SmartOtpTotp::generateForCounter(k, key);
    const QString codeNext = SmartOtpTotp::generateForCounter(k + 1, key);
    ASSERT_NE(codeK, codeNext);
    const struct {
        qint64 offset;  // seconds from the start of step k + 1
        bool acceptsK;
        bool acceptsNext;
    } cases[] = {
        {-60, true, false}, {-6, true, false}, {-5, true, true},  {-1, true, true},
        {0, true, true},    {4, true, true},   {5, false, true},  {59, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        ManualClock clock(totpAt((k + 1) * 60 + c.offset));
        ScopedClockOverride scoped(clock);
        EXPECT_EQ(SmartOtpTotp::match(codeK, 60, kRfcKey).has_value(), c.acceptsK);
        EXPECT_EQ(SmartOtpTotp::match(codeNext, 60, kRfcKey).has_value(), c.acceptsNext);
    }
    ManualClock clock(totpAt(k * 60 + 17));
    ScopedClockOverride scoped(clock);
    const auto hit = SmartOtpTotp::match(codeK, 60, kRfcKey);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->validUntil.toSecsSinceEpoch(), (k + 1) * 60 + 5);
    // Three or five digits, or no key, never match.
    EXPECT_FALSE(SmartOtpTotp::match(codeK.left(3), 60, kRfcKey));
    EXPECT_FALSE(SmartOtpTotp::match(codeK + QStringLiteral("0"), 60, kRfcKey));
    EXPECT_FALSE(SmartOtpTotp::match(codeK, 60, QString()));
}

TEST(SmartOtpTotpTest, CountdownRunsFromThePeriodDownToOne) {
    const struct {
        qint64 time;
        int period;
        int left;
    } cases[] = {{6000, 60, 60}, {6001, 60, 59}, {6059, 60, 1},
                 {6000, 30, 30}, {6029, 30, 1},  {6001, 0, 59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        ManualClock clock(totpAt(c.time));
        ScopedClockOverride scoped(clock);
        EXPECT_EQ(SmartOtpTotp::remainingSeconds(c.period), c.left);
    }
}

}  // namespace
