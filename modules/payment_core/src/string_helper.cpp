#include "payment_core/string_helper.h"

#include <array>

namespace {

constexpr std::array<std::uint16_t, 256> stringHelperCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
        }
        table[i] = crc;
    }
    return table;
}

constexpr auto kStringHelperCrcTable = stringHelperCrcTable();

}  // namespace

namespace StringHelper {

QString genFieldData(const QString& id, const QString& value) {
    if (id.size() != 2 || value.isEmpty()) return {};
    return id + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

std::uint16_t crc16ccitt(const QString& text) {
    std::uint32_t crc = 0xFFFF;
    for (const QChar c : text) {
        const std::uint32_t index = ((crc >> 8) ^ c.unicode()) & 0xFF;
        crc = (kStringHelperCrcTable[index] ^ (crc << 8)) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc);
}

QString genCRCCode(const QString& text) {
    const QString hex = QString::number(crc16ccitt(text), 16).toUpper();
    return StringX::slice(QStringLiteral("0000") + hex, -4);
}

}  // namespace StringHelper

namespace StringX {

QString slice(const QString& text, qsizetype start) {
    if (start < 0) start = std::max<qsizetype>(0, text.size() + start);
    return start >= text.size() ? QString() : text.mid(start);
}

}  // namespace StringX
