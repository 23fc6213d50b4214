#include "services/push/push_notification_service.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "data/app_database.h"
#include "data/entities/order/push_notification.h"
#include "resources/s.h"
#include "services/push/prepaid_card_issuance_push_broker.h"

namespace {

const QString kPushLogTag = QStringLiteral("PushNotificationService");

namespace PushQuery {
inline constexpr auto key = store::P<&PushNotification::key>;
inline constexpr auto id = store::P<&PushNotification::id>;
inline constexpr auto error = store::P<&PushNotification::error>;
}  // namespace PushQuery

}  // namespace

// ---- instant ----------------------------------------------------------------------------------

QCoro::Task<void> NotificationInstantHandler::handle(PushNotiModel model, bool foreground) {
    const auto kind = model.type();
    if (kind == PushNotiType::prepaidCardsIssued) {
        if (!foreground) co_return;
        if (model.prepaidCardIssuance && model.prepaidCardIssuance->isCompletedWithCards()) {
            if (env_->broker) env_->broker->publish(*model.prepaidCardIssuance);
        } else {
            LogUtils::error(QStringLiteral("Invalid prepaid card issuance push: ") +
                                QString::fromStdString(PushNotiModel::redacted(model.toJson()).dump()),
                            {}, LogOptions{std::nullopt, true, false});
        }
        co_return;
    }
    if (kind != PushNotiType::emergency) co_return;  // deliverySetting: nothing to do
    if (model.getDbLocalFlg == 1) {
        // The shop's data leave the device only in the foreground and with the user's consent.
        if (!foreground || !env_->confirmDataUpload || !env_->sendDataToServer) co_return;
        if (!co_await env_->confirmDataUpload()) {
            Log::d(QStringLiteral("Data request declined"), kPushLogTag);
            co_return;
        }
        co_await env_->sendDataToServer(model.ticketId.value_or(QString()));
        co_return;
    }
    if (model.forceLogoutFlg != 1) co_return;
    const QString text = model.msg ? *model.msg : S::current().sessionEnded();
    if (foreground) {
        if (env_->showLogoutDialog) co_await env_->showLogoutDialog(text);
    } else if (env_->setRequireLogoutFlag) {
        env_->setRequireLogoutFlag();
    }
}

// ---- queued -----------------------------------------------------------------------------------

NotificationQueuedHandler::NotificationQueuedHandler(std::shared_ptr<PushEnvironment> env,
                                                     Actions actions)
    : env_(std::move(env)), actions_(std::move(actions)) {}

NotificationQueuedHandler::~NotificationQueuedHandler() = default;

void NotificationQueuedHandler::add(const PushNotiModel& model, bool foreground, bool playSound) {
    auto& box = env_->database->box<PushNotification>();
    const auto last = box.query().order(PushQuery::key, true).findFirst();
    PushNotification item;
    item.id = 0;
    // Keyed by a sequence over the clock: two messages in one millisecond keep both.
    item.key = PushNotification::nextKey(Clock::instance().nowMs(), last ? last->key : std::nullopt);
    item.data = QString::fromStdString(model.toJson().dump());
    item.pushType = model.pushType;
    item.error = 0;
    item.receiveInForeground = foreground ? 1 : 0;
    item.playSound = playSound;
    box.put(item);
}

void NotificationQueuedHandler::start() {
    if (isStarted()) return;
    if (!timer_) {
        timer_ = Clock::instance().createTimer(this);
        connect(timer_.get(), &ClockTimer::timeout, this, &NotificationQueuedHandler::onTick);
    }
    timer_->start(kTick);
}

bool NotificationQueuedHandler::isStarted() const { return timer_ && timer_->isActive(); }

void NotificationQueuedHandler::onTick() {
    if (busy_) {
        if (Clock::instance().monotonicMs() - takenAtMs_ <
            std::chrono::duration_cast<std::chrono::milliseconds>(kGiveUpAfter).count()) {
            return;
        }
        LogUtils::error(QStringLiteral("Push message given up after 180 s"), {},
                        LogOptions{std::nullopt, true, false});
        if (currentKey_) {
            env_->database->box<PushNotification>().query(PushQuery::key.equals(*currentKey_)).remove();
        }
        currentKey_.reset();
        busy_ = false;
        ++run_;
        return;
    }
    runGuarded(processNext(), "NotificationQueuedHandler.tick");
}

std::optional<PushNotification> NotificationQueuedHandler::nextItem() {
    // Fresh messages first, in the order they were stored; one that failed waits behind them.
    return env_->database->box<PushNotification>()
        .query(PushQuery::error.lessThan(kMaxAttempts))
        .order(PushQuery::error)
        .order(PushQuery::id)
        .findFirst();
}

void NotificationQueuedHandler::deleteItem(const PushNotification& item) {
    env_->database->box<PushNotification>().query(PushQuery::key.equals(item.key.value_or(0))).remove();
}

QCoro::Task<void> NotificationQueuedHandler::processNext() {
    busy_ = true;
    takenAtMs_ = Clock::instance().monotonicMs();
    const std::uint64_t run = ++run_;
    std::optional<PushNotification> item;
    try {
        item = nextItem();
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
    if (!item) {
        busy_ = false;
        co_return;
    }
    currentKey_ = item->key;
    try {
        const PushNotiModel model = PushNotiModel::fromJson(
            Json::parse(item->data.value_or(QString()).toStdString(), nullptr, false));
        const auto kind = PushNotiTypes::fromId(item->pushType);
        if (kind) {
            if (auto action = actions_.find(*kind); action != actions_.end() && action->second) {
                co_await action->second(*item, model);
            }
        }
        if (run == run_ && model.msg && !model.msg->isEmpty() && kind &&
            PushNotiTypes::showsNotification(*kind) && item->isReceivedInForeground() &&
            env_->showNotification) {
            env_->showNotification(model.title ? *model.title : S::current().notification(), *model.msg,
                                   item->playSound);
        }
        deleteItem(*item);
    } catch (...) {
        const auto error = std::current_exception();
        LogUtils::error(error, {}, LogOptions{std::nullopt, true, false});
        // Counted in the stored item, so the cap holds across restarts too.
        try {
            auto& box = env_->database->box<PushNotification>();
            if (auto stored = box.query(PushQuery::key.equals(item->key.value_or(0))).findFirst()) {
                stored->error += 1;
                box.put(*stored);
                if (stored->error >= kMaxAttempts) {
                    LogUtils::error(QStringLiteral("Push message parked after %1 failed attempts (type %2)")
                                        .arg(stored->error)
                                        .arg(stored->pushType.value_or(-1)),
                                    {}, LogOptions{std::nullopt, true, false});
                }
            }
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        }
    }
    if (run == run_) {
        currentKey_.reset();
        busy_ = false;
    }
}

// ---- service ----------------------------------------------------------------------------------

PushNotificationService::PushNotificationService(std::shared_ptr<PushEnvironment> env)
    : env_(std::move(env)) {}

PushNotificationService::~PushNotificationService() = default;

void PushNotificationService::init(NotificationQueuedHandler::Actions actions) {
    instant_ = std::make_unique<NotificationInstantHandler>(env_);
    queued_ = std::make_unique<NotificationQueuedHandler>(env_, std::move(actions));
    queued_->start();
}

QCoro::Task<void> PushNotificationService::handleRemoteMessage(Json data, bool foreground) {
    try {
        if (env_->isSignedIn && !env_->isSignedIn()) co_return;
        if (!instant_ || !queued_) co_return;
        const PushNotiModel model = PushNotiModel::fromJson(data);
        const auto kind = model.type();
        // Payment callbacks and payloads never reach a log whole.
        Log::d(QStringLiteral("handleRemoteMessage: pushType=%1 receiveInForeground=%2 data=%3")
                   .arg(kind ? enumText(*kind) : QStringLiteral("null"),
                        foreground ? QStringLiteral("true") : QStringLiteral("false"),
                        QString::fromStdString(PushNotiModel::redacted(data).dump())),
               kPushLogTag);
        if (!kind) co_return;
        const bool newExternalOrder = *kind == PushNotiType::newOrder && model.hasExternalApp();
        if (PushNotiTypes::isInstant(*kind)) {
            runGuarded(instant_->handle(model, foreground), "NotificationInstantHandler.handle");
        } else {
            queued_->add(model, foreground, !newExternalOrder);
        }
        if (newExternalOrder && env_->playSound) {
            co_await env_->playSound(model.externalAppIdentifyId,
                                     model.isPickUp() ? model.bookingTime : std::nullopt);
        }
    } catch (...) {
        LogUtils::error(std::current_exception(), {},
                        LogOptions{Json{{"extra", "FCM Error"}}, true, false});
    }
}
