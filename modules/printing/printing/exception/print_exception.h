#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

// The one error a printer transport raises for a failed job; its message is shown to the user.
class PrintException : public std::runtime_error {
public:
    explicit PrintException(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Turns a native side's failure (a code and maybe a message) into the PrintException to raise.
// For the connection, device, permission and write codes it first calls onLost, which printers
// use to forget their connection so that the next job connects again.
namespace PrinterExceptionHandler {
PrintException handlePlatformException(const QString& code, const std::optional<QString>& message,
                                       const std::function<void()>& onLost);
}
