#pragma once

#include <QByteArray>
#include <optional>
#include <string>

#include "engine/encodable_value.h"
#include "engine/method_call.h"

namespace engine {

// Thrown when bytes do not decode as the standard format (truncated, unknown type, bad envelope).
struct CodecError {
    std::string what;
};

// The engine's standard binary format for values.
class StandardMessageCodec {
public:
    static const StandardMessageCodec& instance();
    QByteArray encode(const EncodableValue& value) const;
    // Throws CodecError on malformed input; the whole buffer must be consumed.
    EncodableValue decode(const QByteArray& bytes) const;
};

// A decoded reply envelope.
struct MethodEnvelope {
    enum class Kind { success, error, notImplemented } kind = Kind::notImplemented;
    EncodableValue value;                     // success value, or error details
    std::string errorCode;                    // error only
    std::optional<std::string> errorMessage;  // error only; null in the envelope when empty
};

// Method calls and their success / error / not-implemented envelopes over the standard format.
class StandardMethodCodec {
public:
    static const StandardMethodCodec& instance();
    QByteArray encodeMethodCall(const MethodCall& call) const;
    MethodCall decodeMethodCall(const QByteArray& bytes) const;  // throws CodecError
    QByteArray encodeSuccessEnvelope(const EncodableValue& value) const;
    QByteArray encodeErrorEnvelope(const std::string& code,
                                   const std::optional<std::string>& message,
                                   const EncodableValue& details) const;
    // An empty reply decodes as not implemented; anything else malformed throws CodecError.
    MethodEnvelope decodeEnvelope(const QByteArray& bytes) const;
};

}  // namespace engine
