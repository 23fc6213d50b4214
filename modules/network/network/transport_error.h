#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "network/failure.h"
#include "network/http_response.h"

struct ApiRequest;

// The kinds of transport failure, in the HTTP client's order.
enum class TransportErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,  // an answer whose status the request does not accept; the answer is attached
    cancel,
    connectionError,
    unknown,
};

// A failure of the transport or of a step of the request chain, with the request it belongs to
// and, for a bad answer, the answer. A step may attach an error value: a text, a Failure, or the
// exception that caused it.
class TransportError : public std::exception {
public:
    TransportError(TransportErrorKind kind, std::shared_ptr<ApiRequest> request,
                   QString message = {});

    TransportErrorKind kind;
    std::shared_ptr<ApiRequest> request;
    std::optional<HttpResponse> response;
    QString message;
    // Some of the request was written to the connection: the server may have acted on it, so it
    // is never sent again on the client's own initiative.
    bool requestSent = false;
    // Attached error value (at most one is set).
    std::optional<QString> errorText;
    std::optional<Failure> failureValue;
    std::exception_ptr cause;

    const char* what() const noexcept override;
    static QString kindName(TransportErrorKind kind);

private:
    mutable std::string what_;
};
