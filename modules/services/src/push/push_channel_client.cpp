#include "services/push/push_channel_client.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/utils/parse_utils.h"

PushChannelClient::PushChannelClient(Environment env, QObject* parent)
    : QObject(parent), env_(std::move(env)) {}

PushChannelClient::~PushChannelClient() = default;

QCoro::Task<std::optional<QString>> PushChannelClient::getToken(bool allowCache) {
    // A copy: the task's result is moved out of whatever is returned.
    if (allowCache && token_) co_return std::optional<QString>(*token_);
    try {
        QPointer<PushChannelClient> self = this;
        const QString token = co_await env_.requestToken();
        if (!self || token.isEmpty()) co_return std::nullopt;
        if (token_ != token) lastSeq_ = 0;
        token_ = token;
        co_return std::optional<QString>(token);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, false, false});
        co_return std::nullopt;
    }
}

void PushChannelClient::start() {
    if (!timer_) {
        timer_ = Clock::instance().createTimer(this);
        connect(timer_.get(), &ClockTimer::timeout, this,
                [this] { runGuarded(poll(), "PushChannelClient.poll"); });
    }
    if (!timer_->isActive()) timer_->start(kPollInterval);
}

void PushChannelClient::stop() {
    if (timer_) timer_->stop();
    token_.reset();
    lastSeq_ = 0;
}

bool PushChannelClient::isStarted() const { return timer_ && timer_->isActive(); }

QCoro::Task<void> PushChannelClient::poll() {
    if (polling_) co_return;
    polling_ = true;
    QPointer<PushChannelClient> self = this;
    try {
        const std::optional<QString> token = co_await getToken(true);
        if (!self) co_return;
        if (token) {
            const Json pending = co_await env_.fetchPending(*token, lastSeq_);
            if (!self) co_return;
            if (pending.is_array()) {
                for (const Json& entry : pending) {
                    const std::int64_t seq = ParseUtils::getInt(entry.value("seq", Json())).value_or(0);
                    // A message seen before (an answer repeated after a lost reply) is not handled again.
                    if (seq <= lastSeq_) continue;
                    lastSeq_ = seq;
                    const Json data = entry.value("data", Json());
                    if (data.is_object() && env_.deliver) co_await env_.deliver(data);
                    if (!self) co_return;
                }
            }
        }
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, false, false});
    }
    if (self) polling_ = false;
}
