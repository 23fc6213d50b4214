#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/method_codec.h"

// The standard format: one type byte per value, then its payload in little-endian order.
// Sizes use a short form (one byte below 254; 254 then two bytes; 255 then four bytes). Numeric
// arrays and doubles are aligned to their element size, counted from the start of the buffer, so
// the reader can view them in place.

namespace engine {
namespace {

enum CodecType : uint8_t {
    kCodecNull = 0,
    kCodecTrue = 1,
    kCodecFalse = 2,
    kCodecInt32 = 3,
    kCodecInt64 = 4,
    kCodecLargeInt = 5,  // legacy: a decimal text; read, never written
    kCodecFloat64 = 6,
    kCodecString = 7,
    kCodecUint8List = 8,
    kCodecInt32List = 9,
    kCodecInt64List = 10,
    kCodecFloat64List = 11,
    kCodecList = 12,
    kCodecMap = 13,
    kCodecFloat32List = 14,
};

// Nesting deeper than this is refused rather than risking the stack on hostile input.
constexpr int kCodecMaxDepth = 512;

class CodecWriter {
public:
    QByteArray out;

    void byte(uint8_t b) { out.append(static_cast<char>(b)); }
    void raw(const void* data, size_t n) {
        out.append(static_cast<const char*>(data), static_cast<qsizetype>(n));
    }
    template <typename T>
    void scalar(T v) {
        T le = qToLittleEndian(v);
        raw(&le, sizeof le);
    }
    void align(size_t to) {
        while (out.size() % static_cast<qsizetype>(to) != 0) byte(0);
    }
    void size(size_t n) {
        if (n > std::numeric_limits<uint32_t>::max()) throw CodecError{"value too large to encode"};
        if (n < 254) {
            byte(static_cast<uint8_t>(n));
        } else if (n <= 0xffff) {
            byte(254);
            scalar<uint16_t>(static_cast<uint16_t>(n));
        } else {
            byte(255);
            scalar<uint32_t>(static_cast<uint32_t>(n));
        }
    }
    template <typename T>
    void array(uint8_t type, const std::vector<T>& v) {
        byte(type);
        size(v.size());
        if constexpr (sizeof(T) > 1) align(sizeof(T));
        for (const T& x : v) {
            if constexpr (std::is_floating_point_v<T>) {
                using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
                U bits;
                std::memcpy(&bits, &x, sizeof bits);
                scalar<U>(bits);
            } else {
                scalar<T>(x);
            }
        }
    }

    void value(const EncodableValue& v) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    byte(kCodecNull);
                } else if constexpr (std::is_same_v<T, bool>) {
                    byte(x ? kCodecTrue : kCodecFalse);
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    byte(kCodecInt32);
                    scalar<int32_t>(x);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    // As the format's other writers do: a whole number that fits in 32 bits
                    // travels as an int32, whatever width the sender held it in. Readers take
                    // either width (`EncodableValue::longValue`).
                    if (x >= std::numeric_limits<int32_t>::min() &&
                        x <= std::numeric_limits<int32_t>::max()) {
                        byte(kCodecInt32);
                        scalar<int32_t>(static_cast<int32_t>(x));
                    } else {
                        byte(kCodecInt64);
                        scalar<int64_t>(x);
                    }
                } else if constexpr (std::is_same_v<T, double>) {
                    byte(kCodecFloat64);
                    align(8);
                    uint64_t bits;
                    std::memcpy(&bits, &x, sizeof bits);
                    scalar<uint64_t>(bits);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    byte(kCodecString);
                    size(x.size());
                    raw(x.data(), x.size());
                } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
                    byte(kCodecUint8List);
                    size(x.size());
                    raw(x.data(), x.size());
                } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                    array(kCodecInt32List, x);
                } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
                    array(kCodecInt64List, x);
                } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                    array(kCodecFloat64List, x);
                } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                    array(kCodecFloat32List, x);
                } else if constexpr (std::is_same_v<T, EncodableList>) {
                    byte(kCodecList);
                    size(x.size());
                    for (const auto& item : x) value(item);
                } else if constexpr (std::is_same_v<T, EncodableMap>) {
                    byte(kCodecMap);
                    size(x.size());
                    for (const auto& [k, item] : x) {
                        value(k);
                        value(item);
                    }
                }
            },
            v.variant());
    }
};

class CodecReader {
public:
    explicit CodecReader(const QByteArray& bytes)
        : data_(reinterpret_cast<const uint8_t*>(bytes.constData())),
          size_(static_cast<size_t>(bytes.size())),
          reserveBudget_(size_) {}

    bool atEnd() const { return pos_ == size_; }

    uint8_t byte() {
        need(1);
        return data_[pos_++];
    }
    template <typename T>
    T scalar() {
        need(sizeof(T));
        T v;
        std::memcpy(&v, data_ + pos_, sizeof v);
        pos_ += sizeof v;
        return qFromLittleEndian(v);
    }
    void align(size_t to) {
        size_t mod = pos_ % to;
        if (mod != 0) skip(to - mod);
    }
    void skip(size_t n) {
        need(n);
        pos_ += n;
    }
    size_t size() {
        uint8_t b = byte();
        if (b < 254) return b;
        if (b == 254) return scalar<uint16_t>();
        return scalar<uint32_t>();
    }
    // A count of items each at least `minBytes` long, checked against what is left, so that a
    // forged count cannot make us reserve gigabytes.
    size_t count(size_t minBytes) {
        size_t n = size();
        if (minBytes > 0 && n > (size_ - pos_) / minBytes) fail("length exceeds the data");
        return n;
    }
    template <typename T>
    std::vector<T> array() {
        size_t n = count(sizeof(T));
        if constexpr (sizeof(T) > 1) align(sizeof(T));
        need(n * sizeof(T));
        std::vector<T> v(n);
        for (size_t i = 0; i < n; ++i) {
            if constexpr (std::is_floating_point_v<T>) {
                using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
                U bits = scalar<U>();
                std::memcpy(&v[i], &bits, sizeof bits);
            } else {
                v[i] = scalar<T>();
            }
        }
        return v;
    }
    std::string text() {
        size_t n = count(1);
        need(n);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

    EncodableValue value(int depth = 0) {
        if (depth > kCodecMaxDepth) fail("nesting too deep");
        uint8_t type = byte();
        switch (type) {
            case kCodecNull:
                return {};
            case kCodecTrue:
                return true;
            case kCodecFalse:
                return false;
            case kCodecInt32:
                return scalar<int32_t>();
            case kCodecInt64:
                return scalar<int64_t>();
            case kCodecLargeInt:
                return text();
            case kCodecFloat64: {
                align(8);
                uint64_t bits = scalar<uint64_t>();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return d;
            }
            case kCodecString:
                return text();
            case kCodecUint8List: {
                size_t n = count(1);
                need(n);
                std::vector<uint8_t> v(data_ + pos_, data_ + pos_ + n);
                pos_ += n;
                return v;
            }
            case kCodecInt32List:
                return array<int32_t>();
            case kCodecInt64List:
                return array<int64_t>();
            case kCodecFloat64List:
                return array<double>();
            case kCodecFloat32List:
                return array<float>();
            case kCodecList: {
                size_t n = count(1);
                EncodableList list;
                // Each declared count is checked against the bytes left, but nested lists would
                // still each reserve that much, level after level. Every item takes at least one
                // byte of input, so all reservations together need never exceed the input's size.
                const size_t reserved = std::min(n, reserveBudget_);
                reserveBudget_ -= reserved;
                list.reserve(reserved);
                for (size_t i = 0; i < n; ++i) list.push_back(value(depth + 1));
                return list;
            }
            case kCodecMap: {
                size_t n = count(2);
                EncodableMap map;
                for (size_t i = 0; i < n; ++i) {
                    EncodableValue key = value(depth + 1);
                    EncodableValue item = value(depth + 1);
                    map.insert_or_assign(std::move(key), std::move(item));
                }
                return map;
            }
            default:
                fail("unknown type byte " + std::to_string(type));
        }
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw CodecError{why + " at offset " + std::to_string(pos_)};
    }

private:
    void need(size_t n) const {
        if (n > size_ - pos_) fail("message truncated");
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    size_t reserveBudget_;  // list items still allowed to be reserved ahead
};

}  // namespace

const StandardMessageCodec& StandardMessageCodec::instance() {
    static const StandardMessageCodec codec;
    return codec;
}

QByteArray StandardMessageCodec::encode(const EncodableValue& value) const {
    CodecWriter w;
    w.value(value);
    return w.out;
}

EncodableValue StandardMessageCodec::decode(const QByteArray& bytes) const {
    CodecReader r(bytes);
    EncodableValue v = r.value();
    if (!r.atEnd()) r.fail("trailing bytes after the value");
    return v;
}

const StandardMethodCodec& StandardMethodCodec::instance() {
    static const StandardMethodCodec codec;
    return codec;
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall& call) const {
    CodecWriter w;
    w.value(EncodableValue(call.method));
    w.value(call.arguments);
    return w.out;
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray& bytes) const {
    CodecReader r(bytes);
    EncodableValue name = r.value();
    auto* method = std::get_if<std::string>(&name);
    if (!method) r.fail("method name is not a string");
    MethodCall call{*method, r.value()};
    if (!r.atEnd()) r.fail("trailing bytes after the method call");
    return call;
}

QByteArray StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& value) const {
    CodecWriter w;
    w.byte(0);
    w.value(value);
    return w.out;
}

QByteArray StandardMethodCodec::encodeErrorEnvelope(const std::string& code,
                                                    const std::optional<std::string>& message,
                                                    const EncodableValue& details) const {
    CodecWriter w;
    w.byte(1);
    w.value(EncodableValue(code));
    w.value(message ? EncodableValue(*message) : EncodableValue());
    w.value(details);
    return w.out;
}

MethodEnvelope StandardMethodCodec::decodeEnvelope(const QByteArray& bytes) const {
    MethodEnvelope envelope;
    if (bytes.isEmpty()) return envelope;  // not implemented
    CodecReader r(bytes);
    uint8_t flag = r.byte();
    if (flag == 0) {
        envelope.kind = MethodEnvelope::Kind::success;
        envelope.value = r.value();
    } else if (flag == 1) {
        envelope.kind = MethodEnvelope::Kind::error;
        EncodableValue code = r.value();
        auto* codeText = std::get_if<std::string>(&code);
        if (!codeText) r.fail("error code is not a string");
        envelope.errorCode = *codeText;
        EncodableValue message = r.value();
        if (auto* text = std::get_if<std::string>(&message)) {
            envelope.errorMessage = *text;
        } else if (!message.isNull()) {
            r.fail("error message is neither text nor null");
        }
        envelope.value = r.value();
        // Some senders append a stack trace (text or null); it is accepted and dropped.
        if (!r.atEnd()) {
            EncodableValue trace = r.value();
            if (!trace.isNull() && !std::holds_alternative<std::string>(trace)) {
                r.fail("error stack trace is neither text nor null");
            }
        }
    } else {
        r.fail("unknown envelope flag " + std::to_string(flag));
    }
    if (!r.atEnd()) r.fail("trailing bytes after the envelope");
    return envelope;
}

}  // namespace engine
