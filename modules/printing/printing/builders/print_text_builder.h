#pragma once

#include "printing/builders/text_receipt_input.h"

#include <QStringList>

// Lays a printout out as plain lines of a fixed width (48, 46 or 32 characters by paper) for
// receipt printers driven by text. Each enabled component whose render test holds adds its
// lines; every line then loses its Vietnamese diacritics and the characters that could break a
// printer command. Synchronous and stateless.
class PrintTextBuilder {
public:
    static QStringList build(const TextReceiptInput& data, std::int64_t typePaper);

    static int lineWidthForPaper(std::int64_t typePaper);

    // Text primitives; lengths count UTF-16 code units and nothing is cut but over-long words.
    static QStringList wrapText(const QString& text, int width);
    static QString centerText(const QString& text, int width);
    static QString leftAlign(const QString& text, int width);
    static QString rightAlign(const QString& text, int width);
    static QStringList dualText(const QString& left, const QString& right, int width,
                                double leftRatio = 0.5);
    static QStringList singleText(const QString& text, Qt::AlignmentFlag align, int width);
    static QString divider(int width);
    static QString dashedDivider(int width);
    static QString formatDurationForDisplay(int minutes);

    // The item header and item list components.
    static QString itemsHeader(const TextReceiptComponent& config, int width);
    static QStringList itemsList(const TextReceiptInput& data, int width,
                                 const TextReceiptComponent& config);
};
