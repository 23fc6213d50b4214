#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/json.h"
#include "services/push/push_noti_model.h"

class AppDatabase;
class ClockTimer;
class PrepaidCardIssuancePushBroker;
struct PushNotification;

namespace QCoro {
template <typename T>
class Task;
}

// What the push handling reaches outside itself; ServicesConfig binds the application's, tests
// their own.
struct PushEnvironment {
    std::shared_ptr<AppDatabase> database;
    // Someone is signed in ("accessToken" not empty).
    std::function<bool()> isSignedIn;
    std::function<void(const QString& title, const QString& body, bool playSound)> showNotification;
    // The new-order sound of an outside order.
    std::function<QCoro::Task<void>(std::optional<std::int64_t> externalAppIdentifyId,
                                    std::optional<QString> bookingTime)>
        playSound;
    // The "Thông báo hệ thống" notice with the text; signs out when it closed. Nothing without
    // a screen.
    std::function<QCoro::Task<void>(QString text)> showLogoutDialog;
    std::function<void()> setRequireLogoutFlag;
    // The shop's data are about to leave the device for a support ticket: the user must agree.
    std::function<QCoro::Task<bool>()> confirmDataUpload;
    // Uploads a snapshot of the local data for the ticket.
    std::function<QCoro::Task<void>(QString ticketId)> sendDataToServer;
    PrepaidCardIssuancePushBroker* broker = nullptr;
};

// Acts at once on the kinds that cannot wait for the queue: the server's sign-out order, its
// request for the local data, and finished prepaid-card issuances.
class NotificationInstantHandler {
public:
    explicit NotificationInstantHandler(std::shared_ptr<PushEnvironment> env) : env_(std::move(env)) {}
    QCoro::Task<void> handle(PushNotiModel model, bool foreground);

private:
    std::shared_ptr<PushEnvironment> env_;
};

// The stored queue of push messages: each one is stored on arrival and worked through one per
// 2-second tick in the order it was stored. A message whose action fails goes behind the newer
// ones and is tried again at most kMaxAttempts times in all; then it is parked (kept, not taken
// again, reported) so it never holds back what comes after it. An action still running after
// 180 s is given up.
class NotificationQueuedHandler : public QObject {
    Q_OBJECT
public:
    using Action = std::function<QCoro::Task<void>(const PushNotification&, const PushNotiModel&)>;
    using Actions = std::map<PushNotiType, Action>;

    static constexpr std::chrono::seconds kTick{2};
    static constexpr std::chrono::seconds kGiveUpAfter{180};
    static constexpr std::int64_t kMaxAttempts = 3;

    NotificationQueuedHandler(std::shared_ptr<PushEnvironment> env, Actions actions);
    ~NotificationQueuedHandler() override;

    void add(const PushNotiModel& model, bool foreground, bool playSound);
    void start();
    bool isStarted() const;
    bool isBusy() const { return busy_; }

private:
    void onTick();
    QCoro::Task<void> processNext();
    std::optional<PushNotification> nextItem();
    void deleteItem(const PushNotification& item);

    std::shared_ptr<PushEnvironment> env_;
    Actions actions_;
    std::unique_ptr<ClockTimer> timer_;
    bool busy_ = false;
    qint64 takenAtMs_ = 0;
    std::optional<std::int64_t> currentKey_;
    // Raised whenever an item is taken or given up: a late end of an abandoned action must not
    // free the loop for the item that followed it.
    std::uint64_t run_ = 0;
};

// Receives the push messages (from the push channel of the shop's server), reads each into a
// PushNotiModel and hands it to the instant or the queued handler; a new outside order also
// starts the new-order sound.
class PushNotificationService {
public:
    explicit PushNotificationService(std::shared_ptr<PushEnvironment> env);
    ~PushNotificationService();

    // Makes both handlers and starts the queue loop.
    void init(NotificationQueuedHandler::Actions actions);
    QCoro::Task<void> handleRemoteMessage(Json data, bool foreground = true);

    NotificationQueuedHandler* queuedHandler() const { return queued_.get(); }

private:
    std::shared_ptr<PushEnvironment> env_;
    std::unique_ptr<NotificationInstantHandler> instant_;
    std::unique_ptr<NotificationQueuedHandler> queued_;
};
