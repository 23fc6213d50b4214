#include "data/entities/device/lan_target.h"

#include <QStringList>

#include <array>

std::optional<QString> LanTarget::privateAddress(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    std::array<int, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        }
        // A leading zero reads as octal to some resolvers: refused rather than guessed.
        if (part.size() > 1 && part.front() == QLatin1Char('0')) return std::nullopt;
        octets[std::size_t(i)] = part.toInt();
        if (octets[std::size_t(i)] > 255) return std::nullopt;
    }
    const int a = octets[0];
    const int b = octets[1];
    const bool inRange = a == 10 || a == 127 || (a == 172 && b >= 16 && b <= 31) ||
                         (a == 192 && b == 168) || (a == 169 && b == 254);
    if (!inRange) return std::nullopt;
    return trimmed;
}

std::optional<std::uint16_t> LanTarget::validPort(const std::optional<std::int64_t>& port) {
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    return std::uint16_t(*port);
}
