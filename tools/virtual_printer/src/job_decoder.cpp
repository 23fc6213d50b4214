#include "virtual_printer/job_decoder.h"

#include "decoder_protocol.h"

#include <QGuiApplication>

std::vector<nlohmann::ordered_json> PrintedJob::eventsOf(const char* type) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : events) {
        if (e.value("type", "") == type) out.push_back(e);
    }
    return out;
}

QString PrintedJob::summary() const {
    const bool cut = !eventsOf("cut").empty() || !eventsOf("print").empty();
    return QStringLiteral("%1 job %2 %3: %4 lines, %5 pages, %6 rasters, %7, %8 flagged")
        .arg(address)
        .arg(number)
        .arg(protocol.isEmpty() ? QStringLiteral("empty") : protocol)
        .arg(lines.size())
        .arg(pages.size())
        .arg(rasters.size())
        .arg(cut ? QStringLiteral("cut") : QStringLiteral("not cut"))
        .arg(flagged);
}

void virtualPrinterDrawText(QPainter& painter, const QRect& cell, const QString& text,
                            int charWidth) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font(QStringLiteral("monospace"));
        font.setPixelSize(std::max(8, cell.height() * 3 / 4));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) continue;
        painter.fillRect(cell.x() + int(i) * charWidth + 1, cell.y() + 2, charWidth - 2,
                         cell.height() - 4, Qt::black);
    }
}

JobDecoder::JobDecoder(VirtualPrinterMode mode, int headDots) : mode_(mode), headDots_(headDots) {}
JobDecoder::~JobDecoder() = default;

QByteArray JobDecoder::feed(const QByteArray& bytes) {
    buffer_.append(bytes);
    QByteArray reply;
    if (!protocol_ && pos_ < buffer_.size()) {
        // Label printers are driven by text commands; receipt printers by control sequences
        // (the label status query ESC ! ? aside).
        const char first = buffer_[pos_];
        const bool tspl = (first >= 'A' && first <= 'Z') ||
                          buffer_.mid(pos_, 3) == QByteArray("\x1b!?", 3);
        if (tspl && buffer_.size() - pos_ < 3 && first == '\x1b') return reply;  // wait
        job_.protocol = tspl ? QStringLiteral("tspl") : QStringLiteral("escpos");
        protocol_ = tspl ? makeTsplProtocol(job_, mode_) : makeEscPosProtocol(job_, mode_, headDots_);
    }
    while (protocol_ && pos_ < buffer_.size() && protocol_->step(buffer_, pos_, false, reply)) {
    }
    // Keep the buffer small on long jobs: drop what has been decoded.
    if (pos_ > 65536) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    return reply;
}

PrintedJob JobDecoder::finish() {
    QByteArray reply;
    if (!protocol_ && pos_ < buffer_.size()) {
        job_.protocol = QStringLiteral("escpos");
        protocol_ = makeEscPosProtocol(job_, mode_, headDots_);
    }
    if (protocol_) {
        while (pos_ < buffer_.size()) {
            const qsizetype before = pos_;
            protocol_->step(buffer_, pos_, true, reply);
            if (pos_ == before) break;
        }
        protocol_->finish();
    }
    return job_;
}

PrintedJob JobDecoder::decode(const QByteArray& bytes, int headDots) {
    JobDecoder decoder(VirtualPrinterMode::silent, headDots);
    decoder.feed(bytes);
    return decoder.finish();
}
