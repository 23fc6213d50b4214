#include "virtual_printer/address_change_responder.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace {
QByteArray responderBytes(const QHostAddress& a) {
    QByteArray out(4, '\0');
    qToBigEndian(a.toIPv4Address(), out.data());
    return out;
}
QHostAddress responderAddress(const QByteArray& data, qsizetype at) {
    return QHostAddress(qFromBigEndian<quint32>(data.constData() + at));
}
}  // namespace

AddressChangeResponder::AddressChangeResponder(QByteArray tag, QByteArray mac, QObject* parent)
    : QObject(parent), tag_(std::move(tag)), mac_(std::move(mac)), socket_(new QUdpSocket(this)) {
    connect(socket_, &QUdpSocket::readyRead, this, &AddressChangeResponder::read);
}

AddressChangeResponder::~AddressChangeResponder() = default;

bool AddressChangeResponder::listen(const QHostAddress& address, quint16 port) {
    if (!address.isLoopback() || !socket_->bind(address, port)) return false;
    address_ = address;
    if (stated_.isNull()) stated_ = address;
    return true;
}

quint16 AddressChangeResponder::port() const {
    return socket_->localPort();
}

void AddressChangeResponder::setStated(QHostAddress address, QHostAddress mask, QHostAddress gateway) {
    stated_ = std::move(address);
    mask_ = std::move(mask);
    gateway_ = std::move(gateway);
}

QByteArray AddressChangeResponder::foundDatagram(const QByteArray& tag, const QByteArray& mac,
                                                 const QHostAddress& address, const QHostAddress& mask,
                                                 const QHostAddress& gateway) {
    return tag + "FOUND" + mac + QByteArray(2, '\0') + responderBytes(address) + responderBytes(mask) +
           responderBytes(gateway);
}

void AddressChangeResponder::sendFound(const QHostAddress& to, quint16 port) {
    socket_->writeDatagram(foundDatagram(tag_, mac_, stated_, mask_, gateway_), to, port);
}

void AddressChangeResponder::read() {
    while (socket_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_->receiveDatagram();
        const QByteArray data = datagram.data();
        if (data == tag_ + "FIND") {
            ++finds_;
            sendFound(datagram.senderAddress(), quint16(datagram.senderPort()));
        } else if (data.startsWith(tag_ + "SAVE") && data.size() >= 30 && data.mid(10, 6) == mac_) {
            Saved s{responderAddress(data, 18), responderAddress(data, 22), responderAddress(data, 26), data};
            saves_ << s;
            stated_ = s.address;
            mask_ = s.mask;
            gateway_ = s.gateway;
            emit saved();
        }
    }
}
