#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>

#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "initializer/start_up_route_args.h"

#include <QMetaType>

class QVBoxLayout;

namespace QCoro {
template <typename T>
class Task;
}

// Why a connection to the chosen cashier failed; the first two carry a message to show as it is.
class CashierConnectionError : public std::runtime_error {
public:
    enum class Kind { networkUnavailable, connection, timeout, other };
    CashierConnectionError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

// The device link's first connection to the cashier (10 s time-out of its own). The device link
// registers one in the ServiceLocator; failures are CashierConnectionError.
class CashierConnection {
public:
    virtual ~CashierConnection() = default;
    virtual QCoro::Task<void> initializeConnection(Device cashier) = 0;
};

// What the cashier selection needs outside itself; tests replace it.
struct SelectCashierEnvironment {
    // Downloads the shop's devices (replacing the stored list); failures are ignored.
    std::function<QCoro::Task<void>()> syncShopDevices;
    std::function<QList<ShopDevice>()> loadCashiers;
    std::function<void()> clearMasterDevice;
    std::function<void(const Device&)> saveDevice;
    std::function<QCoro::Task<void>(Device)> connect;
    // This installation's device sign-in sends its orders through the channel service.
    std::function<bool()> sendsOrdersThroughChannel;
    // "Connection error" with cancel and confirm; true for confirm.
    std::function<QCoro::Task<bool>(QWidget*)> confirmReconfigure;
    // The device-link connection page; true when it connected.
    std::function<QCoro::Task<bool>(QWidget*)> openSocketClientPage;
    std::function<QCoro::Task<bool>(QWidget*)> confirmLogout;
    std::function<QCoro::Task<void>(QWidget*)> logout;
    std::function<void(QWidget*)> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toastError;

    static SelectCashierEnvironment standard();
};

// "/select_cashier": an order-taking device picks the shop's cashier device, which becomes this
// installation's master device; the page closes with the chosen Device (or nothing).
class SelectCashierPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectCashierPage(SelectCashierPageArgs args = {},
                               SelectCashierEnvironment environment = SelectCashierEnvironment::standard(),
                               QWidget* parent = nullptr);
    ~SelectCashierPage() override;

    const QList<ShopDevice>& cashiers() const { return cashiers_; }
    bool isBusy() const { return busy_; }

    QCoro::Task<void> syncCashiers();
    // The tap on a row; ignored while a connection attempt runs.
    void handleCashierSelection(const ShopDevice& device);
    QCoro::Task<void> handleLogout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> connectTo(Device device);
    void render();
    void close(const Device& device);

    SelectCashierPageArgs args_;
    SelectCashierEnvironment env_;
    QList<ShopDevice> cashiers_;
    bool busy_ = false;
    bool loadedOnce_ = false;
    QVBoxLayout* list_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
Q_DECLARE_METATYPE(Device)
