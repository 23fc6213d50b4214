#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <set>

// A successful match: the code counts until `validUntil` (the end of its time step plus the
// tolerance).
struct SmartOtpTotpMatch {
    QDateTime validUntil;

    bool operator==(const SmartOtpTotpMatch&) const = default;
};

// Time-based approval codes: HMAC-SHA-1 over the 30- or 60-second step counter, cut to four
// digits. Both the showing and the checking device compute them from the shop's key and their own
// clock (Clock::instance()), so nothing goes over the network.
class SmartOtpTotp {
public:
    static constexpr int kDigits = 4;
    static constexpr int kDefaultPeriod = 60;
    static constexpr int kToleranceSeconds = 5;

    // Seconds left in the current step, 1 to period (the period itself at a step boundary).
    static int remainingSeconds(int periodSeconds);
    // The code for now, or "" when the key text gives no key bytes.
    static QString generate(int periodSeconds, const QString& keyText);
    // The step of now, then now - 5 s, then now + 5 s; each step is computed once.
    static std::optional<SmartOtpTotpMatch> match(const QString& code, int periodSeconds,
                                                  const QString& keyText);

    // The pieces, public for the reference vectors.
    static std::uint64_t counter(const QDateTime& time, int periodSeconds);
    static QString generateForCounter(std::uint64_t counter, const QByteArray& keyBytes);
    // Base32 when the cleaned text is pure Base32, else the text's UTF-8 bytes; none when empty.
    static std::optional<QByteArray> decodeSecret(const QString& keyText);
    static std::optional<QByteArray> tryDecodeBase32(const QString& text);

private:
    static std::optional<SmartOtpTotpMatch> matchAt(std::set<std::uint64_t>& tried,
                                                    const QDateTime& instant, const QString& code,
                                                    int periodSeconds, const QByteArray& keyBytes);
};
