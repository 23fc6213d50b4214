#pragma once

#include <QString>
#include <cstdint>

// Local ids of lines and payment lines made on this device. They key rows that replace on
// conflict, so every id carries at least 12 digits from the system's secure random source.
namespace OrderLocalIds {

// The current time in milliseconds, the shop id, then random decimal digits up to 30 characters
// (more when time and shop id leave room for fewer than 12).
QString randomId(std::int64_t shopId);

}  // namespace OrderLocalIds
