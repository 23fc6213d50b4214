#include "common/input/otp_code.h"

QString OtpCode::stripWhitespace(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace()) out.append(c);
    }
    return out;
}

OtpCode::PasteCheck OtpCode::checkPaste(const std::optional<QString>& clipboard, QString* code) {
    if (!clipboard || clipboard->isEmpty()) return PasteCheck::nothing;
    const QString stripped = stripWhitespace(*clipboard);
    if (stripped.size() > kLength) return PasteCheck::tooLong;
    if (code) *code = stripped;
    return PasteCheck::accepted;
}

std::optional<OtpCode::Remaining> OtpCode::remaining(qint64 endMs, qint64 nowMs) {
    if (nowMs >= endMs) return std::nullopt;
    const qint64 seconds = (endMs - nowMs) / 1000;
    return Remaining{int(seconds / 60), int(seconds % 60)};
}

QString OtpCode::sendLabel(const QString& send, const std::optional<Remaining>& left) {
    if (!left) return send;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return send + QStringLiteral(" (") + two(left->minutes) + QLatin1Char(':') +
           two(left->seconds) + QLatin1Char(')');
}
