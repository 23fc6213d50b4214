#include "smart_otp/smart_otp_totp.h"

#include <openssl/evp.h>
#include <openssl/params.h>

#include <array>
#include <stdexcept>

#include "common/clock.h"

namespace {

int smartOtpPeriodOrDefault(int periodSeconds) {
    return periodSeconds < 1 ? SmartOtpTotp::kDefaultPeriod : periodSeconds;
}

std::int64_t smartOtpEpochSeconds(const QDateTime& time) {
    const qint64 ms = time.toMSecsSinceEpoch();
    // Rounds down also before the epoch, so a step never straddles zero.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

QByteArray smartOtpHmacSha1(const QByteArray& key, const QByteArray& message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int length = 0;
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!mac) throw std::runtime_error("HMAC is not available");
    EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(mac);
    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0),
                                 OSSL_PARAM_construct_end()};
    std::size_t written = 0;
    const bool ok =
        ctx &&
        EVP_MAC_init(ctx, reinterpret_cast<const unsigned char*>(key.constData()),
                     std::size_t(key.size()), params) == 1 &&
        EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(message.constData()),
                       std::size_t(message.size())) == 1 &&
        EVP_MAC_final(ctx, out.data(), &written, out.size()) == 1;
    EVP_MAC_CTX_free(ctx);
    EVP_MAC_free(mac);
    if (!ok) throw std::runtime_error("HMAC-SHA-1 failed");
    length = static_cast<unsigned int>(written);
    return QByteArray(reinterpret_cast<const char*>(out.data()), int(length));
}

}  // namespace

int SmartOtpTotp::remainingSeconds(int periodSeconds) {
    const int period = smartOtpPeriodOrDefault(periodSeconds);
    const std::int64_t s = smartOtpEpochSeconds(Clock::instance().now());
    std::int64_t r = s % period;
    if (r < 0) r += period;
    return int(period - r);
}

std::uint64_t SmartOtpTotp::counter(const QDateTime& time, int periodSeconds) {
    const int period = smartOtpPeriodOrDefault(periodSeconds);
    const std::int64_t s = smartOtpEpochSeconds(time);
    std::int64_t step = s / period;
    if (s < 0 && s % period != 0) --step;
    return static_cast<std::uint64_t>(step);
}

QString SmartOtpTotp::generateForCounter(std::uint64_t counter, const QByteArray& keyBytes) {
    QByteArray message(8, '\0');
    for (int i = 7; i >= 0; --i) {
        message[i] = char(counter & 0xFF);
        counter >>= 8;
    }
    const QByteArray h = smartOtpHmacSha1(keyBytes, message);
    const int offset = static_cast<unsigned char>(h[h.size() - 1]) & 0x0F;
    const auto byte = [&](int i) { return std::uint32_t(static_cast<unsigned char>(h[offset + i])); };
    const std::uint32_t n = ((byte(0) & 0x7F) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    return QStringLiteral("%1").arg(n % 10000, kDigits, 10, QLatin1Char('0'));
}

std::optional<QByteArray> SmartOtpTotp::tryDecodeBase32(const QString& text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        const char* at = c.unicode() < 128 && c.unicode() != 0
                             ? std::char_traits<char>::find(kAlphabet, 32, char(c.unicode()))
                             : nullptr;
        if (!at) return std::nullopt;
        buffer = ((buffer << 5) | std::uint32_t(at - kAlphabet)) & 0xFFFF;
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out.append(char((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::optional<QByteArray> SmartOtpTotp::decodeSecret(const QString& keyText) {
    QString t;
    t.reserve(keyText.size());
    for (const QChar c : keyText) {
        if (c.isSpace() || c == QLatin1Char('=') || c == QLatin1Char('-')) continue;
        t.append(c);
    }
    t = t.toUpper();
    if (t.isEmpty()) return std::nullopt;
    if (auto decoded = tryDecodeBase32(t); decoded && !decoded->isEmpty()) return decoded;
    return keyText.toUtf8();
}

QString SmartOtpTotp::generate(int periodSeconds, const QString& keyText) {
    const std::optional<QByteArray> key = decodeSecret(keyText);
    if (!key) return {};
    return generateForCounter(counter(Clock::instance().now(), periodSeconds), *key);
}

std::optional<SmartOtpTotpMatch> SmartOtpTotp::matchAt(std::set<std::uint64_t>& tried,
                                                       const QDateTime& instant,
                                                       const QString& code, int periodSeconds,
                                                       const QByteArray& keyBytes) {
    const std::uint64_t c = counter(instant, periodSeconds);
    if (!tried.insert(c).second) return std::nullopt;
    if (generateForCounter(c, keyBytes) != code) return std::nullopt;
    const qint64 endMs = qint64(c + 1) * periodSeconds * 1000;
    return SmartOtpTotpMatch{
        QDateTime::fromMSecsSinceEpoch(endMs + kToleranceSeconds * 1000).toLocalTime()};
}

std::optional<SmartOtpTotpMatch> SmartOtpTotp::match(const QString& code, int periodSeconds,
                                                     const QString& keyText) {
    if (code.size() != kDigits || keyText.isEmpty()) return std::nullopt;
    const QDateTime now = Clock::instance().now();
    const int period = smartOtpPeriodOrDefault(periodSeconds);
    const std::optional<QByteArray> key = decodeSecret(keyText);
    if (!key) return std::nullopt;
    std::set<std::uint64_t> tried;
    for (const int offset : {0, -kToleranceSeconds, kToleranceSeconds}) {
        if (auto hit = matchAt(tried, now.addSecs(offset), code, period, *key)) return hit;
    }
    return std::nullopt;
}
