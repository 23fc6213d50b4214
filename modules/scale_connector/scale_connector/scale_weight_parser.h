#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Reads one line of a scale into a weight, in the unit the scale sends. Accepted, after every
// space is removed: an optional label ending in ":" ("W:12.5kg"), optional status fields before
// the last comma ("ST,GS,+0001.250kg"), then a sign, a decimal number and an optional unit kg, g or
// lb in any case. Anything else (stray signs, several points, letters in the number, an unknown
// unit) is refused rather than cleaned up: a line garbled on the wire must not become a
// plausible but wrong weight on a priced item.
std::optional<double> parseScaleWeight(const QString& line);

// Splits the bytes of a serial port into lines ended by CR LF. Each byte becomes the character of
// the same code (0-255). Bytes waiting for their terminator are capped, so a port that never sends
// CR LF cannot grow the buffer without bound.
class ScaleLineSplitter {
public:
    static constexpr qsizetype kMaxPending = 1024;

    // The complete lines that the chunk finishes, terminators removed.
    QStringList feed(const QByteArray& chunk);
    qsizetype pending() const { return pending_.size(); }

private:
    QByteArray pending_;
};
