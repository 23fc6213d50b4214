#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The one place where text becomes printer bytes. Order text comes from outside (online orders,
// customer names, notes), so nothing that leaves here can carry a printer command: text is
// encoded first (characters a code page lacks become "?"), and only then are the control bytes
// dropped, so no character can turn into ESC, LF or a quote through its low byte.
class PrinterTextEncoder {
public:
    // ISO-8859-1 bytes of the text, without C0 and C1 control bytes and DEL.
    static QByteArray latin1(QStringView text);
    // GBK bytes of the text (two bytes for each covered character, "?" for the others), without
    // single control bytes.
    static QByteArray gbk(QStringView text);
    // Typographic marks that receipt fonts lack, replaced by their plain forms ("’" and "´" by
    // "'", "»" by a double quote, "•" by ".").
    static QString plainMarks(QStringView text);

    // One ESC/POS text line: runs of narrow (code unit up to 255) and wide characters, the
    // first preceded by ESC $ 0 0, wide runs by FS & and narrow runs by FS ., then LF. An empty
    // line (or one that encodes to nothing) gives no bytes.
    static QByteArray escPosLine(QStringView line);

    // Content that goes between the double quotes of a TSPL string: without double quotes, line
    // breaks and tabs, every backslash doubled (the same cleaning as for any printer command).
    static QString tsplContent(QStringView content);
    // TSPL command lines as the printer takes them: the text is cut at its line feeds, each
    // command is encoded ISO-8859-1 with its control bytes dropped and ends with LF; empty
    // commands are left out.
    static QByteArray tsplCommandLines(QStringView text);

    // Whether a byte is a control byte that no printed text may hold.
    static constexpr bool isControlByte(unsigned char b) {
        return b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F);
    }
};
