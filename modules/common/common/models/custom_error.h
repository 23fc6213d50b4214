#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

// The coded error that data and order helpers throw ("product_not_found", "id_is_null", ...).
// The message is a technical text or a text for the user.
class CustomError : public std::exception {
public:
    explicit CustomError(QString code, std::optional<QString> message = std::nullopt,
                         std::optional<QString> stackTrace = std::nullopt)
        : code_(std::move(code)),
          message_(std::move(message)),
          stackTrace_(std::move(stackTrace)),
          what_(toString().toStdString()) {}

    const QString& code() const { return code_; }
    const std::optional<QString>& message() const { return message_; }
    const std::optional<QString>& stackTrace() const { return stackTrace_; }

    // The message when there is one, else "CustomError(<code>)".
    QString toString() const {
        return message_ ? *message_ : QStringLiteral("CustomError(") + code_ + QLatin1Char(')');
    }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString code_;
    std::optional<QString> message_;
    std::optional<QString> stackTrace_;
    std::string what_;
};
