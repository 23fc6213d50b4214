#include <gtest/gtest.h>

#include "socket_manager/frame_reassembler.h"

namespace {

struct FrameChunk {
    QByteArray bytes;
    std::int64_t atMs = 0;
};

}  // namespace

TEST(FrameReassembly, FindSequenceEdges) {
    EXPECT_EQ(SocketHelper::findSequence("abc<END>", "<END>"), 3);
    EXPECT_EQ(SocketHelper::findSequence("abc", ""), -1);
    EXPECT_EQ(SocketHelper::findSequence("ab", "abc"), -1);
    EXPECT_EQ(SocketHelper::frameMessage("{}"), QByteArray("<START>{}<END>"));
}

TEST(FrameReassembly, ChunksBecomeFramesAsTheStreamAllows) {
    struct Case {
        const char* name;
        std::vector<FrameChunk> chunks;
        std::vector<QString> frames;
        int errors;
        qsizetype pendingAfter;
    };
    const QByteArray badUtf8 = QByteArray("<START>") + QByteArray("\xC3\x28", 2) + "<END>";
    const Case cases[] = {
        {"two frames in one chunk", {{"<START>a<END><START>b<END>"}}, {"a", "b"}, 0, 0},
        {"a cut marker is dropped; a frame over three chunks", {{"<STA"}, {"<START>{\"k\""}, {":1"}, {"}<END>"}}, {"{\"k\":1}"}, 0, 0},
        {"stale half is dropped with the rest of its frame",
         {{"<START>ab", 0}, {"cd<END>", 6000}}, {}, 0, 7},
        {"stray bytes before the start marker", {{"garbage<START>x<END>"}}, {"x"}, 0, 0},
        {"a chunk without a marker is discarded by the next", {{"noise"}, {"more<START>y<END>"}}, {"y"}, 0, 0},
        {"a chunk that ends at the start marker waits", {{"<START>"}, {"z<END>"}}, {"z"}, 0, 0},
        {"bad UTF-8 is skipped and the next frame still read",
         {{badUtf8 + "<START>ok<END>"}}, {"ok"}, 1, 0},
        {"an unfinished frame stays pending", {{"<START>partial"}}, {}, 0, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameReassembler reassembler;
        std::vector<QString> frames;
        int errors = 0;
        for (const auto& chunk : c.chunks) {
            auto out = reassembler.feed(chunk.bytes, chunk.atMs);
            frames.insert(frames.end(), out.frames.begin(), out.frames.end());
            errors += int(out.errors.size());
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(reassembler.pendingBytes(), c.pendingAfter);
    }
}

TEST(FrameReassembly, PendingBytesAreCappedAndTheStreamRecovers) {
    FrameReassembler reassembler(64);
    auto out = reassembler.feed("<START>" + QByteArray(100, 'x'), 0);
    EXPECT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(reassembler.pendingBytes(), 0);
    // Whatever followed the dropped bytes is stray; the next whole frame is read.
    out = reassembler.feed(QByteArray(10, 'x') + "<END><START>next<END>", 1);
    EXPECT_EQ(out.frames, std::vector<QString>{"next"});
}
