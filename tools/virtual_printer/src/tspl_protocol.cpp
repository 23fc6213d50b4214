// TSPL as a label printer takes it: text command lines ending in LF, BITMAP with binary rows,
// and the status query ESC ! ?. A label is drawn at 8 dots per millimetre and kept at PRINT.
#include "decoder_protocol.h"

#include <QPainter>
#include <QRegularExpression>

#include <memory>

namespace {

constexpr double kTsplDotsPerMm = 8.0;

class TsplProtocol : public JobDecoder::Protocol {
public:
    TsplProtocol(PrintedJob& job, VirtualPrinterMode mode) : Protocol(job, mode, 0) { clearLabel(); }

    bool step(const QByteArray& b, qsizetype& pos, bool final, QByteArray& reply) override {
        if (b.mid(pos, 3) == QByteArray("\x1b!?", 3)) {
            ++job_.statusRequests;
            event({{"type", "status"}});
            if (mode_ == VirtualPrinterMode::ready) reply.append(char(0x00));
            if (mode_ == VirtualPrinterMode::offline) reply.append(char(0x0C));  // bit 3 set
            pos += 3;
            return true;
        }
        if (b.mid(pos, 7) == "BITMAP ") return bitmap(b, pos, final);
        const qsizetype end = b.indexOf('\n', pos);
        if (end < 0 && !final) return false;
        const qsizetype stop = end < 0 ? b.size() : end;
        QByteArray line = b.mid(pos, stop - pos);
        if (line.endsWith('\r')) line.chop(1);
        pos = end < 0 ? b.size() : end + 1;
        command(line);
        return true;
    }

    void finish() override {
        if (drawn_) event({{"type", "unprinted"}});
    }

private:
    void command(const QByteArray& line) {
        if (line.trimmed().isEmpty()) return;
        const qsizetype space = line.indexOf(' ');
        const QByteArray name = space < 0 ? line : line.left(space);
        const QByteArray args = space < 0 ? QByteArray() : line.mid(space + 1);
        for (char c : line) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                flag({{"type", "control"}, {"byte", static_cast<unsigned char>(c)},
                      {"line", line.toStdString()}});
                return;
            }
        }
        if (name == "SIZE") {
            static const QRegularExpression re(R"(^\s*([\d.]+)\s*mm\s*,\s*([\d.]+)\s*mm\s*$)");
            const auto m = re.match(QString::fromLatin1(args));
            if (!m.hasMatch()) return malformed(line);
            widthMm_ = m.captured(1).toDouble();
            heightMm_ = m.captured(2).toDouble();
            event({{"type", "size"}, {"width", widthMm_}, {"height", heightMm_}});
            clearLabel();
        } else if (name == "GAP" || name == "DIRECTION" || name == "SPEED" || name == "DENSITY" ||
                   name == "REFERENCE" || name == "CODEPAGE") {
            event({{"type", name.toLower().toStdString()}, {"value", args.toStdString()}});
        } else if (name == "CLS") {
            event({{"type", "cls"}});
            clearLabel();
        } else if (name == "TEXT") {
            text(line, args);
        } else if (name == "PRINT") {
            event({{"type", "print"}, {"copies", args.trimmed().toInt()}});
            job_.pages.append(label_);
            clearLabel();
        } else {
            flag({{"type", "unknown"}, {"line", line.left(80).toStdString()}});
        }
    }

    // TEXT x,y,"font",rotation,xmul,ymul,"content": the content is the one quoted string that
    // ends the line; a quote inside it would end it early and leave the rest as stray bytes.
    void text(const QByteArray& line, const QByteArray& args) {
        static const QRegularExpression re(
            R"re(^(-?\d+),(-?\d+),"([^"]*)",(\d+),(\d+),(\d+),"([^"]*)"$)re");
        const auto m = re.match(QString::fromLatin1(args));
        if (!m.hasMatch()) return malformed(line);
        const QString content = m.captured(7);
        const int x = m.captured(1).toInt();
        const int y = m.captured(2).toInt();
        job_.lines += content;
        event({{"type", "text"}, {"x", x}, {"y", y}, {"content", content.toStdString()}});
        QPainter painter(&label_);
        virtualPrinterDrawText(painter, QRect(x, y, label_.width() - x, 20), content, 12);
        drawn_ = true;
    }

    bool bitmap(const QByteArray& b, qsizetype& pos, bool final) {
        // Header "BITMAP x,y,widthBytes,height,mode," then widthBytes * height bytes.
        qsizetype at = pos + 7;
        int fields[5] = {};
        for (int i = 0; i < 5; ++i) {
            const qsizetype comma = b.indexOf(',', at);
            if (comma < 0 || comma - at > 8) {
                if (comma < 0 && !final && b.size() - at <= 8) return false;
                malformed(b.mid(pos, 32));
                pos = comma < 0 ? b.size() : comma + 1;
                return true;
            }
            bool ok = false;
            fields[i] = b.mid(at, comma - at).toInt(&ok);
            if (!ok || fields[i] < 0) {
                malformed(b.mid(pos, 32));
                pos = comma + 1;
                return true;
            }
            at = comma + 1;
        }
        const qsizetype size = qsizetype(fields[2]) * fields[3];
        if (b.size() - at < size) {
            if (!final) return false;
            flag({{"type", "truncated"}, {"bytes", hex(b.mid(pos, 16))}});
            pos = b.size();
            return true;
        }
        QImage image(fields[2] * 8, fields[3], QImage::Format_Mono);
        // In a TSPL bitmap a 0 bit is a dot.
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < fields[3]; ++y) {
            memcpy(image.scanLine(y), b.constData() + at + qsizetype(y) * fields[2], size_t(fields[2]));
        }
        job_.rasters.append({QStringLiteral("BITMAP"), image});
        event({{"type", "bitmap"}, {"x", fields[0]}, {"y", fields[1]}, {"width", image.width()},
               {"height", fields[3]}});
        QPainter painter(&label_);
        painter.drawImage(fields[0], fields[1], image.convertToFormat(QImage::Format_RGB32));
        drawn_ = true;
        pos = at + size;
        if (pos < b.size() && b[pos] == '\n') ++pos;
        return true;
    }

    void malformed(const QByteArray& line) {
        flag({{"type", "malformed"}, {"line", line.left(80).toStdString()}});
    }

    void clearLabel() {
        label_ = QImage(std::max(1, int(widthMm_ * kTsplDotsPerMm)),
                        std::max(1, int(heightMm_ * kTsplDotsPerMm)), QImage::Format_RGB32);
        label_.fill(Qt::white);
        drawn_ = false;
    }

    double widthMm_ = 49.0;
    double heightMm_ = 30.0;
    QImage label_;
    bool drawn_ = false;
};

}  // namespace

std::unique_ptr<JobDecoder::Protocol> makeTsplProtocol(PrintedJob& job, VirtualPrinterMode mode) {
    return std::make_unique<TsplProtocol>(job, mode);
}
