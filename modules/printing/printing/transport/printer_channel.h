#pragma once

#include "engine/encodable_value.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace QCoro {
template <typename T>
class Task;
}
namespace engine {
class BinaryMessenger;
}

// A failure the native printing side reported: a text code and maybe a message.
class PrinterPlatformError : public std::runtime_error {
public:
    PrinterPlatformError(QString code, std::optional<QString> message)
        : std::runtime_error((code + ": " + message.value_or(QString())).toStdString()),
          code_(std::move(code)), message_(std::move(message)) {}
    const QString& code() const { return code_; }
    const std::optional<QString>& message() const { return message_; }

private:
    QString code_;
    std::optional<QString> message_;
};

// Nothing answers the method: no plug-in on the channel, or one that lacks the method.
class PrinterMissingPlugin : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One named channel to the native printing plug-in, with the standard method codec. The
// messenger is the running engine's, installed once at start-up (tests install a pair's side).
class PrinterChannel {
public:
    static constexpr const char* kUsb = "printing/usb_printer";
    static constexpr const char* kSunmi = "printing/sunmi_printer";
    static constexpr const char* kImin = "printing/imin_printer";
    static constexpr const char* kMposPro = "external_sdk_adapter/mpos_pro_printer";

    explicit PrinterChannel(std::string name) : name_(std::move(name)) {}

    static void installMessenger(engine::BinaryMessenger* messenger);

    // The answer; throws PrinterPlatformError for an error answer and PrinterMissingPlugin when
    // nothing answers the method.
    QCoro::Task<engine::EncodableValue> invoke(std::string method,
                                               engine::EncodableMap arguments = {}) const;
    // Invokes and reads the answer as a flag: only true counts, null and anything else are false.
    QCoro::Task<bool> invokeFlag(std::string method, engine::EncodableMap arguments = {}) const;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};
