#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The TCP framing: each message is "<START>", its UTF-8 JSON text, "<END>", with nothing between
// frames and no length field.
namespace SocketHelper {
QByteArray startMarker();
QByteArray endMarker();
QByteArray frameMessage(const QByteArray& bytes);
// Index of the first occurrence of `pattern`, or -1 (also for an empty or longer pattern).
qsizetype findSequence(const QByteArray& bytes, const QByteArray& pattern);
}  // namespace SocketHelper

// Reassembles frames from one connection's byte stream. One instance per connection, so two
// connections (even from one address) never mix their halves. Pending bytes expire after
// `maxPendingAgeMs` and are capped at `maxPendingBytes`: a peer that streams without ever
// closing a frame loses its pending bytes instead of growing the cashier's memory.
class FrameReassembler {
public:
    static constexpr qsizetype kDefaultMaxPendingBytes = 1024 * 1024;
    static constexpr std::int64_t kMaxPendingAgeMs = 5000;

    struct Outcome {
        std::vector<QString> frames;
        // One line per problem met (bad UTF-8, cap exceeded); the stream goes on.
        std::vector<QString> errors;
    };

    explicit FrameReassembler(qsizetype maxPendingBytes = kDefaultMaxPendingBytes)
        : maxPendingBytes_(maxPendingBytes) {}

    // Feeds one received chunk; returns the complete frames' texts in order.
    Outcome feed(const QByteArray& chunk, std::int64_t nowMs);
    qsizetype pendingBytes() const { return pending_.size(); }

private:
    qsizetype maxPendingBytes_;
    QByteArray pending_;
    std::int64_t storedAtMs_ = 0;
};
