#include "printer_setup/ipv4_address.h"

#include <QStringList>

#include <bit>

std::optional<Ipv4Address> Ipv4Address::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    std::uint32_t value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        }
        if (part.size() > 1 && part.front() == QLatin1Char('0')) return std::nullopt;
        const int octet = part.toInt();
        if (octet > 255) return std::nullopt;
        value = (value << 8) | std::uint32_t(octet);
    }
    return Ipv4Address(value);
}

std::optional<Ipv4Address> Ipv4Address::fromBytes(const QByteArray& data, qsizetype offset) {
    if (offset < 0 || data.size() < offset + 4) return std::nullopt;
    std::uint32_t value = 0;
    for (qsizetype i = 0; i < 4; ++i) value = (value << 8) | quint8(data[offset + i]);
    return Ipv4Address(value);
}

QByteArray Ipv4Address::toBytes() const {
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = char(octet(i));
    return out;
}

QString Ipv4Address::toString() const {
    return QStringLiteral("%1.%2.%3.%4").arg(octet(0)).arg(octet(1)).arg(octet(2)).arg(octet(3));
}

bool Ipv4Address::isPrivate() const {
    const int a = octet(0);
    const int b = octet(1);
    return a == 10 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
}

bool Ipv4Address::isReserved() const {
    const int a = octet(0);
    return a == 0 || a == 127 || a >= 224;
}

std::optional<Ipv4Mask> Ipv4Mask::parse(const QString& text) {
    const auto address = Ipv4Address::parse(text);
    if (!address) return std::nullopt;
    const std::uint32_t v = address->value();
    if (v == 0 || v == 0xFFFFFFFFu) return std::nullopt;
    // Contiguous from the top: the inverted mask plus one is a power of two.
    const std::uint32_t inverted = ~v;
    if ((inverted & (inverted + 1)) != 0) return std::nullopt;
    return Ipv4Mask(v);
}

std::optional<Ipv4Mask> Ipv4Mask::fromPrefix(int length) {
    if (length < 1 || length > 31) return std::nullopt;
    return Ipv4Mask(~std::uint32_t(0) << (32 - length));
}

int Ipv4Mask::prefixLength() const {
    return std::popcount(value_);
}

std::optional<std::pair<Ipv4Address, Ipv4Address>> Ipv4Mask::hosts(Ipv4Address a) const {
    const std::uint32_t first = network(a).value() + 1;
    const std::uint32_t last = broadcast(a).value() - 1;
    if (first > last) return std::nullopt;
    return std::pair{Ipv4Address(first), Ipv4Address(last)};
}
