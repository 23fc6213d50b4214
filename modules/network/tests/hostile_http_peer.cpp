#include "hostile_http_peer.h"

QByteArray HostileHttpPeer::Request::header(const QByteArray& name) const {
    for (const QByteArray& line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

HostileHttpPeer::Act HostileHttpPeer::Act::answer(int status, const QByteArray& body,
                                                  const QByteArray& contentType,
                                                  const QByteArray& extraHeaders) {
    return {"HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType +
            "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders +
            "\r\n" + body};
}

HostileHttpPeer::Act HostileHttpPeer::Act::redirect(const QString& location) {
    return {"HTTP/1.1 302 Found\r\nLocation: " + location.toUtf8() +
            "\r\nContent-Length: 0\r\n\r\n"};
}

HostileHttpPeer::HostileHttpPeer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { readFrom(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                pending_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

// The sockets go first: closing one tells the peer, whose records must still exist.
HostileHttpPeer::~HostileHttpPeer() {
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        socket->disconnect();
        delete socket;
    }
}

QString HostileHttpPeer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void HostileHttpPeer::readFrom(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    Request request;
    request.head = buffer.left(headEnd);
    const qsizetype length = request.header("Content-Length").toLongLong();
    if (buffer.size() < headEnd + 4 + length) return;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    const QList<QByteArray> line = request.head.left(request.head.indexOf('\r')).split(' ');
    request.method = line.value(0);
    request.path = line.value(1).split('?').value(0);
    requests_ << request;
    ++arrivals_[request.path];
    if (onArrival_) onArrival_();

    const Act act = handler_ ? handler_(request) : Act::answer(200, R"({"data":null})");
    if (!act.bytes.isEmpty()) socket->write(act.bytes);
    if (act.stall) return;
    socket->flush();
    socket->disconnectFromHost();
}
