#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

class PusherChannel;
class PusherClientManager;

namespace QCoro {
template <typename T>
class Task;
}

// The assistant's chat channel of the signed-in account ("private-kelvi.chat.<shop>.<account>"):
// each object event goes to the open chat page.
class AssistantPusher : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<bool()> hasNetwork;
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<std::optional<std::int64_t>()> accountId;
    };

    AssistantPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent = nullptr);
    ~AssistantPusher() override;

    QCoro::Task<void> initialize();
    QCoro::Task<void> setupChannels();
    QCoro::Task<void> disconnect();

    // Set by the chat page while it is open.
    std::function<void(const Json& message)> chatPage;

private:
    std::shared_ptr<PusherClientManager> manager_;
    Environment env_;
    QPointer<PusherChannel> chatChannel_;
    QList<QMetaObject::Connection> chatSubscription_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
