#pragma once

#include <QString>

#include <cstdint>

// The pieces of an EMVCo merchant-presented QR payload.
namespace StringHelper {

// id, the value's length in two or more decimal digits, the value; empty when the id is not two
// characters or the value is empty, so an empty value drops its whole field.
QString genFieldData(const QString& id, const QString& value);

// CRC-16/CCITT-FALSE (0x1021, start 0xFFFF, no reflection, no final XOR) over the low byte of
// each UTF-16 code unit.
std::uint16_t crc16ccitt(const QString& text);

// The CRC as four upper-case hexadecimal digits, leading zeros kept.
QString genCRCCode(const QString& text);

}  // namespace StringHelper

namespace StringX {
// The text from `start` to its end; a negative start counts from the end.
QString slice(const QString& text, qsizetype start);
}  // namespace StringX
