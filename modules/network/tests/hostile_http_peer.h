#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A loopback HTTP/1.1 peer that speaks raw bytes, for answers no proper server gives: cut short,
// dropped after reading the request, stalled, redirected, oversized. Each request is read whole
// (head and Content-Length body) and counted by path before the peer acts.
class HostileHttpPeer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray head;  // request line and headers as received
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
    };
    // What the peer does with a request: write `bytes`, then close the connection unless it
    // stalls (keeps the connection open and says nothing more).
    struct Act {
        QByteArray bytes;
        bool stall = false;

        static Act drop() { return {}; }
        static Act stallAfter(QByteArray bytes = {}) { return {std::move(bytes), true}; }
        // A whole answer with its Content-Length.
        static Act answer(int status, const QByteArray& body,
                          const QByteArray& contentType = "application/json",
                          const QByteArray& extraHeaders = {});
        static Act redirect(const QString& location);
    };

    HostileHttpPeer();
    ~HostileHttpPeer() override;

    QString baseUrl() const;
    void setHandler(std::function<Act(const Request&)> handler) { handler_ = std::move(handler); }
    // Runs once a request has been read, before the peer acts.
    void setOnArrival(std::function<void()> onArrival) { onArrival_ = std::move(onArrival); }

    int arrivals(const QByteArray& path) const { return arrivals_.value(path); }
    int arrivals() const { return int(requests_.size()); }
    const QList<Request>& requests() const { return requests_; }

private:
    void readFrom(QTcpSocket* socket);

    QTcpServer server_;
    std::function<Act(const Request&)> handler_;
    std::function<void()> onArrival_;
    QMap<QByteArray, int> arrivals_;
    QList<Request> requests_;
    QMap<QTcpSocket*, QByteArray> pending_;
};
