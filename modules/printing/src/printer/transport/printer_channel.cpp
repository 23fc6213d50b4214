#include "printing/transport/printer_channel.h"

#include "common/completer.h"
#include "engine/method_channel.h"
#include "engine/method_codec.h"

#include <QCoro/QCoroTask>

#include <variant>

namespace {
engine::BinaryMessenger*& printerChannelMessenger() {
    static engine::BinaryMessenger* messenger = nullptr;
    return messenger;
}
}  // namespace

void PrinterChannel::installMessenger(engine::BinaryMessenger* messenger) {
    printerChannelMessenger() = messenger;
}

QCoro::Task<engine::EncodableValue> PrinterChannel::invoke(std::string method,
                                                           engine::EncodableMap arguments) const {
    engine::BinaryMessenger* messenger = printerChannelMessenger();
    if (!messenger) throw PrinterMissingPlugin("No printing plug-in on " + name_);
    Completer<engine::MethodEnvelope> answer;
    engine::MethodChannel(messenger, name_)
        .invokeMethod(method,
                      arguments.empty() ? engine::EncodableValue()
                                        : engine::EncodableValue(std::move(arguments)),
                      [answer](const engine::MethodEnvelope& envelope) mutable {
                          answer.tryComplete(envelope);
                      });
    const engine::MethodEnvelope envelope = co_await answer.future();
    switch (envelope.kind) {
        case engine::MethodEnvelope::Kind::success: co_return envelope.value;
        case engine::MethodEnvelope::Kind::error: {
            std::optional<QString> message;
            if (envelope.errorMessage && !envelope.errorMessage->empty()) {
                message = QString::fromStdString(*envelope.errorMessage);
            }
            throw PrinterPlatformError(QString::fromStdString(envelope.errorCode), message);
        }
        default: break;
    }
    throw PrinterMissingPlugin("No implementation for " + method + " on " + name_);
}

QCoro::Task<bool> PrinterChannel::invokeFlag(std::string method, engine::EncodableMap arguments) const {
    const engine::EncodableValue value = co_await invoke(std::move(method), std::move(arguments));
    const bool* flag = std::get_if<bool>(&value);
    co_return flag && *flag;
}
