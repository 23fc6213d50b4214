#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "initializer/route_description.h"
#include "manage_device/add_device_bloc.h"
#include "manage_device/list_device_bloc.h"

class ClockTimer;
class QLabel;
class QLineEdit;
class QVBoxLayout;

Q_DECLARE_METATYPE(ListDeviceArgs)
Q_DECLARE_METATYPE(AddDeviceArgs)

// The page of "/list_device_page": the shop's devices, or with ListDeviceArgs the picker of the
// device this installation signs in as.
class ListDevicePage : public QWidget {
    Q_OBJECT
public:
    explicit ListDevicePage(ListDeviceArgs args = {}, QWidget* parent = nullptr);
    ListDevicePage(ListDeviceArgs args, ListDeviceEnvironment environment, ShopBranch branch, QWidget* parent = nullptr);
    ~ListDevicePage() override;

    ListDeviceBloc* bloc() const { return bloc_; }
    QLineEdit* searchField() const { return search_; }
    // The text each card shows, in the list's order.
    QStringList cardTexts() const;
    // What a tap on the card of `device` does in pick mode.
    QCoro::Task<void> pick(ShopDevice device);

private:
    void render(const ListDeviceState& state);
    QWidget* card(const ShopDevice& device, bool selectMode);
    void edit(std::optional<ShopDevice> device);
    QCoro::Task<void> remove(ShopDevice device);

    ListDeviceArgs args_;
    ListDeviceBloc* bloc_ = nullptr;
    QLineEdit* search_ = nullptr;
    std::unique_ptr<ClockTimer> debounce_;
    QVBoxLayout* cards_ = nullptr;
};

// The address line of a device card: "ip:port" for a device that listens (not an order-taking
// terminal or handheld) with an address and a port; empty otherwise.
QString shopDeviceAddressLine(const ShopDevice& device);

class ManageDeviceRoutes {
public:
    static constexpr const char* kListDevice = "/list_device_page";  // ListDeviceArgs, optional
    static constexpr const char* kAddDevice = "/add_device_page";    // AddDeviceArgs
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
