#include "network/transport_error.h"

#include "network/api_request.h"

TransportError::TransportError(TransportErrorKind kind, std::shared_ptr<ApiRequest> request,
                               QString message)
    : kind(kind), request(std::move(request)), message(std::move(message)) {}

const char* TransportError::what() const noexcept {
    what_ = (kindName(kind) + QStringLiteral(": ") + message).toStdString();
    return what_.c_str();
}

QString TransportError::kindName(TransportErrorKind kind) {
    switch (kind) {
        case TransportErrorKind::connectionTimeout:
            return QStringLiteral("connectionTimeout");
        case TransportErrorKind::sendTimeout:
            return QStringLiteral("sendTimeout");
        case TransportErrorKind::receiveTimeout:
            return QStringLiteral("receiveTimeout");
        case TransportErrorKind::badCertificate:
            return QStringLiteral("badCertificate");
        case TransportErrorKind::badResponse:
            return QStringLiteral("badResponse");
        case TransportErrorKind::cancel:
            return QStringLiteral("cancel");
        case TransportErrorKind::connectionError:
            return QStringLiteral("connectionError");
        case TransportErrorKind::unknown:
            return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}
