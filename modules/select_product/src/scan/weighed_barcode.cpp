#include "select_product/scan/weighed_barcode.h"

#include <cmath>

WeighedBarcode WeighedBarcode::read(const QString& code, const QString& prefix) {
    const qsizetype needed = prefix.size() + kCodeLength + kWeightLength;
    if (prefix.isEmpty() || code.size() < needed || !code.startsWith(prefix)) {
        return {Kind::plain, code, 1};
    }
    WeighedBarcode out;
    out.lookupCode = code.mid(prefix.size(), kCodeLength).toLower();
    const QString weightText = code.mid(prefix.size() + kCodeLength, kWeightLength);
    // Only digits count: toDouble would also take "1e3" or " 123", which no scale prints.
    bool digits = !weightText.isEmpty();
    for (QChar c : weightText) digits = digits && c.isDigit() && c.unicode() < 128;
    const double grams = digits ? weightText.toDouble() : 0;
    if (!digits || !(grams > 0) || !std::isfinite(grams)) {
        // Selling a default kilogram for an unreadable weight charges a made-up amount.
        out.kind = Kind::unreadableWeight;
        out.quantity = 0;
        return out;
    }
    out.kind = Kind::weighed;
    out.quantity = grams / 1000.0;
    return out;
}
