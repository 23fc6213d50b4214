#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>
#include <limits>

#include "allocation_counter.h"
#include "engine/method_codec.h"

namespace {

using engine::CodecError;
using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodEnvelope;
using engine::StandardMessageCodec;
using engine::StandardMethodCodec;

const StandardMessageCodec& codec() {
    return StandardMessageCodec::instance();
}

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

struct RoundTripCase {
    const char* name;
    EncodableValue value;
};

TEST(StandardMessageCodec, RoundTripsEveryType) {
    const std::string nonAscii = "Cà phê sữa đá ☕ 日本語";
    const RoundTripCase cases[] = {
        {"null", EncodableValue()},
        {"true", true},
        {"false", false},
        {"int32 zero", int32_t{0}},
        {"int32 min", std::numeric_limits<int32_t>::min()},
        {"int32 max", std::numeric_limits<int32_t>::max()},
        {"int64 min", std::numeric_limits<int64_t>::min()},
        {"int64 max", std::numeric_limits<int64_t>::max()},
        {"int64 just above int32", int64_t{std::numeric_limits<int32_t>::max()} + 1},
        {"int64 just below int32", int64_t{std::numeric_limits<int32_t>::min()} - 1},
        {"double", 3.141592653589793},
        {"double negative zero", -0.0},
        {"double infinity", std::numeric_limits<double>::infinity()},
        {"double denormal", std::numeric_limits<double>::denorm_min()},
        {"empty string", std::string()},
        {"non-ASCII string", nonAscii},
        {"string of 253 (one-byte size)", std::string(253, 'a')},
        {"string of 254 (two-byte size)", std::string(254, 'b')},
        {"string of 65535", std::string(65535, 'c')},
        {"string of 70000 (four-byte size)", std::string(70000, 'd')},
        {"bytes empty", std::vector<uint8_t>{}},
        {"bytes", std::vector<uint8_t>{0, 1, 254, 255}},
        {"int32 list", std::vector<int32_t>{std::numeric_limits<int32_t>::min(), -1, 0, 7}},
        {"int64 list", std::vector<int64_t>{std::numeric_limits<int64_t>::max(), 0}},
        {"float64 list", std::vector<double>{1.5, -2.25, 1e300}},
        {"float32 list", std::vector<float>{1.5f, -0.125f}},
        {"empty int64 list", std::vector<int64_t>{}},
        {"empty list", EncodableList{}},
        {"empty map", EncodableMap{}},
        {"nested", EncodableList{int32_t{1}, "a", EncodableList{true, EncodableValue()},
                                 EncodableMap{{"k", EncodableList{1.5, std::vector<uint8_t>{9}}},
                                              {int64_t{1} << 40, EncodableMap{}}},
                                 std::vector<double>{0.5}}},
        {"map with mixed keys", EncodableMap{{EncodableValue(), 1.0},
                                             {false, "no"},
                                             {int32_t{-5}, nonAscii},
                                             {"key", EncodableList{}},
                                             {EncodableList{"composite"}, int32_t{3}}}},
        {"long list", EncodableList(300, EncodableValue(int32_t{7}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = codec().encode(c.value);
        EncodableValue back = codec().decode(bytes);
        EXPECT_TRUE(back == c.value);
        EXPECT_EQ(back.index(), c.value.index());  // an int32 stays an int32, etc.
        // Re-encoding gives the same bytes: maps are ordered, nothing is lost.
        EXPECT_EQ(codec().encode(back), bytes);
    }
    // NaN is not equal to itself; check it separately.
    EncodableValue nan = codec().decode(codec().encode(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(std::get<double>(nan)));
}

struct BytesCase {
    const char* name;
    EncodableValue value;
    const char* bytes;
};

// The exact wire form, so that our bytes match any other reader of the standard format.
TEST(StandardMessageCodec, WritesTheStandardWireForm) {
    const BytesCase cases[] = {
        {"null", EncodableValue(), "00"},
        {"true", true, "01"},
        {"false", false, "02"},
        {"int32", int32_t{-2}, "03feffffff"},
        {"int64", int64_t{1} << 32, "040000000001000000"},
        // A wide number that fits in 32 bits travels narrow, as other writers of the format send
        // it; readers take either width.
        {"int64 that fits in int32", int64_t{1}, "0301000000"},
        {"int64 int32 min", int64_t{std::numeric_limits<int32_t>::min()}, "0300000080"},
        {"int64 above int32 max", int64_t{std::numeric_limits<int32_t>::max()} + 1,
         "040000008000000000"},
        {"double aligned to 8", 1.0, "0600000000000000000000000000f03f"},
        {"string", "hé",
         "0703"
         "68c3a9"},
        {"string of 254", std::string(254, 'x'), nullptr},
        {"bytes", std::vector<uint8_t>{1, 2}, "08020102"},
        {"int32 list aligned to 4", std::vector<int32_t>{1}, "0901000001000000"},
        {"float32 list aligned to 4", std::vector<float>{1.0f}, "0e0100000000803f"},
        {"list", EncodableList{true, EncodableValue()}, "0c020100"},
        {"map", EncodableMap{{"a", int32_t{1}}},
         "0d01070161"
         "0301000000"},
        {"double inside a list", EncodableList{0.0},
         "0c0106"
         "0000000000"
         "0000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = codec().encode(c.value);
        if (c.bytes) {
            EXPECT_EQ(bytes.toHex().toStdString(), hex(c.bytes).toHex().toStdString());
        } else {
            EXPECT_EQ(bytes.left(4).toHex(), QByteArray("07fefe00"));  // 254 as 0xfe, uint16 LE
        }
    }
}

TEST(StandardMessageCodec, RejectsMalformedInput) {
    QByteArray deep;
    for (int i = 0; i < 100000; ++i) deep.append(hex("0c01"));
    deep.append(hex("00"));
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"unknown type", hex("0f")},
        {"truncated int32", hex("030100")},
        {"truncated int64", hex("0401000000")},
        {"truncated double padding", hex("060000")},
        {"string longer than data", hex("070561")},
        {"two-byte size cut", hex("07fe01")},
        {"four-byte size cut", hex("07ff0100")},
        {"huge list count without items", hex("0cffffffffff")},
        {"huge int64 list count", hex("0affffffff7f")},
        {"map without value", hex("0d010701"
                                  "61")},
        {"trailing bytes", hex("0000")},
        {"deep nesting", deep},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(codec().decode(bytes), CodecError);
    }
}

// Every list may declare as many items as there are bytes left; nested level after level, those
// declarations must not each be reserved ahead (a 265 KB frame once asked for gigabytes).
TEST(StandardMessageCodec, NestedCountsReserveNoMoreThanTheInputAllows) {
    constexpr int kLevels = 500;
    constexpr int kFiller = 262144;
    QByteArray forged;
    for (int level = 0; level < kLevels; ++level) {
        // Each list claims one item for every byte after its own header.
        const quint32 claimed = quint32((kLevels - level - 1) * 6 + kFiller);
        char size[4];
        qToLittleEndian(claimed, size);
        forged.append(hex("0cff")).append(size, 4);
    }
    forged.append(QByteArray(kFiller, '\0'));  // nulls: far fewer items than claimed
    const size_t before = engineTestBytesRequested();
    EXPECT_THROW(codec().decode(forged), CodecError);
    const size_t requested = engineTestBytesRequested() - before;
    EXPECT_LT(requested, size_t(forged.size()) * 4 * sizeof(EncodableValue))
        << "bytes asked for while decoding a frame of " << forged.size();
}

TEST(StandardMethodCodec, CallsAndEnvelopes) {
    const auto& mc = StandardMethodCodec::instance();
    engine::MethodCall call{"getTimeZone", EncodableMap{{"x", EncodableList{int32_t{1}}}}};
    engine::MethodCall back = mc.decodeMethodCall(mc.encodeMethodCall(call));
    EXPECT_EQ(back.method, call.method);
    EXPECT_TRUE(back.arguments == call.arguments);

    MethodEnvelope ok = mc.decodeEnvelope(mc.encodeSuccessEnvelope("x"));
    EXPECT_EQ(ok.kind, MethodEnvelope::Kind::success);
    EXPECT_TRUE(ok.value == EncodableValue("x"));

    MethodEnvelope err = mc.decodeEnvelope(mc.encodeErrorEnvelope("E", "boom", int32_t{5}));
    EXPECT_EQ(err.kind, MethodEnvelope::Kind::error);
    EXPECT_EQ(err.errorCode, "E");
    EXPECT_EQ(err.errorMessage, std::optional<std::string>("boom"));
    EXPECT_TRUE(err.value == EncodableValue(int32_t{5}));

    MethodEnvelope noMessage = mc.decodeEnvelope(mc.encodeErrorEnvelope("E", std::nullopt, {}));
    EXPECT_FALSE(noMessage.errorMessage.has_value());
    // The error envelope's null message is the byte 00 after the code.
    EXPECT_EQ(mc.encodeErrorEnvelope("E", std::nullopt, {}).toHex(), QByteArray("0107014500"
                                                                                "00"));

    // A trailing stack trace is accepted.
    MethodEnvelope traced =
        mc.decodeEnvelope(hex("01070145"
                              "00"
                              "00"
                              "070174"));
    EXPECT_EQ(traced.kind, MethodEnvelope::Kind::error);

    EXPECT_EQ(mc.decodeEnvelope(QByteArray()).kind, MethodEnvelope::Kind::notImplemented);

    const std::pair<const char*, QByteArray> bad[] = {
        {"unknown envelope flag", hex("0200")},
        {"success without value", hex("00")},
        {"error code not text", hex("01"
                                    "00"
                                    "00"
                                    "00")},
        {"error message not text", hex("01070145"
                                       "01"
                                       "00")},
        {"call name not text", hex("0300000000"
                                   "00")},
        {"call without arguments", hex("070161")},
    };
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        if (std::string(name).rfind("call", 0) == 0) {
            EXPECT_THROW(mc.decodeMethodCall(bytes), CodecError);
        } else {
            EXPECT_THROW(mc.decodeEnvelope(bytes), CodecError);
        }
    }
}

}  // namespace
