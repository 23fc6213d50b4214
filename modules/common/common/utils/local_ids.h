#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// Ids and codes the device makes itself for records the server does not know yet.
// CommonFunc is a namespace: its helpers are declared by topic in several headers.
namespace CommonFunc {

// Where randomId takes the shop id from (the signed-in shop; empty when none). Installed by
// the module that keeps the sign-in values.
void setShopIdSource(std::function<QString()> source);

// A local id: the current time in milliseconds, the shop id, then random decimal digits from
// the secure generator up to 30 characters, and never fewer than ten of them (a long shop id
// makes the id longer). These ids key rows that replace on conflict, so they must not collide.
QString randomId();
inline constexpr int kRandomIdMinRandomDigits = 10;

// 8 characters of "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ": the base-36 digits, least
// significant first, of now_ms * 0x9E3779B1 + the sum of the seed's code units + a secure
// random number below 0xFFFFFFFF.
QString generateRandomId(const QString& seed);

QString uuidv4();
QString uuidv7();  // time-ordered

// The prefix and the number left-padded with "0" to at least 5 digits: CH00042, CH123456.
QString codeFormat(std::uint64_t number, const QString& prefix);

}  // namespace CommonFunc
