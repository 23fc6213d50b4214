#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/enums/order_enums.h"
#include "data/entities/order/order.h"
#include "data/entities/shop/external_type_config.h"
#include "domain/order_engine/merge_order_with_local.h"
#include "external_order/rules/app_order_settings.h"
#include "services/order_ticket_printer.h"

class SaveOrderHelper;

namespace QCoro {
template <typename T>
class Task;
}

enum class OnlineOrderConfirmationSource { manual, autoOverlay };
enum class OnlineOrderAutomationTrigger { received, statusChanged, afterPrintKitchen };

struct OnlineOrderAutomationResult {
    bool handled = false;
    bool changed = false;
    bool confirmed = false;
    bool completed = false;
    bool printed = false;
};

struct PrintApproveOrderResult {
    bool kitchenRequested = false;
    bool billRequested = false;
    OrderPrintOutcome kitchenResult;
    OrderPrintOutcome kitchenSumResult;
    OrderPrintOutcome billResult;
    OrderPrintOutcome deliveryResult;

    bool anySuccess() const {
        return kitchenResult.isSuccess() || kitchenSumResult.isSuccess() ||
               billResult.isSuccess() || deliveryResult.isSuccess();
    }
    bool kitchenComplete() const {
        return !kitchenRequested || kitchenResult.failedLineIds.isEmpty();
    }
    bool billSuccess() const { return billRequested && billResult.isSuccess(); }
    static PrintApproveOrderResult empty() { return {}; }
};

// Printed kitchen lines and whether the bill printed.
using PrintSuccessCallback = std::function<void(const QStringList& printedLineIds, bool billPrinted)>;

// What the online-order rules reach. The application fills it from its services.
struct OnlineOrderEnvironment {
    SaveOrderHelper* saver = nullptr;
    OrderTicketPrinter* printer = nullptr;
    // The server's order merged with the local copy; none when the fetch failed.
    std::function<QCoro::Task<std::optional<MergeResult>>(QString localId)>
        getOrderDetailAndMergeLocal;
    std::function<std::optional<std::int64_t>()> newStatusId;
    std::function<std::optional<std::int64_t>()> completedStatusId;
    std::function<QString()> orderStatusAutomation;  // the shop option's JSON text
    std::function<QString()> externalPrintSetting;   // the shop option's JSON text
    std::function<bool()> printKitchenSum;
    // The stored sale channel's automatic acceptance; none when the channel is not stored.
    std::function<std::optional<bool>(std::int64_t channelId)> saleChannelAutoAccept;
    // The permission to print a provisional bill (tells the user when missing).
    std::function<bool()> mayPrintTemporaryBill;
    // The completion reminder; false when the user ignores it or no screen is shown.
    std::function<QCoro::Task<bool>()> askCompleteOrder;
    std::function<void(const QString& orderId)> processExternalOrderNotification;
    std::function<void(const Order& order)> publishUpdatedOrder;
    std::function<void(const QString& message)> showToastError;
    // Asks the shop's server for the sole right to confirm the order from this device; false when
    // another device holds it. Unset: every confirmation may go ahead (a single till).
    std::function<QCoro::Task<bool>(QString localId)> claimConfirmation;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void()> stopSound;
    // The signed-in account (id as text, name); the default user when nobody is signed in.
    std::function<std::pair<QString, QString>()> cashier;
};

// Confirming online orders, by a person or the automatic overlay, guarded against confirming
// one order twice at once.
class OnlineOrderConfirmationService {
public:
    static ExternalOrderConfirmationTarget confirmationTargetForOrder(
        const Order& order, std::optional<std::int64_t> completedStatusId);
    static bool isAutoConfirmableOrder(const OnlineOrderEnvironment& env, const Order& order);
    // True when the order was confirmed and saved; false at once while a confirmation of the
    // same order runs.
    static QCoro::Task<bool> confirmOrder(
        const OnlineOrderEnvironment& env, QString localId, bool showLoading = true,
        OnlineOrderConfirmationSource source = OnlineOrderConfirmationSource::manual);
    static bool isProcessing(const QString& localId);
    // Ends the guard of a confirmation (done by the confirmation itself on every way out).
    static void releaseProcessing(const QString& localId);

private:
    static QSet<QString>& processingOrderIds();
};

namespace OrderUtils {

bool applyExternalOrderConfirmation(const OnlineOrderEnvironment& env, Order& order,
                                    std::optional<std::int64_t> newStatusId);
bool applyCompleteOrderStatus(const OnlineOrderEnvironment& env, Order& order);

QCoro::Task<OnlineOrderAutomationResult> processOnlineOrderStatusAutomation(
    const OnlineOrderEnvironment& env, Order& order, OnlineOrderAutomationTrigger trigger,
    bool printOnConfirm = false, bool confirmedOnStatusChanged = false,
    std::optional<OrderPrintOutcome> kitchenPrintResult = std::nullopt,
    PrintSuccessCallback onPrintSuccess = {});

QCoro::Task<bool> shouldCompleteAfterManualReminder(
    const OnlineOrderEnvironment& env, const Order& order, OnlineOrderAutomationTrigger trigger,
    std::optional<OrderPrintOutcome> kitchenPrintResult = std::nullopt);

// Prints what the shop prints when an online order is approved. Without the permission for a
// provisional bill the bill is left out, but the kitchen tickets already sent still count: the
// callback marks their lines printed so they are not sent to the kitchen a second time.
QCoro::Task<PrintApproveOrderResult> printApproveOrder(
    const OnlineOrderEnvironment& env, const Order& order, PrintSuccessCallback onPrintSuccess,
    std::optional<ExternalPrintType> printTypeOverride = std::nullopt);

OrderPrintKind resolveApproveBillPrintType(const Order& order);
std::int64_t resolvePrintSettingExternalAppId(const Order& order);
ExternalPrintType resolvePrintOnConfirmForPaymentState(const Order& order, ExternalPrintType type);

}  // namespace OrderUtils
