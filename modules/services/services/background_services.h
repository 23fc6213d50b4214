#pragma once

#include <QString>

#include <functional>

#include "services/push/push_notification_service.h"

namespace QCoro {
template <typename T>
class Task;
}

// The shell's part of the push handling: how a local notification shows and how the cashier is
// asked before the shop's data leave the device.
struct PushUiHooks {
    std::function<void(const QString& title, const QString& body, bool playSound)> showNotification;
    std::function<QCoro::Task<bool>()> confirmDataUpload;
};

// The start and stop of the background services beyond the order queues: what ServicesConfig
// registers for them and what the edition's start-up and home page call.
namespace BackgroundServices {
// Registers the push handling, the push channel, the live stock and the open-order fetch, and
// gives the system service and the notification sound their environment.
void registerServices();
void unregisterServices();
// After the edition's post-initialisation: the push handlers with the edition's action table,
// and the push channel's polling.
void startPushHandling(NotificationQueuedHandler::Actions actions, PushUiHooks ui);
// When the home page starts: the open-order fetch, the system service and the live-stock sync.
void startHomeServices();
}  // namespace BackgroundServices
