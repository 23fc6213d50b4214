#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// Ids of payment attempts. A gateway takes an attempt id once: two attempts that share one (two
// tills, or two tries within the same clock tick) make the second fail or, worse, let one
// attempt's confirmation pass for the other's.
namespace GatewayAttemptIds {

// Milliseconds since the epoch, never repeating within the process (a tick already used takes
// the next one), followed by four random digits for other tills: 17 digits.
QString clockId(const QDateTime& now);
// `prefix` + "_" + the 24-hour local time in `format` + a four-digit sequence of the process, so
// a format that stops at the minute or the second still gives every attempt its own id (up to
// 10,000 stamped ids per tick of the format in one process; the prefix tells tills apart).
QString stampedId(const QString& prefix, const QDateTime& now, const QString& format);

}  // namespace GatewayAttemptIds
