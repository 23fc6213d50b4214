#include "network/error_handler.h"

#include "network/api_request.h"
#include "network/data_source.h"
#include "network/network_environment.h"
#include "network/transport_error.h"
#include "utils/json_read.h"

namespace {

// The text of a transport error for the log: kind, request line (no query: it may carry
// credentials), message and attached error.
QString errorHandlerDescribe(const TransportError& error) {
    QString text = QStringLiteral("TransportError [%1]").arg(TransportError::kindName(error.kind));
    if (error.request) {
        text += QLatin1Char(' ') + error.request->method + QLatin1Char(' ') +
                error.request->url().adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    }
    if (error.response) text += QStringLiteral(" status %1").arg(error.response->statusCode);
    if (!error.message.isEmpty()) text += QStringLiteral(": ") + error.message;
    if (error.errorText) text += QStringLiteral(" (") + *error.errorText + QLatin1Char(')');
    if (error.cause) {
        try {
            std::rethrow_exception(error.cause);
        } catch (const std::exception& cause) {
            text += QStringLiteral(" caused by: ") + QString::fromUtf8(cause.what());
        } catch (...) {
            text += QStringLiteral(" caused by an unknown error");
        }
    }
    return text;
}

// Only the families that carry the signed-in account's token end the session on an
// authorization failure; a payment provider's refusal says nothing about it.
void errorHandlerSignOut(const TransportError& error, NetworkEnvironment& env) {
    const ApiType type = error.request ? error.request->apiType : ApiType::system;
    if (api_type::isOwnSession(type)) env.startLogout();
}

QString errorHandlerDescriptionText(const Json& body) {
    using namespace json_read;
    const std::optional<QString> text = hasNonNull(body, "error_description")
                                            ? getString(body["error_description"])
                                            : getString(member(body, "msg"));
    return text.value_or(QString());
}

Failure errorHandlerBadResponse(const TransportError& error, std::exception_ptr errorPtr,
                                NetworkEnvironment& env) {
    using namespace json_read;
    const HttpResponse* answer = error.response ? &*error.response : nullptr;
    if (!answer || answer->statusCode <= 0) {
        return data_source::getFailure(DataSource::errorDefault, errorPtr, env);
    }
    const int status = answer->statusCode;
    static const Json noBody;
    const Json& body = answer->data.is_object() ? answer->data : noBody;
    switch (status) {
        case 400: {
            const QString text = errorHandlerDescriptionText(body);
            if (!text.isEmpty()) return Failure{400, text, true, errorPtr};
            return data_source::getFailure(DataSource::badRequest, errorPtr, env);
        }
        case 403: {
            const QString text = errorHandlerDescriptionText(body);
            if (!text.isEmpty()) return Failure{403, text, true, errorPtr};
            errorHandlerSignOut(error, env);
            return data_source::getFailure(DataSource::forbidden, errorPtr, env);
        }
        case 404:
            return data_source::getFailure(DataSource::notFound, errorPtr, env);
        case 500:
            return data_source::getFailure(DataSource::internalServerError, errorPtr, env);
        case 401:
            errorHandlerSignOut(error, env);
            return data_source::getFailure(DataSource::unautorised, errorPtr, env);
        default: {
            QString text;
            const Json& nested = member(body, "error");
            if (nested.is_object()) text = getString(member(nested, "message")).value_or(QString());
            if (text.isEmpty()) {
                text = (hasNonNull(body, "message") ? getString(body["message"])
                                                    : getString(member(body, "msg")))
                           .value_or(QString());
            }
            if (!text.isEmpty()) return Failure{status, text, true, errorPtr};
            return data_source::getFailure(DataSource::errorDefault, errorPtr, env);
        }
    }
}

}  // namespace

ErrorHandler::ErrorHandler(Failure failure)
    : failure(std::move(failure)), what_(this->failure.errorMessage.toStdString()) {}

ErrorHandler ErrorHandler::handle(std::exception_ptr error) {
    return handle(std::move(error), NetworkEnvironment::current());
}

ErrorHandler ErrorHandler::handle(std::exception_ptr error, NetworkEnvironment& env) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const ErrorHandler& handler) {
        // Already mapped: wrapping it again would lose the server's code and message.
        return handler;
    } catch (const TransportError& transport) {
        if (transport.failureValue) return ErrorHandler(*transport.failureValue);
        return ErrorHandler(handleTransportError(transport, error, env));
    } catch (...) {
    }
    return ErrorHandler(data_source::getFailure(DataSource::errorDefault, error, env));
}

Failure ErrorHandler::handleTransportError(const TransportError& error, std::exception_ptr errorPtr,
                                           NetworkEnvironment& env) {
    switch (error.kind) {
        case TransportErrorKind::connectionTimeout:
            return data_source::getFailure(DataSource::connectTimeout, errorPtr, env);
        case TransportErrorKind::sendTimeout:
            return data_source::getFailure(DataSource::sendTimeOut, errorPtr, env);
        case TransportErrorKind::receiveTimeout:
            return data_source::getFailure(DataSource::receiveTimeout, errorPtr, env);
        case TransportErrorKind::badCertificate:
            env.logError(errorHandlerDescribe(error), errorPtr);
            return data_source::getFailure(DataSource::errorDefault, errorPtr, env);
        case TransportErrorKind::badResponse:
            env.logError(errorHandlerDescribe(error), errorPtr);
            return errorHandlerBadResponse(error, errorPtr, env);
        case TransportErrorKind::cancel:
            if (error.errorText == QStringLiteral("paging-overload")) {
                return data_source::getFailure(DataSource::pagingOverload, errorPtr, env);
            }
            return data_source::getFailure(DataSource::cancel, errorPtr, env);
        case TransportErrorKind::connectionError:
            return data_source::getFailure(DataSource::noInternetConnection, errorPtr, env);
        case TransportErrorKind::unknown:
            env.logError(errorHandlerDescribe(error), errorPtr);
            return data_source::getFailure(DataSource::errorDefault, errorPtr, env);
    }
    return data_source::getFailure(DataSource::errorDefault, errorPtr, env);
}
