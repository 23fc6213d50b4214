#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Where the application may connect on the shop's network when the address comes from synced
// data (a printer's address, the cashier's device-link address): only a literal IPv4 address in
// a private, loopback or link-local range, never a host name that a resolver could point
// anywhere, and only a port between 1 and 65535.
namespace LanTarget {

// The address in its canonical dotted form ("192.168.001.5" is refused, not rewritten), or none.
std::optional<QString> privateAddress(const std::optional<QString>& text);
std::optional<std::uint16_t> validPort(const std::optional<std::int64_t>& port);

}  // namespace LanTarget
