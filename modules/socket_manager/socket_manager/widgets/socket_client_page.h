#pragma once

#include <QWidget>

#include <memory>

class SocketClientCubit;
class CTextFormField;

// The handheld's connection page: whether it is connected to the cashier, and connecting or
// disconnecting by hand. Over the shop's network it also takes the cashier's address and port;
// over the channel service it shows only the state and the button. Leaving returns whether the
// device is connected.
class SocketClientPage : public QWidget {
    Q_OBJECT
public:
    SocketClientPage(std::shared_ptr<SocketClientCubit> cubit, bool showSelectCashier, QWidget* parent = nullptr);
    ~SocketClientPage() override;

    SocketClientCubit& cubit() { return *cubit_; }
    CTextFormField* ipField() const { return ipField_; }
    CTextFormField* portField() const { return portField_; }
    void pressConnect();

private:
    void refresh();

    std::shared_ptr<SocketClientCubit> cubit_;
    bool showSelectCashier_;
    class Parts;
    std::unique_ptr<Parts> parts_;
    CTextFormField* ipField_ = nullptr;
    CTextFormField* portField_ = nullptr;
};
