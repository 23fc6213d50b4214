#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>

class QUdpSocket;

// The address-change side of an Xprinter ("XP0001") or Zywell ("ZY0001") network printer on a
// loopback address: answers "<tag>FIND" with "<tag>FOUND", its MAC, two unused bytes and its
// address, mask and gateway, and takes a "<tag>SAVE" that names its MAC as its new settings
// (later answers state them). Loopback has no broadcast, so the printer setup's tests send
// their datagrams to this responder's own address and port.
class AddressChangeResponder : public QObject {
    Q_OBJECT
public:
    struct Saved {
        QHostAddress address;
        QHostAddress mask;
        QHostAddress gateway;
        QByteArray datagram;
    };

    // tag: "XP0001" or "ZY0001"; mac: 6 bytes.
    AddressChangeResponder(QByteArray tag, QByteArray mac, QObject* parent = nullptr);
    ~AddressChangeResponder() override;

    // Binds address (loopback only) on the port (0: a free one); false when it cannot.
    bool listen(const QHostAddress& address, quint16 port = 0);
    quint16 port() const;
    QHostAddress address() const { return address_; }

    // What the answers state (the bound address unless set: a test can make it lie).
    void setStated(QHostAddress address, QHostAddress mask, QHostAddress gateway);
    const QList<Saved>& saves() const { return saves_; }
    int findsAnswered() const { return finds_; }
    // Sends one FOUND answer to a target as if this printer were at `stated` (a spoofer's reply).
    void sendFound(const QHostAddress& to, quint16 port);

    static QByteArray foundDatagram(const QByteArray& tag, const QByteArray& mac, const QHostAddress& address,
                                    const QHostAddress& mask, const QHostAddress& gateway);

signals:
    void saved();

private:
    void read();

    QByteArray tag_;
    QByteArray mac_;
    QUdpSocket* socket_;
    QHostAddress address_;
    QHostAddress stated_;
    QHostAddress mask_{QStringLiteral("255.0.0.0")};
    QHostAddress gateway_{QStringLiteral("127.0.0.1")};
    QList<Saved> saves_;
    int finds_ = 0;
};
