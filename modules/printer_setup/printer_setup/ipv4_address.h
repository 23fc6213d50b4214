#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

// One IPv4 address of the shop's network, held as its 32-bit value. Every address that the
// printer setup types, pastes, discovers or sends goes through parse(), the one reading of the
// dotted text: a part with a leading zero ("192.168.001.010") is refused because socket layers
// read it as octal and would connect somewhere else than the user typed.
class Ipv4Address {
public:
    constexpr Ipv4Address() = default;
    constexpr explicit Ipv4Address(std::uint32_t value) : value_(value) {}

    // Exactly four dot-separated decimal parts 0..255, "0" or without leading zero, no blanks.
    static std::optional<Ipv4Address> parse(const QString& text);
    // Four bytes from offset, highest first; none when the data is too short.
    static std::optional<Ipv4Address> fromBytes(const QByteArray& data, qsizetype offset);

    constexpr std::uint32_t value() const { return value_; }
    constexpr int octet(int i) const { return int((value_ >> (24 - 8 * i)) & 0xFF); }
    QByteArray toBytes() const;
    QString toString() const;

    bool isLoopback() const { return octet(0) == 127; }
    bool isLinkLocal() const { return octet(0) == 169 && octet(1) == 254; }
    // 10/8, 172.16/12, 192.168/16.
    bool isPrivate() const;
    // Where a printer of the shop may be reached: private or link-local, and loopback (the test
    // printers). Never a public host, whatever synced options or a datagram say.
    bool isLanDestination() const { return isPrivate() || isLinkLocal() || isLoopback(); }
    // 0/8, 127/8, multicast 224/4 and the reserved 240/4 with the limited broadcast.
    bool isReserved() const;

    friend constexpr auto operator<=>(const Ipv4Address&, const Ipv4Address&) = default;

private:
    std::uint32_t value_ = 0;
};

// A subnet mask: contiguous ones from the top, /1 to /31.
class Ipv4Mask {
public:
    static std::optional<Ipv4Mask> parse(const QString& text);
    static std::optional<Ipv4Mask> fromPrefix(int length);
    std::uint32_t value() const { return value_; }
    int prefixLength() const;
    QString toString() const { return Ipv4Address(value_).toString(); }

    Ipv4Address network(Ipv4Address a) const { return Ipv4Address(a.value() & value_); }
    Ipv4Address broadcast(Ipv4Address a) const { return Ipv4Address(a.value() | ~value_); }
    // The host range network+1 .. broadcast-1; none for a /31.
    std::optional<std::pair<Ipv4Address, Ipv4Address>> hosts(Ipv4Address a) const;

private:
    explicit Ipv4Mask(std::uint32_t value) : value_(value) {}
    std::uint32_t value_ = 0;
};
