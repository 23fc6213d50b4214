#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "common/json.h"

struct TestCertificate;

// A request as the peer received it.
struct PeerRequest {
    QString method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    Json json() const;
};

// What the peer answers: a status with headers and body, or nothing at all.
struct PeerAnswer {
    int status = 200;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool hang = false;  // keep the connection open and never answer

    static PeerAnswer json(int status, const Json& body);
    static PeerAnswer text(int status, const QByteArray& body,
                           const QByteArray& contentType = "text/plain");
    static PeerAnswer never();
};

// A loopback HTTP or HTTPS server with scripted answers: each path answers from its queue of
// answers, then with the default answer (200 and an empty envelope).
class ScriptedHttpPeer : public QAbstractHttpServer {
public:
    ScriptedHttpPeer();
    // HTTPS with the given certificate.
    explicit ScriptedHttpPeer(const TestCertificate& certificate);

    QString baseUrl() const { return baseUrl_; }
    quint16 port() const { return port_; }

    void enqueue(const QString& path, PeerAnswer answer);
    void setHandler(std::function<PeerAnswer(const PeerRequest&)> handler) {
        handler_ = std::move(handler);
    }
    void setDefaultAnswer(PeerAnswer answer) { defaultAnswer_ = std::move(answer); }

    const std::vector<PeerRequest>& requests() const { return requests_; }
    int count(const QString& path) const;
    const PeerRequest& last() const { return requests_.back(); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void start(bool tls);

    QString baseUrl_;
    quint16 port_ = 0;
    QMap<QString, std::deque<PeerAnswer>> queues_;
    std::function<PeerAnswer(const PeerRequest&)> handler_;
    PeerAnswer defaultAnswer_;
    std::vector<PeerRequest> requests_;
    QList<QPointer<QTcpSocket>> hung_;
};

// A TCP peer that never speaks. With `readNothing` it does not even accept the connections, so the
// kernel's buffers fill and an upload stalls; otherwise it accepts, reads and discards.
class SilentTcpPeer : public QObject {
public:
    explicit SilentTcpPeer(bool readNothing = false);
    quint16 port() const { return server_.serverPort(); }
    QString url(const QString& scheme) const;
    int connections() const { return connections_; }

private:
    QTcpServer server_;
    int connections_ = 0;
};
