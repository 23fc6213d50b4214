#include "socket_manager/assistant_pusher.h"

#include <QCoroTask>

#include "common/services/log_utils.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/pusher_client_manager.h"
#include "socket_manager/socket_manager_exception.h"

AssistantPusher::AssistantPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent)
    : QObject(parent), manager_(std::move(manager)), env_(std::move(environment)) {
    manager_->installOwner(QStringLiteral("AssistantPusher"), alive_, [this] { return setupChannels(); });
}

AssistantPusher::~AssistantPusher() {
    *alive_ = false;
    manager_->connectedHandler = {};
    for (const auto& c : chatSubscription_) QObject::disconnect(c);
}

QCoro::Task<void> AssistantPusher::initialize() {
    co_await manager_->connectWithoutDevice();
}

QCoro::Task<void> AssistantPusher::setupChannels() {
    if (env_.hasNetwork && !env_.hasNetwork()) {
        throw NetworkUnavailableException(
            linkText("noConnectionToNetwork", "Không có kết nối mạng. Vui lòng kiểm tra và thử lại."));
    }
    const std::int64_t shop = env_.shopId ? env_.shopId().value_or(0) : 0;
    if (shop == 0) throw ConnectionException(linkText("shopNotFound", "Không tìm thấy thông tin cửa hàng."));
    const std::int64_t account = env_.accountId ? env_.accountId().value_or(0) : 0;
    if (account == 0) throw ConnectionException(linkText("accountNotFound", "Không tìm thấy thông tin tài khoản."));
    const QString name = QStringLiteral("private-kelvi.chat.%1.%2").arg(shop).arg(account);
    Log::d(QStringLiteral("Subscribing to connection request channel: ") + name, QStringLiteral("AssistantPusher"));
    std::exception_ptr failure;
    try {
        PusherChannel* channel = co_await manager_->subscribe(name);
        chatChannel_ = channel;
        for (const auto& c : chatSubscription_) QObject::disconnect(c);
        chatSubscription_.clear();
        chatSubscription_ << QObject::connect(channel, &PusherChannel::event, this, [this](const QString&, const Json& data) {
            if (!data.is_object()) {
                Log::d(QStringLiteral("Received non-map data on connection channel"), QStringLiteral("AssistantPusher"));
                return;
            }
            if (chatPage) chatPage(data);
        });
        chatSubscription_ << QObject::connect(channel, &PusherChannel::closed, this, [this] {
            Log::d(QStringLiteral("Connection request channel closed unexpectedly."), QStringLiteral("AssistantPusher"));
            chatChannel_ = nullptr;
        });
        Log::d(QStringLiteral("Successfully subscribed to ") + name, QStringLiteral("AssistantPusher"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    chatChannel_ = nullptr;
    for (const auto& c : chatSubscription_) QObject::disconnect(c);
    chatSubscription_.clear();
    try {
        std::rethrow_exception(failure);
    } catch (const SocketManagerException&) {
        Log::e(QStringLiteral("Failed to subscribe to assistant connection channel"), QStringLiteral("AssistantPusher"));
        throw;
    } catch (...) {
    }
    Log::e(QStringLiteral("Unexpected error setting up channels"), QStringLiteral("AssistantPusher"));
    throw ConnectionException(linkText("connectionFailedRetry", "Không thể thiết lập kết nối. Vui lòng thử lại sau."),
                              failure);
}

QCoro::Task<void> AssistantPusher::disconnect() {
    for (const auto& c : chatSubscription_) QObject::disconnect(c);
    chatSubscription_.clear();
    QPointer<PusherChannel> channel = chatChannel_;
    chatChannel_ = nullptr;
    if (channel && manager_->client()) manager_->client()->unsubscribe(channel->name());
    co_await manager_->disconnect();
}
