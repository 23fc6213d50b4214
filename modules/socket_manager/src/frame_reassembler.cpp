#include "socket_manager/frame_reassembler.h"

#include <QStringDecoder>

namespace SocketHelper {

QByteArray startMarker() { return QByteArrayLiteral("<START>"); }
QByteArray endMarker() { return QByteArrayLiteral("<END>"); }

QByteArray frameMessage(const QByteArray& bytes) { return startMarker() + bytes + endMarker(); }

qsizetype findSequence(const QByteArray& bytes, const QByteArray& pattern) {
    if (pattern.isEmpty() || pattern.size() > bytes.size()) return -1;
    return bytes.indexOf(pattern);
}

}  // namespace SocketHelper

FrameReassembler::Outcome FrameReassembler::feed(const QByteArray& chunk, std::int64_t nowMs) {
    Outcome out;
    const QByteArray start = SocketHelper::startMarker();
    const QByteArray end = SocketHelper::endMarker();

    if (!pending_.isEmpty() && storedAtMs_ < nowMs - kMaxPendingAgeMs) pending_.clear();
    QByteArray buffer;
    if (!pending_.isEmpty() && SocketHelper::findSequence(pending_, start) >= 0) {
        buffer = pending_ + chunk;
    } else {
        buffer = chunk;  // pending bytes without a start marker are stray: dropped
    }
    pending_.clear();

    qsizetype searchFrom = 0;
    while (!buffer.isEmpty()) {
        const qsizetype s = buffer.indexOf(start);
        if (s < 0 || s + start.size() >= buffer.size()) break;
        const qsizetype e = buffer.indexOf(end, std::max(s + start.size(), searchFrom));
        if (e < 0) break;
        const QByteArray payload = buffer.mid(s + start.size(), e - s - start.size());
        buffer = buffer.mid(e + end.size());
        searchFrom = 0;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(payload);
        if (decoder.hasError()) {
            out.errors.push_back(QStringLiteral("Invalid UTF-8 encoding in received message"));
            continue;
        }
        out.frames.push_back(std::move(text));
    }
    if (buffer.size() > maxPendingBytes_) {
        out.errors.push_back(QStringLiteral("Pending data over %1 bytes dropped").arg(maxPendingBytes_));
        buffer.clear();
    }
    pending_ = buffer;
    storedAtMs_ = nowMs;
    return out;
}
