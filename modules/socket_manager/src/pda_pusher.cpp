#include "socket_manager/pda_pusher.h"

#include <QCoroTask>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/with_timeout.h"
#include "socket_manager/health_check_service.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/message.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/pusher_client_manager.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

QString pdaCannotConnect() {
    return linkText("cannotConnectToCashier", "Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau.");
}

// Raises the failure as it is when it is a device-link one, else as "cannot connect".
[[noreturn]] void pdaRethrowAsLinkFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SocketManagerException&) {
        throw;
    } catch (...) {
    }
    throw ConnectionException(pdaCannotConnect(), failure);
}

}  // namespace

PdaPusher::PdaPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent)
    : QObject(parent),
      manager_(std::move(manager)),
      env_(std::move(environment)),
      healthCheck_(std::make_unique<HealthCheckService>(env_.healthInterval)),
      coordinator_(std::make_shared<ReconnectionCoordinator>()) {
    manager_->installOwner(QStringLiteral("PdaPusher"), alive_, [this] { return setupChannels(); });
    addObserver();
}

PdaPusher::~PdaPusher() {
    *alive_ = false;
    coordinator_->markUserDisconnected();
    healthCheck_->stop();
    removeObserver();
    cleanupChannels();
    manager_->connectedHandler = {};
}

bool PdaPusher::isHealthCheckRunning() const {
    return healthCheck_->isRunning();
}

void PdaPusher::setConnected(bool connected) {
    if (connected_ == connected) return;
    connected_ = connected;
    emit connectedChanged(connected);
}

void PdaPusher::addObserver() {
    if (isObserverAdded_) return;
    isObserverAdded_ = true;
    if (env_.observeLifecycle) {
        lifecycleObserver_ = env_.observeLifecycle([this, alive = alive_](Lifecycle state) {
            if (*alive) didChangeAppLifecycleState(state);
        });
    }
}

void PdaPusher::removeObserver() {
    if (!isObserverAdded_) return;
    isObserverAdded_ = false;
    QObject::disconnect(lifecycleObserver_);
}

QCoro::Task<void> PdaPusher::initialize(bool isManualReconnection) {
    if (!isManualReconnection) coordinator_->reset();
    startHealthCheck();
    co_await manager_->connect(isManualReconnection);
}

QCoro::Task<void> PdaPusher::setupChannels() {
    std::exception_ptr failure;
    try {
        const std::optional<QString> cashier = env_.masterDeviceCode ? env_.masterDeviceCode() : std::nullopt;
        if (!cashier) {
            throw ConnectionException(linkText(
                "cashierDeviceNotFound", "Không tìm thấy thiết bị thu ngân. Vui lòng cấu hình thiết bị thu ngân trước."));
        }
        co_await connectToCashier(*cashier);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) pdaRethrowAsLinkFailure(failure);
}

QCoro::Task<void> PdaPusher::connectToCashier(QString cashierDeviceCode) {
    auto alive = alive_;
    std::exception_ptr failure;
    try {
        if (env_.hasNetwork && !env_.hasNetwork()) {
            throw NetworkUnavailableException(
                linkText("noConnectionToNetwork", "Không có kết nối mạng. Vui lòng kiểm tra và thử lại."));
        }
        co_await subscribeConnectRequestChannel(cashierDeviceCode);
        if (!*alive) co_return;
        const std::optional<PdaSocket::Identity> identity = env_.identity ? env_.identity() : std::nullopt;
        if (!identity) {
            throw ConnectionException(linkText(
                "posDeviceNotFound", "Không tìm thấy thông tin thiết bị. Không thể kết nối đến máy thu ngân."));
        }
        cashierDeviceCode_ = cashierDeviceCode;
        co_await registerWithCashier();
        if (!*alive) co_return;
        co_await subscribeCashierChannel(cashierDeviceCode, identity->deviceCode);
        if (!*alive) co_return;
        setConnected(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !*alive) co_return;
    Log::e(QStringLiteral("Failed to connect to cashier"), QStringLiteral("PdaPusher"));
    co_await disconnect(false);
    pdaRethrowAsLinkFailure(failure);
}

QCoro::Task<void> PdaPusher::subscribeConnectRequestChannel(QString cashierCode) {
    const QString name = QStringLiteral("private-") + cashierCode + QStringLiteral("ConnectRequest");
    if (connectRequestChannel_ && connectRequestChannel_->name() == name && connectRequestChannel_->isSubscribed()) {
        co_return;
    }
    QObject::disconnect(connectRequestSubscription_);
    if (connectRequestChannel_ && manager_->client()) manager_->client()->unsubscribe(connectRequestChannel_->name());
    connectRequestChannel_ = nullptr;
    PusherChannel* channel = nullptr;
    try {
        channel = co_await manager_->subscribe(name);
    } catch (const SocketManagerException&) {
        connectRequestChannel_ = nullptr;
        throw ConnectionException(pdaCannotConnect(), std::current_exception());
    }
    connectRequestChannel_ = channel;
    connectRequestSubscription_ =
        QObject::connect(channel, &PusherChannel::event, this, [this](const QString& event, const Json& data) {
            if (event == QLatin1String("client-fromCashier")) handleEvent(data, QStringLiteral("connect_request"));
        });
    QObject::connect(channel, &PusherChannel::closed, this,
                     [] { Log::d(QStringLiteral("PDA: Connect request channel closed"), QStringLiteral("Pusher")); });
}

QCoro::Task<void> PdaPusher::registerWithCashier() {
    const std::optional<PdaSocket::Identity> identity = env_.identity ? env_.identity() : std::nullopt;
    if (!identity) throw ConnectionException(pdaCannotConnect());
    DataRegisterDevice data{identity->deviceCode, identity->deviceType, identity->deviceName, identity->shopId,
                            identity->appVersion};
    Message message(MessageFrom::pda, MessageType::registerDevice, std::nullopt, std::nullopt, MessageData(data));
    if (!connectRequestChannel_) throw ConnectionException(pdaCannotConnect());
    std::exception_ptr failure;
    try {
        auto waiter = env_.messageHandler->expectResponse(message.requestId);
        connectRequestChannel_->trigger(QStringLiteral("client-fromPda"), message.toJson());
        const Message answer = co_await env_.messageHandler->waitForResponse(message.requestId, waiter);
        if (answer.status != SocketStatus::success) {
            const QString text = answer.message.value_or(QString());
            throw ConnectionException(
                text.isEmpty() ? linkText("posConnectionError", "Đã xảy ra lỗi khi kết nối đến máy thu ngân.") : text);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutException&) {
        throw ConnectionException(
            linkText("posConnectionTimeout", "Quá thời gian chờ kết nối đến máy thu ngân. Vui lòng thử lại sau."),
            failure);
    } catch (const SocketManagerException&) {
        throw;
    } catch (...) {
    }
    throw ConnectionException(pdaCannotConnect(), failure);
}

QCoro::Task<void> PdaPusher::subscribeCashierChannel(QString cashierCode, QString ownCode) {
    const QString name = QStringLiteral("presence-cashier-") + cashierCode + QStringLiteral("-pda-") + ownCode;
    for (const auto& c : cashierEventSubscription_) QObject::disconnect(c);
    cashierEventSubscription_.clear();
    for (const auto& c : memberRemovedSubscription_) QObject::disconnect(c);
    memberRemovedSubscription_.clear();
    if (cashierChannel_ && manager_->client()) manager_->client()->unsubscribe(cashierChannel_->name());
    cashierChannel_ = nullptr;
    PusherChannel* channel = co_await manager_->subscribe(name);
    cashierChannel_ = channel;
    cashierEventSubscription_ << QObject::connect(
        channel, &PusherChannel::event, this, [this](const QString& event, const Json& data) {
            if (event == QLatin1String("client-fromCashier")) handleEvent(data, QStringLiteral("presence"));
        });
    cashierEventSubscription_ << QObject::connect(channel, &PusherChannel::closed, this, [this] {
        Log::d(QStringLiteral("Cashier channel closed"), QStringLiteral("PdaPusher"));
        handleDisconnection();
    });
    // Only the cashier shares this channel with us; the service names each member by its device.
    memberRemovedSubscription_ << QObject::connect(
        channel, &PusherChannel::memberRemoved, this, [this, cashierCode](const QString& userId, const Json&) {
            if (userId.isEmpty() || userId == cashierCode) handleDisconnection();
        });
}

void PdaPusher::handleEvent(const Json& data, const QString& label) {
    try {
        const Json map = data.is_object() ? data : Json::object();
        env_.messageHandler->handleMessageFromCashier(Message::fromJson(map));
    } catch (const std::exception&) {
        Log::e(QStringLiteral("Failed to parse message on ") + label + QStringLiteral(" channel"),
               QStringLiteral("PdaPusher"));
    }
}

QCoro::Task<bool> PdaPusher::sendMessageToServer(Message message) {
    const QString notConnected =
        linkText("posNotConnected", "Chưa kết nối đến máy thu ngân. Vui lòng kiểm tra lại.");
    auto alive = alive_;
    if (!cashierChannel_) throw ConnectionException(notConnected);
    for (int check = 0; check < 2 && cashierChannel_ && !cashierChannel_->isSubscribed(); ++check) {
        co_await Clock::instance().sleep(env_.subscribedWait);
        if (!*alive) throw ConnectionException(notConnected);
    }
    if (!cashierChannel_ || !cashierChannel_->isSubscribed()) throw ConnectionException(notConnected);
    try {
        cashierChannel_->trigger(QStringLiteral("client-fromPda"), message.toJson());
    } catch (const std::exception&) {
        Log::e(QStringLiteral("Failed to send message via pusher to cashier"), QStringLiteral("PdaPusher"));
        throw NetworkIOException(
            linkText("posSignalSendFailed", "Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau."),
            std::current_exception());
    }
    co_return true;
}

bool PdaPusher::channelsHealthy() const {
    return manager_->isEstablished() && cashierChannel_ && cashierChannel_->isSubscribed();
}

void PdaPusher::startHealthCheckWith(std::function<QCoro::Task<bool>()> check) {
    healthCheck_->start(std::move(check), [this, alive = alive_] {
        if (*alive) handleDisconnection();
    });
}

void PdaPusher::startHealthCheck() {
    startHealthCheckWith([this, alive = alive_]() -> QCoro::Task<bool> {
        if (!*alive) co_return true;
        co_return (!env_.hasNetwork || env_.hasNetwork()) && channelsHealthy();
    });
}

void PdaPusher::handleDisconnection() {
    cleanupChannels();
    ReconnectionCoordinator::attemptReconnection(
        coordinator_,
        [this, alive = alive_]() -> QCoro::Task<void> {
            if (!*alive || !cashierDeviceCode_) co_return;
            Log::d(QStringLiteral("Attempting to reconnect to cashier: ") + *cashierDeviceCode_, QStringLiteral("Pusher"));
            co_await initialize(true);
            if (*alive) addObserver();
        },
        env_.reconnectDelay);
}

void PdaPusher::didChangeAppLifecycleState(Lifecycle state) {
    if (state == Lifecycle::paused) {
        Log::d(QStringLiteral("App paused"), QStringLiteral("Pusher"));
        return;
    }
    if (state != Lifecycle::resumed) return;
    Log::d(QStringLiteral("App resumed, checking connection status"), QStringLiteral("Pusher"));
    if (!connected_ && cashierDeviceCode_ && !coordinator_->isUserDisconnected && !coordinator_->isReconnecting) {
        Log::d(QStringLiteral("App resumed and not connected, attempting reconnection"), QStringLiteral("Pusher"));
        handleDisconnection();
    } else if (connected_) {
        startHealthCheckWith([this, alive = alive_]() -> QCoro::Task<bool> {
            if (!*alive) co_return true;
            co_return channelsHealthy();
        });
    }
}

void PdaPusher::cleanupChannels() {
    for (const auto& c : cashierEventSubscription_) QObject::disconnect(c);
    cashierEventSubscription_.clear();
    for (const auto& c : memberRemovedSubscription_) QObject::disconnect(c);
    memberRemovedSubscription_.clear();
    QObject::disconnect(connectRequestSubscription_);
    if (PusherChannelClient* client = manager_->client()) {
        if (cashierChannel_) client->unsubscribe(cashierChannel_->name());
        if (connectRequestChannel_) client->unsubscribe(connectRequestChannel_->name());
    }
    cashierChannel_ = nullptr;
    connectRequestChannel_ = nullptr;
    setConnected(false);
}

QCoro::Task<void> PdaPusher::disconnect(bool userInitiated) {
    if (userInitiated) {
        coordinator_->markUserDisconnected();
        healthCheck_->stop();
        removeObserver();
    }
    cleanupChannels();
    co_await manager_->disconnect();
}
