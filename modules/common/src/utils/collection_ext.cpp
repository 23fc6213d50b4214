#include "common/utils/collection_ext.h"

namespace {

bool collectionIsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The next run of digits or of non-digits starting at `pos`.
QStringView collectionNextRun(QStringView text, qsizetype& pos) {
    const qsizetype start = pos;
    const bool digits = collectionIsDigit(text[pos]);
    while (pos < text.size() && collectionIsDigit(text[pos]) == digits) ++pos;
    return text.mid(start, pos - start);
}

// Digit runs by value, whatever their length: without leading zeros, the shorter is smaller,
// and equal lengths compare digit by digit. Reading them as 64-bit numbers would fall back to
// text order past 19 digits and break transitivity ("6" < "10" < "1e20 digits" < "6").
int collectionCompareDigitRuns(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == QLatin1Char('0')) a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0')) b = b.mid(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

QString capitalizedByWord(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isSpace()) continue;
        if (i == 0 || out[i - 1].isSpace()) out[i] = out[i].toUpper();
    }
    return out;
}

QList<QString> nonNullOrEmpties(const QList<std::optional<QString>>& texts) {
    QList<QString> out;
    for (const auto& t : texts) {
        if (t && !t->isEmpty()) out.push_back(*t);
    }
    return out;
}

int naturalCompare(const QString& a, const QString& b) {
    qsizetype pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size()) {
        const QStringView ra = collectionNextRun(a, pa);
        const QStringView rb = collectionNextRun(b, pb);
        int c;
        if (collectionIsDigit(ra.front()) && collectionIsDigit(rb.front())) {
            c = collectionCompareDigitRuns(ra, rb);
        } else {
            const int t = ra.compare(rb);  // code unit by code unit
            c = t < 0 ? -1 : (t > 0 ? 1 : 0);
        }
        if (c != 0) return c;
    }
    // Equal so far: the text with fewer runs comes first.
    const bool aDone = pa >= a.size();
    const bool bDone = pb >= b.size();
    if (aDone && bDone) return 0;
    return aDone ? -1 : 1;
}
