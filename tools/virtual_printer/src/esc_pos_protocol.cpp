// ESC/POS as a receipt printer takes it: text in single- or double-byte mode, print modes and
// alignment, rasters (ESC * bands and GS v 0), codes, feeds, cuts, the drawer and status.
#include "decoder_protocol.h"

#include <QPainter>

#include <unicode/ucnv.h>

#include <memory>

namespace {

constexpr int kEscPosCharWidth = 12;  // font A
constexpr int kEscPosLineHeight = 24;

int escPosU8(const QByteArray& b, qsizetype i) {
    return static_cast<unsigned char>(b[i]);
}

QString escPosGbk(const QByteArray& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("GBK", &status);
    if (U_FAILURE(status)) return QString(bytes.size() / 2, QChar(0xFFFD));
    QString out(bytes.size() + 1, Qt::Uninitialized);
    const int n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int(out.size()),
                                bytes.constData(), int(bytes.size()), &status);
    ucnv_close(conv);
    out.truncate(U_FAILURE(status) ? 0 : n);
    return out;
}

class EscPosProtocol : public JobDecoder::Protocol {
public:
    EscPosProtocol(PrintedJob& job, VirtualPrinterMode mode, int headDots)
        : Protocol(job, mode, headDots) {}

    bool step(const QByteArray& b, qsizetype& pos, bool final, QByteArray& reply) override {
        const qsizetype avail = b.size() - pos;
        // Bytes a command needs beyond pos; -1 when it cannot be known yet.
        auto need = [&](qsizetype n) {
            if (avail >= n) return true;
            if (final) {
                flag({{"type", "truncated"}, {"bytes", hex(b.mid(pos))}});
                pos = b.size();
            }
            return false;
        };
        const int c = escPosU8(b, pos);
        if (c == 0x0A) {
            printLine(true);
            ++pos;
            return true;
        }
        if (c == 0x0D) {  // carriage return: the line is printed by LF
            ++pos;
            return true;
        }
        if (c == 0x1B) return esc(b, pos, need);
        if (c == 0x1D) return gs(b, pos, need);
        if (c == 0x1C) return fs(b, pos, need);
        if (c == 0x10) return dle(b, pos, need, reply);
        if (c < 0x20 || c == 0x7F) {
            flag({{"type", "control"}, {"byte", c}, {"inText", !line_.isEmpty()}});
            ++pos;
            return true;
        }
        // Text.
        if (doubleByte_ && c >= 0x81 && c <= 0xFE) {
            if (!need(2)) return false;
            appendText(escPosGbk(b.mid(pos, 2)));
            pos += 2;
            return true;
        }
        appendText(QString(QChar(char16_t(c))));  // ISO-8859-1
        ++pos;
        return true;
    }

    void finish() override {
        printLine(false);
        endRaster();
        // Paper fed after the last cut is no page of its own.
        if (pageHasPrint_) {
            event({{"type", "uncut"}});
            endPage();
        }
    }

private:
    template <class Need>
    bool esc(const QByteArray& b, qsizetype& pos, Need&& need) {
        if (!need(2)) return false;
        const int cmd = escPosU8(b, pos + 1);
        switch (cmd) {
            case '@':
                printLine(false);
                align_ = 0; bold_ = false; doubleByte_ = false; width_ = height_ = 1;
                event({{"type", "init"}});
                pos += 2;
                return true;
            case '2':
                pos += 2;
                return true;
            case 'i':
            case 'm':
                cut(cmd == 'm');
                pos += 2;
                return true;
            case '!': case 'E': case '-': case 'a': case 't': case 'd': case 'J': case '3':
            case 'M': case 'G': case 'R': case '{': case 'V': case ' ': case 'U': case 'r':
            case '%': case '=': case 'e': case 'c':
                break;
            case '$':
            case '\\': {
                if (!need(4)) return false;
                const int n = escPosU8(b, pos + 2) + escPosU8(b, pos + 3) * 256;
                moveTo(cmd == '$' ? n : x_ + int(qint16(quint16(n))));
                pos += 4;
                return true;
            }
            case 'p':
                if (!need(5)) return false;
                event({{"type", "drawer"}, {"pin", escPosU8(b, pos + 2)},
                       {"on", escPosU8(b, pos + 3)}, {"off", escPosU8(b, pos + 4)}});
                pos += 5;
                return true;
            case '*': return bitImage(b, pos, need);
            default:
                flag({{"type", "unknown"}, {"bytes", hex(b.mid(pos, 2))}});
                pos += 2;
                return true;
        }
        const int extra = cmd == 'c' ? 2 : 1;
        if (!need(2 + extra)) return false;
        const int n = escPosU8(b, pos + 1 + extra);
        switch (cmd) {
            case '!':
                bold_ = n & 0x08;
                height_ = (n & 0x10) ? 2 : 1;
                width_ = (n & 0x20) ? 2 : 1;
                event({{"type", "mode"}, {"bold", bold_}, {"width", width_}, {"height", height_}});
                break;
            case 'E':
                bold_ = n & 1;
                event({{"type", "bold"}, {"on", bold_}});
                break;
            case '-': event({{"type", "underline"}, {"value", n % 48}}); break;
            case 'a':
                align_ = n % 48;
                event({{"type", "align"}, {"value", align_ == 1 ? "center" : align_ == 2 ? "right" : "left"}});
                break;
            case 't': event({{"type", "codepage"}, {"value", n}}); break;
            case 'd': feed(n); break;
            case 'J': feed(n <= kEscPosLineHeight ? 1 : (n + kEscPosLineHeight - 1) / kEscPosLineHeight); break;
            default: break;  // spacing, fonts, rotation: no effect on what is kept
        }
        pos += 2 + extra;
        return true;
    }

    template <class Need>
    bool bitImage(const QByteArray& b, qsizetype& pos, Need&& need) {
        if (!need(5)) return false;
        const int m = escPosU8(b, pos + 2);
        const int columns = escPosU8(b, pos + 3) + escPosU8(b, pos + 4) * 256;
        const int rows = (m == 32 || m == 33) ? 24 : 8;
        const qsizetype size = qsizetype(columns) * (rows / 8);
        if (!need(5 + size)) return false;
        printLine(false);
        QImage band(columns, rows, QImage::Format_Mono);
        band.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        band.fill(0);
        // Columns of dots, top dot in the high bit, turned into rows of the mono image.
        const auto* data = reinterpret_cast<const uchar*>(b.constData() + pos + 5);
        for (int x = 0; x < columns; ++x) {
            const uchar mask = uchar(0x80 >> (x & 7));
            for (int k = 0; k < rows / 8; ++k) {
                const uchar byte = data[x * (rows / 8) + k];
                if (!byte) continue;
                for (int bit = 0; bit < 8; ++bit) {
                    if (byte & (0x80 >> bit)) band.scanLine(k * 8 + bit)[x >> 3] |= mask;
                }
            }
        }
        if (!bands_.isEmpty() && bands_.first().width() != columns) endRaster();
        bands_.append(band);
        pos += 5 + size;
        return true;
    }

    template <class Need>
    bool gs(const QByteArray& b, qsizetype& pos, Need&& need) {
        if (!need(2)) return false;
        const int cmd = escPosU8(b, pos + 1);
        switch (cmd) {
            case 'V': {
                if (!need(3)) return false;
                const int m = escPosU8(b, pos + 2);
                const int length = m >= 65 ? 4 : 3;
                if (!need(length)) return false;
                cut(m == 1 || m == 49 || m == 66);
                pos += length;
                return true;
            }
            case '!': {
                if (!need(3)) return false;
                const int n = escPosU8(b, pos + 2);
                width_ = (n >> 4) + 1;
                height_ = (n & 0x0F) + 1;
                event({{"type", "size"}, {"width", width_}, {"height", height_}});
                pos += 3;
                return true;
            }
            case 'B': case 'H': case 'f': case 'h': case 'w': case 'a': case 'b': case '/':
                if (!need(3)) return false;
                pos += 3;
                return true;
            case 'r':
            case 'I':
                if (!need(3)) return false;
                pos += 3;
                return true;
            case 'L': case 'W': case 'P': case '$': case '\\':
                if (!need(4)) return false;
                pos += 4;
                return true;
            case 'v': return raster(b, pos, need);
            case '(': {
                if (!need(5)) return false;
                const qsizetype length = escPosU8(b, pos + 3) + escPosU8(b, pos + 4) * 256;
                if (!need(5 + length)) return false;
                if (escPosU8(b, pos + 2) == 'k' && length >= 3) {
                    code2d(b.mid(pos + 5, length));
                } else if (escPosU8(b, pos + 2) == 'L' && length >= 2) {
                    graphics(b.mid(pos + 5, length));
                } else {
                    flag({{"type", "unknown"}, {"bytes", hex(b.mid(pos, 5))}});
                }
                pos += 5 + length;
                return true;
            }
            case 'k': return barcode(b, pos, need);
            case '8': {
                if (!need(7)) return false;
                const qsizetype length = qsizetype(escPosU8(b, pos + 3)) |
                                         qsizetype(escPosU8(b, pos + 4)) << 8 |
                                         qsizetype(escPosU8(b, pos + 5)) << 16 |
                                         qsizetype(escPosU8(b, pos + 6)) << 24;
                if (!need(7 + length)) return false;
                if (escPosU8(b, pos + 2) == 'L') {
                    graphics(b.mid(pos + 7, length));
                } else {
                    flag({{"type", "unknown"}, {"bytes", hex(b.mid(pos, 7))}});
                }
                pos += 7 + length;
                return true;
            }
            default:
                flag({{"type", "unknown"}, {"bytes", hex(b.mid(pos, 2))}});
                pos += 2;
                return true;
        }
    }

    template <class Need>
    bool raster(const QByteArray& b, qsizetype& pos, Need&& need) {
        if (!need(8)) return false;
        const int widthBytes = escPosU8(b, pos + 4) + escPosU8(b, pos + 5) * 256;
        const int rows = escPosU8(b, pos + 6) + escPosU8(b, pos + 7) * 256;
        const qsizetype size = qsizetype(widthBytes) * rows;
        if (!need(8 + size)) return false;
        printLine(false);
        endRaster();
        QImage image(widthBytes * 8, rows, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < rows; ++y) {
            memcpy(image.scanLine(y), b.constData() + pos + 8 + qsizetype(y) * widthBytes,
                   size_t(widthBytes));
        }
        keepRaster(QStringLiteral("GS v 0"), image);
        pos += 8 + size;
        return true;
    }

    template <class Need>
    bool barcode(const QByteArray& b, qsizetype& pos, Need&& need) {
        if (!need(3)) return false;
        const int m = escPosU8(b, pos + 2);
        QByteArray data;
        qsizetype length = 0;
        if (m <= 6) {
            const qsizetype end = b.indexOf('\0', pos + 3);
            if (end < 0) return need(b.size() - pos + 1);
            data = b.mid(pos + 3, end - pos - 3);
            length = end + 1 - pos;
        } else {
            if (!need(4)) return false;
            const int n = escPosU8(b, pos + 3);
            if (!need(4 + n)) return false;
            data = b.mid(pos + 4, n);
            length = 4 + n;
        }
        printLine(false);
        event({{"type", "barcode"}, {"system", m}, {"data", data.toStdString()}});
        addStrip(kEscPosLineHeight * 3);
        pageHasPrint_ = true;
        pos += length;
        return true;
    }

    void code2d(const QByteArray& body) {
        const int cn = escPosU8(body, 0);
        const int fn = escPosU8(body, 1);
        if (cn != 49) {
            event({{"type", "2d"}, {"symbol", cn}, {"function", fn}});
            return;
        }
        if (fn == 80) qrData_ = body.mid(3);
        if (fn == 81) {
            printLine(false);
            event({{"type", "qr"}, {"data", QString::fromUtf8(qrData_).toStdString()}});
            addStrip(kEscPosLineHeight * 6);
            pageHasPrint_ = true;
        }
    }

    // Graphics data (GS ( L and GS 8 L): 112 stores a raster, 50 prints what is stored.
    void graphics(const QByteArray& body) {
        const int fn = escPosU8(body, 1);
        if (fn == 112 && body.size() >= 10) {
            const int w = escPosU8(body, 6) + escPosU8(body, 7) * 256;
            const int h = escPosU8(body, 8) + escPosU8(body, 9) * 256;
            const int rowBytes = (w + 7) / 8;
            if (body.size() < 10 + qsizetype(rowBytes) * h) {
                flag({{"type", "truncated"}, {"bytes", hex(body.left(10))}});
                return;
            }
            graphic_ = QImage(w, h, QImage::Format_Mono);
            graphic_.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            for (int y = 0; y < h; ++y) {
                memcpy(graphic_.scanLine(y), body.constData() + 10 + qsizetype(y) * rowBytes,
                       size_t(rowBytes));
            }
        } else if (fn == 50 && !graphic_.isNull()) {
            printLine(false);
            endRaster();
            keepRaster(QStringLiteral("GS ( L"), graphic_);
        }
    }

    void moveTo(int x) {
        if (x > x_) line_ += QString((x - x_) / kEscPosCharWidth, ' ');
        x_ = x;
    }

    template <class Need>
    bool fs(const QByteArray& b, qsizetype& pos, Need&& need) {
        if (!need(2)) return false;
        const int cmd = escPosU8(b, pos + 1);
        if (cmd == '(') {  // FS ( x pL pH data: font and character settings
            if (!need(5)) return false;
            const qsizetype length = escPosU8(b, pos + 3) + escPosU8(b, pos + 4) * 256;
            if (!need(5 + length)) return false;
            pos += 5 + length;
            return true;
        }
        if (cmd == '&' || cmd == '.') {
            doubleByte_ = cmd == '&';
            pos += 2;
            return true;
        }
        if (cmd == '!' || cmd == '-' || cmd == 'W' || cmd == 'C' || cmd == 'S') {
            const int length = cmd == 'S' ? 4 : 3;
            if (!need(length)) return false;
            pos += length;
            return true;
        }
        flag({{"type", "unknown"}, {"bytes", hex(b.mid(pos, 2))}});
        pos += 2;
        return true;
    }

    template <class Need>
    bool dle(const QByteArray& b, qsizetype& pos, Need&& need, QByteArray& reply) {
        if (!need(3)) return false;
        const int cmd = escPosU8(b, pos + 1);
        if (cmd == 0x04) {  // DLE EOT n: real-time status
            ++job_.statusRequests;
            event({{"type", "status"}, {"n", escPosU8(b, pos + 2)}});
            if (mode_ == VirtualPrinterMode::ready) reply.append(char(0x12));
            if (mode_ == VirtualPrinterMode::offline) reply.append(char(0x1A));  // bit 3: offline
            pos += 3;
            return true;
        }
        if (cmd == 0x14 && escPosU8(b, pos + 2) == 1) {  // DLE DC4 1 m t: real-time pulse
            if (!need(5)) return false;
            event({{"type", "drawer"}, {"pin", escPosU8(b, pos + 3)}, {"on", escPosU8(b, pos + 4)},
                   {"off", 0}});
            pos += 5;
            return true;
        }
        if (cmd == 0x05) {
            pos += 3;
            return true;
        }
        flag({{"type", "unknown"}, {"bytes", hex(b.mid(pos, 3))}});
        pos += 3;
        return true;
    }

    void appendText(const QString& text) {
        endRaster();
        line_ += text;
        x_ += kEscPosCharWidth * width_ * (text.size() == 1 && text[0].unicode() > 255 ? 2 : 1);
    }

    void printLine(bool lineFeed) {
        if (line_.isEmpty()) {
            x_ = 0;
            if (lineFeed) feed(1);
            return;
        }
        job_.lines += line_;
        event({{"type", "text"}, {"line", line_.toStdString()}});
        QImage strip = blank(kEscPosLineHeight * height_);
        QPainter painter(&strip);
        const int textWidth = int(line_.size()) * kEscPosCharWidth * width_;
        const int x = align_ == 1 ? (headDots_ - textWidth) / 2 : align_ == 2 ? headDots_ - textWidth : 0;
        virtualPrinterDrawText(painter, QRect(std::max(0, x), 0, headDots_, strip.height()), line_,
                               kEscPosCharWidth * width_);
        painter.end();
        strips_.append(strip);
        pageHasPrint_ = true;
        line_.clear();
        x_ = 0;
    }

    void feed(int lines) {
        // A band-by-band raster advances one line after each band: that is part of the image.
        if (!bands_.isEmpty() && lines == 1) return;
        endRaster();
        event({{"type", "feed"}, {"lines", lines}});
        if (lines > 0) addStrip(kEscPosLineHeight * lines);
    }

    void cut(bool partial) {
        printLine(false);
        endRaster();
        event({{"type", "cut"}, {"partial", partial}});
        endPage();
    }

    void endRaster() {
        if (bands_.isEmpty()) return;
        QImage image(bands_.first().width(), int(bands_.size()) * bands_.first().height(),
                     QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Same width and format: the bands' rows are copied as they are.
        const qsizetype rowBytes = qsizetype(image.bytesPerLine());
        int y = 0;
        for (const QImage& band : bands_) {
            for (int row = 0; row < band.height(); ++row, ++y) {
                memcpy(image.scanLine(y), band.constScanLine(row), size_t(rowBytes));
            }
        }
        bands_.clear();
        keepRaster(QStringLiteral("ESC *"), image);
    }

    void keepRaster(const QString& command, const QImage& image) {
        job_.rasters.append({command, image});
        event({{"type", "raster"}, {"command", command.toStdString()}, {"width", image.width()},
               {"height", image.height()}});
        if (image.width() > headDots_) {
            flag({{"type", "clipped"}, {"width", image.width()}, {"head", headDots_}});
        }
        QImage strip = blank(image.height());
        QPainter painter(&strip);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_RGB32));  // clipped at the head
        painter.end();
        strips_.append(strip);
        pageHasPrint_ = true;
    }

    QImage blank(int height) const {
        QImage strip(headDots_, std::max(1, height), QImage::Format_RGB32);
        strip.fill(Qt::white);
        return strip;
    }
    void addStrip(int height) { strips_.append(blank(height)); }

    void endPage() {
        int height = 0;
        for (const QImage& s : strips_) height += s.height();
        QImage page = blank(height);
        QPainter painter(&page);
        int y = 0;
        for (const QImage& s : strips_) {
            painter.drawImage(0, y, s);
            y += s.height();
        }
        painter.end();
        job_.pages.append(page);
        strips_.clear();
        pageHasPrint_ = false;
    }

    QString line_;
    QList<QImage> bands_;
    QList<QImage> strips_;
    QByteArray qrData_;
    QImage graphic_;
    bool pageHasPrint_ = false;
    int x_ = 0;  // print position in dots on the current line
    int align_ = 0;
    bool bold_ = false;
    bool doubleByte_ = false;
    int width_ = 1;
    int height_ = 1;
};

}  // namespace

std::unique_ptr<JobDecoder::Protocol> makeEscPosProtocol(PrintedJob& job, VirtualPrinterMode mode,
                                                         int headDots) {
    return std::make_unique<EscPosProtocol>(job, mode, headDots);
}
