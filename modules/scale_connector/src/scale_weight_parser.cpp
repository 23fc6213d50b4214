#include "scale_connector/scale_weight_parser.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// A sign, a decimal number with at most one point and at least one digit, an optional unit.
const QRegularExpression& scaleWeightPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?)(\d+(?:\.\d*)?|\.\d+)(kg|g|lb)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Longer lines come from no scale we know of; refusing them keeps the parser's work bounded.
constexpr qsizetype kScaleMaxLine = 64;

}  // namespace

std::optional<double> parseScaleWeight(const QString& line) {
    if (line.size() > kScaleMaxLine) return std::nullopt;
    QString text = line;
    text.remove(QLatin1Char(' '));
    text = text.trimmed();
    const QStringList labelled = text.split(QLatin1Char(':'));
    if (labelled.size() > 2) return std::nullopt;
    if (labelled.size() == 2) text = labelled[1].trimmed();
    // Status fields ("ST", "GS", "US") come before the reading, separated by commas.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) text = text.mid(comma + 1);
    const QRegularExpressionMatch match = scaleWeightPattern().match(text);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const double magnitude = match.captured(2).toDouble(&ok);
    if (!ok || !std::isfinite(magnitude)) return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
}

QStringList ScaleLineSplitter::feed(const QByteArray& chunk) {
    if (pending_.size() > kMaxPending) pending_ = pending_.right(kMaxPending);
    pending_.append(chunk);
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = pending_.indexOf("\r\n", start);
        if (end < 0) break;
        lines.append(QString::fromLatin1(pending_.mid(start, end - start)));
        start = end + 2;
    }
    pending_.remove(0, start);
    return lines;
}
