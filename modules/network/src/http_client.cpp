#include "network/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "common/clock.h"
#include "common/utils/json_parse.h"
#include "network/cancel_token.h"
#include "network/network_settings.h"
#include "utils/log_masker.h"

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

// Errors that Qt derives from the answer's status (404 is "content not found", ...): the status
// itself decides those. Any other error that comes with a status broke the transfer.
bool httpClientStatusError(QNetworkReply::NetworkError code, int status) {
    if (code == QNetworkReply::NoError) return true;
    if (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
        return true;
    if (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError)
        return true;
    if (code == QNetworkReply::ProtocolInvalidOperationError) return true;
    return code == QNetworkReply::ProxyAuthenticationRequiredError && status == 407;
}

// Qt 6.4 may finish a reply whose connection closed before the announced length arrived as if
// it were whole (it depends on whether the close is seen with the last bytes or after them), so
// the length is counted here. When Qt unpacks a compressed answer it drops the length itself.
// A chunked answer cut on a chunk boundary cannot be told apart at this level: a JSON answer
// is then whole only when it parses.
bool httpClientBodyIsWhole(const QNetworkReply* reply, int status, qint64 received) {
    if (status < 200 || status == 204 || status == 304) return true;
    if (reply->operation() == QNetworkAccessManager::HeadOperation) return true;
    if (reply->hasRawHeader("Content-Encoding")) return true;
    bool ok = false;
    const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return !ok || length == received;
}

bool httpClientIsLoopback(const QString& host) {
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

bool httpClientIsTokenChar(char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

// Why a request must not leave as it is; empty when it may. Checked before anything is sent.
QString httpClientRefusal(const ApiRequest& request, const QUrl& url) {
    const bool ownSession =
        request.apiType == ApiType::system || request.apiType == ApiType::systemV2;
    if (request.apiType != ApiType::custom && request.path.contains(QLatin1String("://"))) {
        // A full address in the path leaves the family's host, and the family's headers (the
        // bearer token) would go with it.
        if (!sameOrigin(url, QUrl(request.baseUrl))) {
            return QStringLiteral("A full address in the path must stay on the family's host: ") +
                   url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        }
    }
    if (ownSession && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
        !httpClientIsLoopback(url.host())) {
        return QStringLiteral("The system service is reached over https only: ") +
               url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    }
    for (const auto& [name, value] : request.headers) {
        const QByteArray rawName = name.toUtf8();
        if (rawName.isEmpty() ||
            !std::all_of(rawName.begin(), rawName.end(), httpClientIsTokenChar)) {
            return QStringLiteral("A header name is not a valid token: ") + name;
        }
        const QString text = HttpHeaders::valueText(value);
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
            text.contains(QChar(0))) {
            return QStringLiteral("The value of the header %1 holds a line break").arg(name);
        }
    }
    return {};
}

// A form's parts as multipart/form-data. Names and file names are quoted; a quote or a line
// break in them is escaped as the browsers do, so no part can add headers of its own.
QByteArray httpClientFormQuoted(const QString& text) {
    QByteArray out = text.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return out;
}

QByteArray httpClientMultipart(const FormData& form, const QByteArray& boundary) {
    QByteArray out;
    for (const auto& field : form.fields) {
        out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
               httpClientFormQuoted(field.name) + "\"\r\n\r\n" + field.value.toUtf8() + "\r\n";
    }
    for (const auto& file : form.files) {
        const QString type =
            file.contentType.isEmpty() ? QStringLiteral("application/octet-stream") : file.contentType;
        out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
               httpClientFormQuoted(file.name) + "\"; filename=\"" +
               httpClientFormQuoted(file.fileName) + "\"\r\nContent-Type: " +
               httpClientFormQuoted(type) + "\r\n\r\n" + file.content + "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

const QList<QSslCertificate>& httpClientSystemAuthorities() {
    static const QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    return authorities;
}

}  // namespace

// Named, not anonymous: these live in the frame of a coroutine with external linkage.
namespace http_client_detail {

// A request body that can be read once only. Qt sends a request again on its own when the
// connection closes while it waits for the answer; it can do so only by rewinding the body, and
// this body refuses, so the request fails instead of reaching the server a second time.
class HttpClientOnceOnlyBody : public QIODevice {
public:
    explicit HttpClientOnceOnlyBody(QByteArray data) : data_(std::move(data)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override {
        return qint64(data_.size()) - at_ + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return at_ >= qint64(data_.size()); }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min<qint64>(max, qint64(data_.size()) - at_);
        if (n <= 0) return -1;
        std::memcpy(out, data_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 at_ = 0;
};

// Decoding an answer of this size or more goes to a worker thread, so a large page does not
// hold the UI thread.
constexpr qsizetype kHttpClientWorkerDecodeFrom = 256 * 1024;

struct HttpClientDecoded {
    Json value;
    QString error;  // empty when the text decoded
};

HttpClientDecoded httpClientDecodeJson(const QByteArray& body) {
    HttpClientDecoded decoded;
    try {
        JsonParseLimits limits;
        limits.maxBytes = std::numeric_limits<qsizetype>::max();  // the answer cap applies
        decoded.value =
            JsonParse::parse(std::string_view(body.constData(), size_t(body.size())), limits);
    } catch (const JsonParseError& error) {
        decoded.error = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        decoded.error = QString::fromUtf8(error.what());
    }
    return decoded;
}


enum class HttpClientPhase { connecting, sending, receiving };

enum class HttpClientAbort {
    none,
    connectTimeout,
    sendTimeout,
    receiveTimeout,
    cancelled,
    tooLarge,
    redirectRefused,
};

// Everything that watches one reply: its phase and time-out (on the Clock), why it was aborted,
// whether any of the request was written, the body read so far and the download file. Lives for
// the duration of one send.
struct HttpClientWatch {
    HttpClientPhase phase = HttpClientPhase::connecting;
    HttpClientAbort abort = HttpClientAbort::none;
    QString abortDetail;
    bool hasBody = false;
    bool requestSent = false;  // some of the request went out: it may have reached the server
    bool unseenWrite = false;  // Qt reports nothing when the request is written
    std::unique_ptr<ClockTimer> timer = Clock::instance().createTimer();
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    qint64 maxBytes = 0;
    QByteArray body;       // the answer read so far (not for accepted downloads)
    QByteArray errorBody;  // a download's answer whose status is not accepted
    std::unique_ptr<QSaveFile> file;
    bool fileFailed = false;
    qint64 received = 0;  // body bytes read, whatever they went into
    QUrl lastUrl;  // where the latest hop of the request went

    void arm(std::chrono::milliseconds timeout) {
        timer->stop();
        if (timeout.count() > 0) timer->start(timeout);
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
    void abortWith(QNetworkReply* reply, HttpClientAbort reason, QString detail = {}) {
        if (abort != HttpClientAbort::none || reply->isFinished()) return;
        abort = reason;
        abortDetail = std::move(detail);
        timer->stop();
        reply->abort();
    }
    void dataArrived() {
        requestSent = true;
        if (phase != HttpClientPhase::receiving)
            startReceiving();
        else
            arm(receiveTimeout);  // the time-out counts between chunks of the answer
    }
    // Takes what arrived into the body, within the cap.
    void take(QNetworkReply* reply, QByteArray& into) {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        into += chunk;
        if (qint64(into.size()) > maxBytes) {
            abortWith(reply, HttpClientAbort::tooLarge);
            into.clear();
        }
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

// The failure of a request whose reply has finished: it tells whether the request may have
// reached the server, and a download that did not complete leaves no file.
struct HttpClientFailure {
    HttpClientWatch& watch;
    const std::shared_ptr<ApiRequest>& request;
    TransportError operator()(TransportErrorKind kind, QString message) const {
        if (watch.file) watch.file->cancelWriting();
        TransportError error(kind, request, std::move(message));
        error.requestSent = watch.requestSent;
        return error;
    }
};

}  // namespace http_client_detail

using http_client_detail::HttpClientAbort;
using http_client_detail::HttpClientDecoded;
using http_client_detail::HttpClientFailure;
using http_client_detail::HttpClientOnceOnlyBody;
using http_client_detail::HttpClientPhase;
using http_client_detail::HttpClientReplyRelease;
using http_client_detail::HttpClientWatch;
using http_client_detail::httpClientDecodeJson;
using http_client_detail::kHttpClientWorkerDecodeFrom;

HttpClient::HttpClient(ApiType apiType, QObject* parent)
    : QObject(parent), apiType_(apiType), manager_(new QNetworkAccessManager(this)) {}

HttpClient::~HttpClient() = default;

void HttpClient::setBaseUrl(const QString& baseUrl) {
    // The custom family's headers were set for the host its caller was about to call; they never
    // follow the family to another host.
    if (apiType_ == ApiType::custom && !sameOrigin(QUrl(baseUrl), QUrl(baseUrl_))) headers_ = {};
    baseUrl_ = baseUrl;
}

void HttpClient::setExtraCaCertificates(const QList<QByteArray>& pemCertificates) {
    if (pemCertificates.isEmpty()) {
        sslConfiguration_.reset();
        return;
    }
    // Setting authorities replaces Qt's on-demand loading of the system's roots: they are named
    // here, or every public host would fail its handshake.
    auto configuration =
        std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
    QList<QSslCertificate> certificates = httpClientSystemAuthorities();
    for (const QByteArray& pem : pemCertificates) certificates += QSslCertificate::fromData(pem);
    configuration->setCaCertificates(certificates);
    sslConfiguration_ = std::move(configuration);
}

QList<QSslCertificate> HttpClient::trustedAuthorities() const {
    if (sslConfiguration_) return sslConfiguration_->caCertificates();
    return QSslConfiguration::defaultConfiguration().caCertificates();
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
    // The custom family's headers go only to the host they were set for.
    if (apiType_ != ApiType::custom || sameOrigin(request->url(), QUrl(baseUrl_))) {
        request->headers = headers_;
    }
    request->connectTimeout = connectTimeout;
    request->sendTimeout = sendTimeout;
    request->receiveTimeout = receiveTimeout;
    request->maxAnswerBytes = maxAnswerBytes;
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
    if (const QString refusal = httpClientRefusal(*request, url); !refusal.isEmpty()) {
        throw TransportError(TransportErrorKind::unknown, request, refusal);
    }

    QNetworkRequest networkRequest(url);
    // Each hop of a redirect is checked here (same host, or no credentials and no downgrade).
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::UserVerifiedRedirectPolicy);
    if (sslConfiguration_) networkRequest.setSslConfiguration(*sslConfiguration_);
    bool carriesCredentials = false;
    for (const auto& [name, value] : request->headers) {
        if (value.is_null()) continue;
        networkRequest.setRawHeader(name.toUtf8(), HttpHeaders::valueText(value).toUtf8());
        carriesCredentials = carriesCredentials || log_masker::isSecretName(name);
    }

    // A body without a declared type: forms are multipart, everything else JSON.
    const RequestBody& body = request->body;
    const bool declaredType = request->headers.contains(QStringLiteral("content-type"));
    QByteArray payload;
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
        const QByteArray boundary =
            "zentil-form-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        payload = httpClientMultipart(*form, boundary);
        // A declared multipart type must carry the boundary of the parts too.
        networkRequest.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    }

    const QByteArray verb = request->method.toUpper().toLatin1();
    // Every request but a read goes out with a body that can be sent once only (see
    // HttpClientOnceOnlyBody); an empty one says so with its length.
    const bool onceOnly = verb != "GET" && verb != "HEAD";

    HttpClientWatch watch;
    watch.hasBody = !payload.isEmpty();
    watch.sendTimeout = request->sendTimeout;
    watch.receiveTimeout = request->receiveTimeout;
    watch.maxBytes = request->maxAnswerBytes > 0 ? request->maxAnswerBytes
                                                 : NetworkSettings::kDefaultMaxAnswerBytes;
    watch.timer->setSingleShot(true);
    watch.lastUrl = url;
    watch.unseenWrite = onceOnly && payload.isEmpty() && scheme == QLatin1String("http");

    if (!request->savePath.isEmpty()) {
        watch.file = std::make_unique<QSaveFile>(request->savePath);
        if (!watch.file->open(QIODevice::WriteOnly)) {
            TransportError error(
                TransportErrorKind::unknown, request,
                QStringLiteral("Cannot write the download to ") + request->savePath);
            throw error;
        }
    }

    QNetworkReply* reply = nullptr;
    if (verb == "HEAD") {
        reply = manager_->head(networkRequest);
    } else if (onceOnly) {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, qint64(payload.size()));
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        // HTTP/1.1, where a refused rewind is known to fail the request rather than stall it.
        networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        auto* device = new HttpClientOnceOnlyBody(payload);
        reply = manager_->sendCustomRequest(networkRequest, verb, device);
        device->setParent(reply);
    } else if (watch.hasBody) {
        reply = manager_->sendCustomRequest(networkRequest, verb, payload);
    } else {
        reply = manager_->sendCustomRequest(networkRequest, verb);
    }
    HttpClientReplyRelease replyRelease{reply, request->cancelToken.get()};

    // The reply is the context: a client destroyed mid-request takes its replies with it, and the
    // time-out of the request left waiting must not then reach a deleted reply.
    QObject::connect(watch.timer.get(), &ClockTimer::timeout, reply, [&watch, reply] {
        switch (watch.phase) {
            case HttpClientPhase::connecting:
                // An empty body that can go out once only gives no sign of being written over
                // plain http: it may have reached the server.
                if (watch.unseenWrite) watch.requestSent = true;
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
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [&watch, &payload, onceOnly] {
        // An empty body that goes out once only is written together with the head at once.
        if (onceOnly && payload.isEmpty()) watch.requestSent = true;
        watch.connected();
    });
    // Progress counts the body as Qt takes it from the device, a socket buffer ahead of what is
    // written; the body is out when all of it was taken.
    const qint64 payloadSize = payload.size();
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [&watch, payloadSize](qint64 sent, qint64) {
                         if (sent <= 0) return;
                         watch.requestSent = true;
                         watch.connected();
                         if (sent >= payloadSize) watch.sent();
                     });
    // Emitted once the request's head is written, before its body: the connection stands.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [&watch] {
        watch.requestSent = true;
        watch.connected();
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [&watch, reply, carriesCredentials](const QUrl& target) {
                         const QUrl from = watch.lastUrl;
                         const bool downgrade =
                             from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) ==
                                 0 &&
                             target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) !=
                                 0;
                         // Credentials were given for one host: a redirect never hands them to
                         // another.
                         if (downgrade || (carriesCredentials && !sameOrigin(from, target))) {
                             watch.abortWith(reply, HttpClientAbort::redirectRefused,
                                             target.toString(QUrl::RemoveUserInfo |
                                                             QUrl::RemoveQuery));
                             return;
                         }
                         watch.lastUrl = target;
                         emit reply->redirectAllowed();
                     });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&watch, reply] {
        watch.dataArrived();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!watch.file && length.isValid() && length.toLongLong() > watch.maxBytes) {
            watch.abortWith(reply, HttpClientAbort::tooLarge);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&watch, reply, request] {
        watch.dataArrived();
        if (!watch.file) {
            watch.take(reply, watch.body);
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (request->statusIsValid(status)) {
            const QByteArray chunk = reply->readAll();
            watch.received += chunk.size();
            if (!watch.fileFailed && watch.file->write(chunk) != chunk.size())
                watch.fileFailed = true;
        } else {
            watch.take(reply, watch.errorBody);
        }
    });
    if (request->cancelToken) {
        QObject::connect(request->cancelToken.get(), &CancelToken::cancelled, reply,
                         [&watch, reply] { watch.abortWith(reply, HttpClientAbort::cancelled); });
    }
    watch.arm(request->connectTimeout);

    co_await reply;
    watch.timer->stop();

    // From here on every failure tells whether the request may have reached the server, and a
    // download that did not complete leaves no file.
    const HttpClientFailure failure{watch, request};

    // A time-out or cancellation of ours.
    switch (watch.abort) {
        case HttpClientAbort::connectTimeout:
            throw failure(TransportErrorKind::connectionTimeout,
                          QStringLiteral("Connection timed out"));
        case HttpClientAbort::sendTimeout:
            throw failure(TransportErrorKind::sendTimeout,
                          QStringLiteral("Sending the request timed out"));
        case HttpClientAbort::receiveTimeout:
            throw failure(TransportErrorKind::receiveTimeout,
                          QStringLiteral("Receiving the answer timed out"));
        case HttpClientAbort::cancelled: {
            TransportError error =
                failure(TransportErrorKind::cancel, QStringLiteral("Request cancelled"));
            error.errorText = request->cancelToken ? request->cancelToken->reason() : QString();
            throw error;
        }
        case HttpClientAbort::tooLarge:
            throw failure(TransportErrorKind::unknown,
                          QStringLiteral("The answer is larger than %1 bytes").arg(watch.maxBytes));
        case HttpClientAbort::redirectRefused:
            throw failure(TransportErrorKind::unknown,
                          QStringLiteral("A redirect that would take the request's credentials to "
                                         "another host, or off https, was refused: ") +
                              watch.abortDetail);
        case HttpClientAbort::none:
            break;
    }

    const QNetworkReply::NetworkError code = reply->error();
    // Qt reports a request it could not send a second time once it had been sent.
    if (code == QNetworkReply::ContentReSendError) watch.requestSent = true;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid() || statusAttribute.toInt() <= 0) {
        if (watch.requestSent && (code == QNetworkReply::RemoteHostClosedError ||
                                  code == QNetworkReply::ContentReSendError)) {
            // The server may have read the request and acted on it: this is no missing network.
            throw failure(TransportErrorKind::unknown,
                          QStringLiteral("The server closed the connection before answering: ") +
                              reply->errorString());
        }
        throw failure(
            code == QNetworkReply::NoError ? TransportErrorKind::unknown : httpClientKindOf(code),
            reply->errorString());
    }

    HttpResponse response;
    response.request = request;
    response.statusCode = statusAttribute.toInt();
    response.statusMessage =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        response.headers.emplace_back(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    if (!httpClientStatusError(code, response.statusCode)) {
        // A status came, but not the whole answer (cut short, a chunk missing): nothing of it
        // counts.
        throw failure(TransportErrorKind::unknown,
                      QStringLiteral("The answer was cut short: ") + reply->errorString());
    }
    const bool accepted = request->statusIsValid(response.statusCode);

    if (watch.file) {
        if (accepted) {
            const QByteArray rest = reply->readAll();
            watch.received += rest.size();
            if (!httpClientBodyIsWhole(reply, response.statusCode, watch.received)) {
                throw failure(TransportErrorKind::unknown,
                              QStringLiteral("The answer was cut short"));
            }
            if (!watch.fileFailed && watch.file->write(rest) != rest.size())
                watch.fileFailed = true;
            if (watch.fileFailed || !watch.file->commit()) {
                throw failure(TransportErrorKind::unknown,
                              QStringLiteral("Cannot write the download to ") + request->savePath);
            }
        } else {
            watch.take(reply, watch.errorBody);
            watch.file->cancelWriting();
        }
        response.rawBody = accepted ? QByteArray() : watch.errorBody;
    } else {
        watch.take(reply, watch.body);
        if (!httpClientBodyIsWhole(reply, response.statusCode, watch.received)) {
            throw failure(TransportErrorKind::unknown, QStringLiteral("The answer was cut short"));
        }
        response.rawBody = std::move(watch.body);
    }
    if (qint64(response.rawBody.size()) > watch.maxBytes) {
        throw failure(TransportErrorKind::unknown,
                      QStringLiteral("The answer is larger than %1 bytes").arg(watch.maxBytes));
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
        HttpClientDecoded decoded;
        if (response.rawBody.size() >= kHttpClientWorkerDecodeFrom) {
            const QByteArray raw = response.rawBody;  // shared, not copied
            // The future is made before the co_await: g++ 12 destroys a temporary built inside
            // one twice, which released the shared body once too often.
            QFuture<HttpClientDecoded> decoding = QtConcurrent::run(&httpClientDecodeJson, raw);
            decoded = co_await decoding;
        } else {
            decoded = httpClientDecodeJson(response.rawBody);
        }
        if (decoded.error.isEmpty()) {
            response.data = std::move(decoded.value);
        } else {
            response.data = Json();
            if (accepted) {
                throw failure(TransportErrorKind::unknown,
                              QStringLiteral("The answer is not valid JSON: ") + decoded.error);
            }
        }
    } else {
        response.data = QString::fromUtf8(response.rawBody).toStdString();
    }

    if (!accepted) {
        TransportError error = failure(
            TransportErrorKind::badResponse,
            QStringLiteral("The server answered with status %1").arg(response.statusCode));
        error.response = std::move(response);
        throw error;
    }
    co_return response;
}
