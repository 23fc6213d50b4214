#include "common/composite/scanned_text.h"

#include <algorithm>

QString ScannedText::sanitize(const QString& raw) {
    QString out;
    out.reserve(std::min<qsizetype>(raw.size(), kMaxChars + 1));
    for (const QChar c : raw) {
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            out += u' ';
        } else if (c.category() != QChar::Other_Control) {
            out += c;
        }
        // Stop early: a 7 KB payload need not be copied to keep its first characters.
        if (out.size() > kMaxChars + 64) break;
    }
    out = out.trimmed();
    if (out.size() > kMaxChars) {
        qsizetype n = kMaxChars;
        if (out.at(n - 1).isHighSurrogate()) --n;
        out.truncate(n);
    }
    return out;
}
