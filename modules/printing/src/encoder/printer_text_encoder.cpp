#include "printing/encoder/printer_text_encoder.h"

#include "common/utils/text_helpers.h"

#include <QList>

#include <unicode/ucnv.h>

#include <memory>
#include <stdexcept>

namespace {

struct PrinterEncoderConverterClose {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using PrinterEncoderConverter = std::unique_ptr<UConverter, PrinterEncoderConverterClose>;

// One converter per code page and thread: ICU converters keep state between calls.
UConverter* printerEncoderConverter(const char* name) {
    thread_local PrinterEncoderConverter latin1;
    thread_local PrinterEncoderConverter gbk;
    PrinterEncoderConverter& slot = qstrcmp(name, "GBK") == 0 ? gbk : latin1;
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(ucnv_open(name, &status));
        if (U_FAILURE(status)) throw std::runtime_error(std::string("No converter for ") + name);
        // ICU's own substitute for both is SUB (0x1A), a control byte; "?" prints as itself.
        ucnv_setSubstChars(slot.get(), "?", 1, &status);
    }
    ucnv_reset(slot.get());
    return slot.get();
}

QByteArray printerEncoderConvert(const char* name, QStringView text) {
    if (text.isEmpty()) return {};
    UConverter* conv = printerEncoderConverter(name);
    QByteArray out(int(text.size()) * 2 + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int n = ucnv_fromUChars(conv, out.data(), int(out.size()),
                                  reinterpret_cast<const UChar*>(text.utf16()), int(text.size()),
                                  &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        throw std::runtime_error("Text could not be encoded for the printer");
    }
    out.truncate(n);
    return out;
}

}  // namespace

QByteArray PrinterTextEncoder::latin1(QStringView text) {
    QByteArray bytes = printerEncoderConvert("ISO-8859-1", text);
    bytes.removeIf([](char c) { return isControlByte(static_cast<unsigned char>(c)); });
    return bytes;
}

QByteArray PrinterTextEncoder::gbk(QStringView text) {
    const QByteArray bytes = printerEncoderConvert("GBK", text);
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) {
            out.append(bytes[i]).append(bytes[i + 1]);  // a double-byte character
            ++i;
        } else if (!isControlByte(b)) {
            out.append(bytes[i]);
        }
    }
    return out;
}

QString PrinterTextEncoder::plainMarks(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        switch (c.unicode()) {
            case 0x2019:
            case 0x00B4: c = QLatin1Char('\''); break;
            case 0x00BB: c = QLatin1Char('"'); break;
            case 0x2022: c = QLatin1Char('.'); break;
            default: break;
        }
    }
    return out;
}

QByteArray PrinterTextEncoder::escPosLine(QStringView line) {
    const QString text = plainMarks(line);
    QByteArray out;
    qsizetype start = 0;
    while (start < text.size()) {
        const bool wide = text[start].unicode() > 255;
        qsizetype end = start;
        while (end < text.size() && (text[end].unicode() > 255) == wide) ++end;
        const QByteArray run = wide ? gbk(QStringView(text).mid(start, end - start))
                                    : latin1(QStringView(text).mid(start, end - start));
        if (!run.isEmpty()) {
            if (out.isEmpty()) out.append("\x1b\x24\x00\x00", 4);
            out.append(wide ? "\x1c\x26" : "\x1c\x2e", 2);
            out.append(run);
        }
        start = end;
    }
    if (!out.isEmpty()) out.append('\n');
    return out;
}

QString PrinterTextEncoder::tsplContent(QStringView content) {
    return CommonFunc::safeRemoveLineCharacters(content.toString());
}

QByteArray PrinterTextEncoder::tsplCommandLines(QStringView text) {
    QByteArray out;
    for (QStringView command : text.split(QLatin1Char('\n'))) {
        const QByteArray bytes = latin1(command);
        if (bytes.isEmpty()) continue;
        out.append(bytes).append('\n');
    }
    return out;
}
