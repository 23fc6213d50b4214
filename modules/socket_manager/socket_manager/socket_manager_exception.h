#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

// Every failure the device link reports to its callers. Link layers pass these on unchanged and
// wrap anything else once, so callers tell a link failure from any other error by this base.
class SocketManagerException : public std::runtime_error {
public:
    explicit SocketManagerException(const QString& message, std::exception_ptr cause = nullptr)
        : std::runtime_error(message.toStdString()), message_(message), cause_(cause) {}
    const QString& message() const { return message_; }
    std::exception_ptr cause() const { return cause_; }

private:
    QString message_;
    std::exception_ptr cause_;
};

#define ZENTIL_LINK_EXCEPTION(Name)                          \
    class Name : public SocketManagerException {             \
    public:                                                  \
        using SocketManagerException::SocketManagerException; \
    };

ZENTIL_LINK_EXCEPTION(ConnectionException)
ZENTIL_LINK_EXCEPTION(NetworkUnavailableException)
ZENTIL_LINK_EXCEPTION(NetworkTimeoutException)
ZENTIL_LINK_EXCEPTION(NetworkIOException)
ZENTIL_LINK_EXCEPTION(MessageFormatException)
ZENTIL_LINK_EXCEPTION(PusherSubscriptionException)

#undef ZENTIL_LINK_EXCEPTION
