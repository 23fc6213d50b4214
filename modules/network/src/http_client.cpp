#include "network/http_client.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>

#include <atomic>

#include "network/cancel_token.h"

namespace {

std::atomic<quint64> httpClientSerial{0};

// The phase a request is in, for its time-outs: connecting (address, TCP and TLS), sending the
// body, waiting for and receiving the answer.

bool httpClientIsJsonType(const QString& contentType) {
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("application/json") || type == QLatin1String("text/json") ||
           type.endsWith(QLatin1String("+json"));
}

TransportErrorKind httpClientKindOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::SslHandshakeFailedError:
            return TransportErrorKind::badCertificate;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            return TransportErrorKind::connectionError;
        case QNetworkReply::TimeoutError:
            return TransportErrorKind::receiveTimeout;
        case QNetworkReply::OperationCanceledError:
            return TransportErrorKind::cancel;
        default:
            return TransportErrorKind::unknown;
    }
}

QByteArray httpClientEncodeJson(const Json& json) {
    if (json.is_string()) return QByteArray::fromStdString(json.get<std::string>());
    return QByteArray::fromStdString(json.dump());
}

}  // namespace

// Named, not anonymous: these live in the frame of a coroutine with external linkage.
namespace http_client_detail {

enum class HttpClientPhase { connecting, sending, receiving };

enum class HttpClientAbort { none, connectTimeout, sendTimeout, receiveTimeout, cancelled };

// Everything that watches one reply: its phase and time-out, why it was aborted, and the download
// file. Lives for the duration of one send.
struct HttpClientWatch {
    HttpClientPhase phase = HttpClientPhase::connecting;
    HttpClientAbort abort = HttpClientAbort::none;
    bool hasBody = false;
    QTimer timer;
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    QByteArray errorBody;  // a download's answer whose status is not accepted
    std::unique_ptr<QSaveFile> file;
    bool fileFailed = false;

    void arm(std::chrono::milliseconds timeout) {
        timer.stop();
        if (timeout.count() > 0) timer.start(timeout);
    }
    void startReceiving() {
        phase = HttpClientPhase::receiving;
        arm(receiveTimeout);
    }
    // The connection stands (TCP and, for https, TLS): the body goes out next, or the wait for
    // the answer starts.
    void connected() {
        if (phase != HttpClientPhase::connecting) return;
        if (hasBody) {
            phase = HttpClientPhase::sending;
            arm(sendTimeout);
        } else {
            startReceiving();
        }
    }
    void sent() {
        if (phase == HttpClientPhase::receiving) return;
        startReceiving();
    }
    void abortWith(QNetworkReply* reply, HttpClientAbort reason) {
        if (abort != HttpClientAbort::none || reply->isFinished()) return;
        abort = reason;
        timer.stop();
        reply->abort();
    }
    void dataArrived() {
        if (phase != HttpClientPhase::receiving)
            startReceiving();
        else
            arm(receiveTimeout);  // the time-out counts between chunks of the answer
    }
};

// Whatever ends a send, the reply's handlers (which see the watch) are cut first.
struct HttpClientReplyRelease {
    QNetworkReply* reply;
    CancelToken* token;
    ~HttpClientReplyRelease() {
        if (token) QObject::disconnect(token, nullptr, reply, nullptr);
        reply->disconnect();
        reply->deleteLater();
    }
};

}  // namespace http_client_detail

using http_client_detail::HttpClientAbort;
using http_client_detail::HttpClientPhase;
using http_client_detail::HttpClientReplyRelease;
using http_client_detail::HttpClientWatch;

HttpClient::HttpClient(ApiType apiType, QObject* parent)
    : QObject(parent), apiType_(apiType), manager_(new QNetworkAccessManager(this)) {}

HttpClient::~HttpClient() = default;

void HttpClient::setExtraCaCertificates(const QList<QByteArray>& pemCertificates) {
    if (pemCertificates.isEmpty()) {
        sslConfiguration_.reset();
        return;
    }
    auto configuration =
        std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
    QList<QSslCertificate> certificates;
    for (const QByteArray& pem : pemCertificates) certificates += QSslCertificate::fromData(pem);
    configuration->addCaCertificates(certificates);
    sslConfiguration_ = std::move(configuration);
}

void HttpClient::addInterceptor(std::unique_ptr<Interceptor> interceptor) {
    interceptors_.push_back(std::move(interceptor));
}

std::shared_ptr<ApiRequest> HttpClient::newRequest(const QString& method,
                                                   const QString& path) const {
    auto request = std::make_shared<ApiRequest>();
    request->apiType = apiType_;
    request->method = method;
    request->baseUrl = baseUrl_;
    request->path = path;
    if (apiType_ != ApiType::custom) request->headers = headers_;
    request->connectTimeout = connectTimeout;
    request->sendTimeout = sendTimeout;
    request->receiveTimeout = receiveTimeout;
    request->serial = ++httpClientSerial;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::fetch(std::shared_ptr<ApiRequest> request) {
    std::optional<TransportError> failure;
    std::optional<HttpResponse> response;
    std::exception_ptr thrown;

    // Request phase.
    try {
        for (const auto& step : interceptors_) {
            RequestOutcome outcome = co_await step->onRequest(request);
            if (outcome.kind == RequestOutcome::Kind::resolve) {
                response = std::move(outcome.response);
                break;
            }
            if (outcome.kind == RequestOutcome::Kind::reject) {
                if (outcome.error->kind != TransportErrorKind::cancel) throw *outcome.error;
                failure = std::move(outcome.error);
                break;
            }
        }
    } catch (const TransportError&) {
        throw;
    } catch (...) {
        thrown = std::current_exception();
    }
    if (thrown) {
        TransportError error(TransportErrorKind::unknown, request);
        error.cause = thrown;
        throw error;
    }

    if (!failure && !response) {
        try {
            response = co_await send(request);
        } catch (const TransportError& error) {
            failure = error;
        }
    }

    if (response) {
        for (const auto& step : interceptors_) step->onResponse(*response);
        co_return std::move(*response);
    }

    // Error phase.
    for (const auto& step : interceptors_) {
        std::optional<HttpResponse> answer = co_await step->onError(*failure);
        if (answer) co_return std::move(*answer);
    }
    throw *failure;
}

QCoro::Task<HttpResponse> HttpClient::send(std::shared_ptr<ApiRequest> request) {
    if (request->cancelToken && request->cancelToken->isCancelled()) {
        TransportError error(TransportErrorKind::cancel, request,
                             QStringLiteral("Request cancelled"));
        error.errorText = request->cancelToken->reason();
        throw error;
    }

    const QUrl url = request->url();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        throw TransportError(TransportErrorKind::unknown, request,
                             QStringLiteral("Invalid request address: ") + url.toString());
    }

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::NoLessSafeRedirectPolicy);
    if (sslConfiguration_) networkRequest.setSslConfiguration(*sslConfiguration_);
    for (const auto& [name, value] : request->headers) {
        if (value.is_null()) continue;
        networkRequest.setRawHeader(name.toUtf8(), HttpHeaders::valueText(value).toUtf8());
    }

    // A body without a declared type: forms are multipart, everything else JSON.
    const RequestBody& body = request->body;
    const bool declaredType = request->headers.contains(QStringLiteral("content-type"));
    QByteArray payload;
    QHttpMultiPart* multiPart = nullptr;
    if (const Json* json = body.json()) {
        payload = httpClientEncodeJson(*json);
        if (!declaredType) {
            networkRequest.setRawHeader(
                "Content-Type",
                request->contentType.value_or(QStringLiteral("application/json")).toUtf8());
        }
    } else if (const QByteArray* bytes = body.bytes()) {
        payload = *bytes;
        if (!declaredType) {
            networkRequest.setRawHeader(
                "Content-Type",
                request->contentType.value_or(QStringLiteral("application/octet-stream")).toUtf8());
        }
    } else if (const FormData* form = body.form()) {
        multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& field : form->fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(field.name));
            part.setBody(field.value.toUtf8());
            multiPart->append(part);
        }
        for (const auto& file : form->files) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                               .arg(file.name, file.fileName));
            part.setHeader(QNetworkRequest::ContentTypeHeader,
                           file.contentType.isEmpty() ? QStringLiteral("application/octet-stream")
                                                      : file.contentType);
            part.setBody(file.content);
            multiPart->append(part);
        }
        if (declaredType) {
            // A declared multipart type must carry the boundary of the parts.
            networkRequest.setRawHeader("Content-Type",
                                        "multipart/form-data; boundary=" + multiPart->boundary());
        }
    }

    HttpClientWatch watch;
    watch.hasBody = !payload.isEmpty() || multiPart != nullptr;
    watch.sendTimeout = request->sendTimeout;
    watch.receiveTimeout = request->receiveTimeout;
    watch.timer.setSingleShot(true);

    if (!request->savePath.isEmpty()) {
        watch.file = std::make_unique<QSaveFile>(request->savePath);
        if (!watch.file->open(QIODevice::WriteOnly)) {
            TransportError error(
                TransportErrorKind::unknown, request,
                QStringLiteral("Cannot write the download to ") + request->savePath);
            throw error;
        }
    }

    const QByteArray verb = request->method.toUpper().toLatin1();
    QNetworkReply* reply = nullptr;
    if (verb == "HEAD") {
        reply = manager_->head(networkRequest);
    } else if (multiPart) {
        reply = manager_->sendCustomRequest(networkRequest, verb, multiPart);
        multiPart->setParent(reply);
    } else if (watch.hasBody) {
        reply = manager_->sendCustomRequest(networkRequest, verb, payload);
    } else {
        reply = manager_->sendCustomRequest(networkRequest, verb);
    }
    HttpClientReplyRelease replyRelease{reply, request->cancelToken.get()};

    QObject::connect(&watch.timer, &QTimer::timeout, &watch.timer, [&watch, reply] {
        switch (watch.phase) {
            case HttpClientPhase::connecting:
                watch.abortWith(reply, HttpClientAbort::connectTimeout);
                break;
            case HttpClientPhase::sending:
                watch.abortWith(reply, HttpClientAbort::sendTimeout);
                break;
            case HttpClientPhase::receiving:
                watch.abortWith(reply, HttpClientAbort::receiveTimeout);
                break;
        }
    });
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [&watch] { watch.connected(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [&watch](qint64 sent, qint64 total) {
                         if (sent > 0) watch.connected();
                         if (total > 0 && sent >= total) watch.sent();
                     });
    // Emitted once the request's head is written, before its body: the connection stands.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [&watch] { watch.connected(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [&watch] { watch.dataArrived(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&watch, reply, request] {
        watch.dataArrived();
        if (!watch.file) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        if (request->statusIsValid(status)) {
            if (!watch.fileFailed && watch.file->write(chunk) != chunk.size())
                watch.fileFailed = true;
        } else {
            watch.errorBody += chunk;
        }
    });
    if (request->cancelToken) {
        QObject::connect(request->cancelToken.get(), &CancelToken::cancelled, reply,
                         [&watch, reply] { watch.abortWith(reply, HttpClientAbort::cancelled); });
    }
    watch.arm(request->connectTimeout);

    co_await reply;
    watch.timer.stop();

    // A time-out or cancellation of ours.
    switch (watch.abort) {
        case HttpClientAbort::connectTimeout:
            throw TransportError(TransportErrorKind::connectionTimeout, request,
                                 QStringLiteral("Connection timed out"));
        case HttpClientAbort::sendTimeout:
            throw TransportError(TransportErrorKind::sendTimeout, request,
                                 QStringLiteral("Sending the request timed out"));
        case HttpClientAbort::receiveTimeout:
            throw TransportError(TransportErrorKind::receiveTimeout, request,
                                 QStringLiteral("Receiving the answer timed out"));
        case HttpClientAbort::cancelled: {
            TransportError error(TransportErrorKind::cancel, request,
                                 QStringLiteral("Request cancelled"));
            error.errorText = request->cancelToken ? request->cancelToken->reason() : QString();
            throw error;
        }
        case HttpClientAbort::none:
            break;
    }

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid() || statusAttribute.toInt() <= 0) {
        const QNetworkReply::NetworkError code = reply->error();
        TransportError error(
            code == QNetworkReply::NoError ? TransportErrorKind::unknown : httpClientKindOf(code),
            request, reply->errorString());
        throw error;
    }

    HttpResponse response;
    response.request = request;
    response.statusCode = statusAttribute.toInt();
    response.statusMessage =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        response.headers.emplace_back(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    const bool accepted = request->statusIsValid(response.statusCode);

    if (watch.file) {
        const QByteArray rest = reply->readAll();
        if (accepted) {
            if (!watch.fileFailed && watch.file->write(rest) != rest.size())
                watch.fileFailed = true;
            if (watch.fileFailed || !watch.file->commit()) {
                throw TransportError(
                    TransportErrorKind::unknown, request,
                    QStringLiteral("Cannot write the download to ") + request->savePath);
            }
        } else {
            watch.errorBody += rest;
            watch.file->cancelWriting();
        }
        response.rawBody = accepted ? QByteArray() : watch.errorBody;
    } else {
        response.rawBody = reply->readAll();
    }

    // The body as the request asked for it.
    if (watch.file && accepted) {
        response.data = Json();
    } else if (request->responseType == ResponseType::bytes) {
        response.data = Json::binary(
            std::vector<std::uint8_t>(response.rawBody.begin(), response.rawBody.end()));
    } else if (request->responseType == ResponseType::plain) {
        response.data = QString::fromUtf8(response.rawBody).toStdString();
    } else if (response.rawBody.isEmpty()) {
        response.data = Json();
    } else if (httpClientIsJsonType(response.header(QStringLiteral("content-type")))) {
        response.data =
            Json::parse(response.rawBody.constBegin(), response.rawBody.constEnd(), nullptr, false);
        if (response.data.is_discarded()) {
            response.data = Json();
            if (accepted) {
                throw TransportError(TransportErrorKind::unknown, request,
                                     QStringLiteral("The answer is not valid JSON"));
            }
        }
    } else {
        response.data = QString::fromUtf8(response.rawBody).toStdString();
    }

    if (!accepted) {
        TransportError error(
            TransportErrorKind::badResponse, request,
            QStringLiteral("The server answered with status %1").arg(response.statusCode));
        error.response = std::move(response);
        throw error;
    }
    co_return response;
}
