#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/enums/small_enums.h"
#include "data/entities/commission/commission_detail.h"
#include "data/entities/display/dual_display_setting_dto.h"
#include "data/entities/order/order.h"
#include "dual_display/dual_display_platform.h"
#include "dual_display/dual_display_state_machine.h"
#include "dual_display/qr_data_dto.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the controller reaches outside itself; tests replace it.
struct DualDisplayHelperEnvironment {
    std::function<DualDisplayPlatform&()> platform;
    // The main window is laid out as a phone: no customer display then.
    std::function<bool()> isMobileLayout;
    // The stored settings (DualDisplaySettingReader over the container's services).
    std::function<DualDisplaySettingDto()> readSettings;

    static DualDisplayHelperEnvironment standard();
};

// The main engine's one controller of the customer display: finds a second monitor, opens and
// stops the display through the plug-in, holds mode changes back until the display reported
// ready, and sends it the order, the QR code, the price list and the card-payment outcome.
// Screens call it without waiting; no failure reaches them.
class DualDisplayHelper {
public:
    static constexpr const char* kDisplayRoute = "/dual_display_page";

    explicit DualDisplayHelper(DualDisplayHelperEnvironment environment);
    // The instance of this engine, on the standard environment.
    static DualDisplayHelper& instance();

    QCoro::Task<void> initDualDisplay();
    QCoro::Task<void> getDisplays();
    QCoro::Task<void> showSecondaryDisplay();
    QCoro::Task<void> stopSecondaryDisplay();

    QCoro::Task<void> onChangeDualMode(DualDisplayMode mode, std::optional<Order> order = std::nullopt);
    QCoro::Task<void> onUpdateOrder(const Order& order);
    QCoro::Task<void> onChangeQrData(std::optional<QrDataDto> qrData);
    QCoro::Task<void> onChangeCommission(std::optional<CommissionDetail> commission);
    QCoro::Task<void> onChangePaymentPrepaidCardState(DualDisplayPaymentState state,
                                                      std::optional<QString> message);
    void markSecondaryDisplayReady();

    // Forwarders to the platform (the display engine uses the last three).
    void setSecondaryEventHandler(DualDisplayPlatform::SecondaryEventHandler handler);
    void setPrimaryActionHandler(DualDisplayPlatform::PrimaryActionHandler handler);
    QCoro::Task<void> onAddProduct(const QString& text);
    QCoro::Task<void> onSecondaryDisplayReady();

    bool hasMultipleDisplays() const { return hasMultipleDisplays_; }
    const std::vector<DisplayDto>& displays() const { return displays_; }
    bool isDualDisplaySupported() const;
    bool isSecondaryDisplayActive() const;
    bool isSecondaryDisplayReady() const;
    bool canSendDataToSecondary() const;
    std::int64_t secondaryDisplayId() const;
    const dual_display_control::DualDisplayStateMachine& stateMachine() const { return machine_; }

private:
    QCoro::Task<void> executeMode(DualDisplayMode mode, std::shared_ptr<const Order> order);
    QCoro::Task<void> executePlatformMethod(QString method, Json data);

    DualDisplayHelperEnvironment env_;
    bool hasMultipleDisplays_ = false;
    std::vector<DisplayDto> displays_;
    dual_display_control::DualDisplayStateMachine machine_;
};
