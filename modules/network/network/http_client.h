#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

#include "network/api_request.h"
#include "network/api_type.h"
#include "network/http_headers.h"
#include "network/http_response.h"
#include "network/interceptor.h"

class QNetworkAccessManager;
class QSslCertificate;
class QSslConfiguration;

namespace QCoro {
template <typename T>
class Task;
}

// The HTTP client of one API family: base address, default headers, time-outs and the family's
// request chain, over one QNetworkAccessManager. Changes to its settings affect requests composed
// afterwards, never a request already on its way.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(ApiType apiType, QObject* parent = nullptr);
    ~HttpClient() override;

    ApiType apiType() const { return apiType_; }

    QString baseUrl() const { return baseUrl_; }
    // On the custom family, pointing at another host drops the headers set for the previous one.
    void setBaseUrl(const QString& baseUrl);
    const HttpHeaders& headers() const { return headers_; }
    void setHeaders(HttpHeaders headers) { headers_ = std::move(headers); }

    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::milliseconds sendTimeout{30000};
    std::chrono::milliseconds receiveTimeout{30000};
    qint64 maxAnswerBytes = 16 * 1024 * 1024;

    // PEM certificate authorities trusted besides the system's.
    void setExtraCaCertificates(const QList<QByteArray>& pemCertificates);
    // The authorities a handshake of this client accepts.
    QList<QSslCertificate> trustedAuthorities() const;

    void addInterceptor(std::unique_ptr<Interceptor> interceptor);
    const std::vector<std::unique_ptr<Interceptor>>& interceptors() const { return interceptors_; }

    // A new request carrying the client's current base address, default headers (on the custom
    // family only when the request goes to the host they were set for) and time-outs.
    std::shared_ptr<ApiRequest> newRequest(const QString& method, const QString& path) const;

    // Runs the request through the chain and sends it. Throws TransportError. The request goes
    // out once: neither Qt nor this client sends it again after any of it was written. An answer
    // counts only when it arrived whole and within maxAnswerBytes; a redirect never takes
    // credentials to another host; large JSON answers are decoded on a worker thread.
    QCoro::Task<HttpResponse> fetch(std::shared_ptr<ApiRequest> request);

private:
    QCoro::Task<HttpResponse> send(std::shared_ptr<ApiRequest> request);

    ApiType apiType_;
    QString baseUrl_;
    HttpHeaders headers_;
    QNetworkAccessManager* manager_;
    std::unique_ptr<QSslConfiguration> sslConfiguration_;
    std::vector<std::unique_ptr<Interceptor>> interceptors_;
};
