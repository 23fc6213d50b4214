#pragma once

#include <QWidget>

#include <memory>

class SocketServerCubit;
class QLabel;
class QVBoxLayout;
class CTextFormField;

// The cashier's device-link page: a shop-network tab ("Kết nối Wifi": the TCP server, its
// address and port) and a channel-service tab ("Kết nối Internet"), each with this device's
// identity, the link's state, its start/stop button and the connected devices.
class SocketServerPage : public QWidget {
    Q_OBJECT
public:
    explicit SocketServerPage(std::shared_ptr<SocketServerCubit> cubit, QWidget* parent = nullptr);
    ~SocketServerPage() override;

    SocketServerCubit& cubit() { return *cubit_; }
    CTextFormField* portField() const { return portField_; }
    CTextFormField* ipField() const { return ipField_; }
    // Presses the shop-network tab's start/stop button (the port is validated first).
    void pressSocketToggle();
    void showTab(int index);

private:
    QWidget* buildSocketTab();
    QWidget* buildWebSocketTab();
    void refreshSocketTab();
    void refreshWebSocketTab();

    std::shared_ptr<SocketServerCubit> cubit_;
    class Parts;
    std::unique_ptr<Parts> parts_;
    CTextFormField* portField_ = nullptr;
    CTextFormField* ipField_ = nullptr;
};
