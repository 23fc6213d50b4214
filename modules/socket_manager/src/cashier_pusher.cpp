#include "socket_manager/cashier_pusher.h"

#include <QCoroTask>

#include "common/enums/enum_table.h"
#include "common/services/log_utils.h"
#include "data/entities/device/shop_device.h"
#include "socket_manager/health_check_service.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/message.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/pusher_client_manager.h"
#include "socket_manager/socket_manager_config.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

// One admitted handheld's presence channel, as the request handling sees a connection.
class CashierChannelConnection : public LinkConnection {
public:
    CashierChannelConnection(QPointer<CashierPusher> link, QPointer<PusherChannel> channel, QString code,
                             POSDeviceType type)
        : link_(std::move(link)), channel_(std::move(channel)), code_(std::move(code)), type_(type) {}

    QCoro::Task<bool> send(Message message) override {
        if (!link_ || !channel_) {
            throw NetworkIOException(linkText("cannotSendSignal", "Không thể gửi tín hiệu. Vui lòng thử lại."));
        }
        co_return co_await link_->sendMessage(std::move(message), channel_);
    }
    QString deviceCode() const override { return code_; }
    POSDeviceType deviceType() const override { return type_; }
    QString describe() const override { return QStringLiteral("channel link"); }

private:
    QPointer<CashierPusher> link_;
    QPointer<PusherChannel> channel_;
    QString code_;
    POSDeviceType type_;
};

QString cashierFailedRetry() {
    return linkText("deviceConnectionFailedRetry",
                    "Không thể thiết lập kết nối với các thiết bị khác. Vui lòng thử lại sau.");
}

// A message with the device's name in its "{deviceName}" slot.
QString cashierDeviceText(const char* key, const char* vietnamese, const QString& name) {
    return linkText(key, vietnamese).replace(QStringLiteral("{deviceName}"), name);
}

}  // namespace

CashierPusher::CashierPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent)
    : QObject(parent),
      manager_(std::move(manager)),
      env_(std::move(environment)),
      healthCheck_(std::make_unique<HealthCheckService>(env_.healthInterval)),
      coordinator_(std::make_shared<ReconnectionCoordinator>()) {
    manager_->installOwner(QStringLiteral("CashierPusher"), alive_, [this] { return setupChannels(); });
}

CashierPusher::~CashierPusher() {
    *alive_ = false;
    coordinator_->markUserDisconnected();
    healthCheck_->stop();
    manager_->connectedHandler = {};
    QObject::disconnect(connectRequestSubscription_);
    for (auto& [code, listeners] : pdaSubscriptions_) {
        for (const auto& listener : listeners) QObject::disconnect(listener);
    }
}

void CashierPusher::setConnected(bool connected) {
    if (connected_ == connected) return;
    connected_ = connected;
    emit connectedChanged(connected);
}

void CashierPusher::publishPdas(std::vector<ClientDevice> pdas) {
    connectedPdas_ = std::move(pdas);
    emit connectedPdasChanged();
}

QCoro::Task<void> CashierPusher::initialize(bool isManualReconnection) {
    if (!isManualReconnection) coordinator_->reset();
    startHealthCheck();
    co_await manager_->connect(isManualReconnection);
}

QCoro::Task<void> CashierPusher::setupChannels() {
    if (env_.hasNetwork && !env_.hasNetwork()) {
        throw NetworkUnavailableException(
            linkText("noConnectionToNetwork", "Không có kết nối mạng. Vui lòng kiểm tra và thử lại."));
    }
    const std::optional<QString> own = env_.ownDeviceCode ? env_.ownDeviceCode() : std::nullopt;
    if (!own) {
        throw ConnectionException(
            linkText("loginDeviceNotFound", "Không tìm thấy thiết bị đăng nhập. Không thể thiết lập kết nối."));
    }
    std::exception_ptr failure;
    try {
        PusherChannel* channel =
            co_await manager_->subscribe(QStringLiteral("private-") + *own + QStringLiteral("ConnectRequest"));
        connectRequestChannel_ = channel;
        QObject::disconnect(connectRequestSubscription_);
        connectRequestSubscription_ = QObject::connect(
            channel, &PusherChannel::event, this, [this](const QString& event, const Json& data) {
                if (event != QLatin1String("client-fromPda") || !data.is_object()) return;
                handlePdaConnection(data);
            });
        QObject::connect(channel, &PusherChannel::closed, this, [this, channel = QPointer<PusherChannel>(channel)] {
            // Our own clean-up forgets the channel first; only a loss of it lands here.
            if (connectRequestChannel_ != channel || !channel) return;
            Log::d(QStringLiteral("Connection request channel closed"), QStringLiteral("CashierPusher"));
            handleDisconnection();
        });
        setConnected(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    connectRequestChannel_ = nullptr;
    QObject::disconnect(connectRequestSubscription_);
    try {
        std::rethrow_exception(failure);
    } catch (const SocketManagerException&) {
        Log::e(QStringLiteral("Failed to subscribe to connect request channel"), QStringLiteral("CashierPusher"));
        throw;
    } catch (...) {
    }
    throw ConnectionException(cashierFailedRetry(), failure);
}

QString CashierPusher::validateRegistration(const Message& message) const {
    const auto* data = message.payload<DataRegisterDevice>();
    if (!data) {
        Log::e(QStringLiteral("Invalid message data type: ") +
                   (message.data ? QStringLiteral("other payload") : QStringLiteral("null")),
               QStringLiteral("CashierPusher"));
        return linkText("invalidRequestData", "Dữ liệu yêu cầu không hợp lệ");
    }
    const QString invalid = linkText("invalidDeviceInformation", "Thông tin thiết bị không hợp lệ");
    const std::optional<std::int64_t> shop = env_.shopId ? env_.shopId() : std::nullopt;
    if (data->deviceCode.isEmpty() || !data->shopId || !shop || *data->shopId != *shop) return invalid;
    if (!SocketManagerConfig::instance().isDeviceTypeAllowed(data->deviceType)) return invalid;
    if (env_.findShopDevice) {
        const std::optional<ShopDevice> device = env_.findShopDevice(data->deviceCode);
        if (!device || device->shopId != *shop || device->deviceType != enumId(data->deviceType)) return invalid;
    }
    return {};
}

QCoro::Task<void> CashierPusher::handlePdaConnection(Json data) {
    auto alive = alive_;
    QString requestId;
    if (data.contains("requestId") && data["requestId"].is_string()) {
        requestId = QString::fromStdString(data["requestId"].get<std::string>());
    }
    try {
        const std::optional<QString> own = env_.ownDeviceCode ? env_.ownDeviceCode() : std::nullopt;
        if (!own) {
            Log::e(QStringLiteral("Cashier device code not found when handling PDA connection"),
                   QStringLiteral("CashierPusher"));
            co_return;
        }
        Message message = Message::fromJson(data);
        const QString refusal = validateRegistration(message);
        if (!refusal.isEmpty()) {
            co_await sendConnectionResponse(message.requestId, false, refusal);
            co_return;
        }
        co_await openPdaChannel(std::move(message), *own);
        co_return;
    } catch (const std::exception&) {
    }
    // Answered outside the handler: a coroutine cannot wait inside one.
    if (!*alive) co_return;
    Log::e(QStringLiteral("Error in _handlePdaConnection"), QStringLiteral("CashierPusher"));
    if (!requestId.isEmpty()) co_await sendConnectionResponse(requestId, false, linkText("systemError", "Lỗi hệ thống"));
}

QCoro::Task<void> CashierPusher::openPdaChannel(Message message, QString cashierCode) {
    auto alive = alive_;
    const DataRegisterDevice data = *message.payload<DataRegisterDevice>();
    const QString code = data.deviceCode;
    const QString name = QStringLiteral("presence-cashier-") + cashierCode + QStringLiteral("-pda-") + code;
    Log::d(QStringLiteral("Subscribing to presence channel for PDA ") + code + QStringLiteral(": ") + name,
           QStringLiteral("CashierPusher"));
    QString failure;
    try {
        PusherChannel* channel = co_await manager_->subscribe(name);
        if (!*alive) co_return;
        const QString deviceName = data.deviceName.value_or(QString());
        const POSDeviceType type = data.deviceType;
        QPointer<PusherChannel> guarded(channel);
        QList<QMetaObject::Connection> listeners;
        listeners << QObject::connect(channel, &PusherChannel::event, this,
                                      [this, code, guarded](const QString& event, const Json& payload) {
                                          if (event == QLatin1String("client-fromPda")) {
                                              handlePdaMessage(code, payload, guarded);
                                          }
                                      });
        listeners << QObject::connect(channel, &PusherChannel::closed, this, [this, code] {
            Log::d(QStringLiteral("PDA channel stream (") + code + QStringLiteral(") closed."),
                   QStringLiteral("CashierPusher"));
            disconnectPda(code);
        });
        listeners << QObject::connect(channel, &PusherChannel::memberRemoved, this,
                                      [this, code, deviceName, name](const QString& userId, const Json&) {
                                          if (userId != code) return;
                                          Log::d(QStringLiteral("Member removed from channel ") + name + QStringLiteral(": ") + userId,
                                                 QStringLiteral("CashierPusher"));
                                          disconnectPda(code);
                                          if (env_.toast) {
                                              env_.toast(cashierDeviceText("deviceDisconnected", "Thiết bị {deviceName} đã ngắt kết nối", deviceName));
                                          }
                                      });
        listeners << QObject::connect(
            channel, &PusherChannel::memberAdded, this,
            [this, code, deviceName, type, guarded](const QString& userId, const Json&) {
                if (userId != code) return;
                std::vector<ClientDevice> pdas = connectedPdas_;
                ClientDevice device{type, deviceName, code,
                                    std::make_shared<CashierChannelConnection>(QPointer<CashierPusher>(this), guarded,
                                                                               code, type)};
                auto it = std::find_if(pdas.begin(), pdas.end(), [&](const ClientDevice& d) { return d.deviceCode == code; });
                if (it != pdas.end()) {
                    *it = device;
                } else {
                    pdas.push_back(device);
                }
                publishPdas(std::move(pdas));
                if (env_.toast) env_.toast(cashierDeviceText("deviceConnected", "Thiết bị {deviceName} đã kết nối", deviceName));
            });
        if (auto old = pdaSubscriptions_.find(code); old != pdaSubscriptions_.end()) {
            for (const auto& listener : old->second) QObject::disconnect(listener);
        }
        pdaSubscriptions_[code] = listeners;
        pdaChannels_[code] = guarded;
        co_await sendConnectionResponse(message.requestId, true, linkText("connectionSuccess", "Kết nối thành công"));
        Log::d(QStringLiteral("PDA device connected: ") + deviceName + QStringLiteral(" (") + code + QStringLiteral(")"),
               QStringLiteral("CashierPusher"));
        co_return;
    } catch (const SocketManagerException& e) {
        Log::e(QStringLiteral("Network error during PDA connection"), QStringLiteral("CashierPusher"));
        failure = e.message();
    } catch (const std::exception&) {
        Log::e(QStringLiteral("Unexpected error during PDA connection"), QStringLiteral("CashierPusher"));
        failure = linkText("connectionFailed1", "Kết nối thất bại");
    }
    if (*alive) co_await sendConnectionResponse(message.requestId, false, failure);
}

void CashierPusher::handlePdaMessage(const QString& deviceCode, const Json& data, PusherChannel* channel) {
    try {
        const Json map = data.is_object() ? data : Json::object();
        Message message = Message::fromJson(map);
        POSDeviceType type = POSDeviceType::unknown;
        for (const ClientDevice& device : connectedPdas_) {
            if (device.deviceCode == deviceCode) type = device.deviceType;
        }
        auto connection = std::make_shared<CashierChannelConnection>(QPointer<CashierPusher>(this),
                                                                     QPointer<PusherChannel>(channel), deviceCode, type);
        env_.messageHandler->handleMessageFromPda(std::move(message), std::move(connection));
    } catch (const std::exception&) {
        Log::e(QStringLiteral("Failed to parse/handle message from PDA (") + deviceCode + QStringLiteral(")"),
               QStringLiteral("CashierPusher"));
    }
}

QCoro::Task<bool> CashierPusher::sendMessage(Message message, PusherChannel* channel) {
    try {
        if (!channel || channel->kind() == PusherChannelKind::publicChannel) {
            throw std::invalid_argument("Unsupported channel type for triggering events.");
        }
        channel->trigger(QStringLiteral("client-fromCashier"), message.toJson());
    } catch (const std::exception&) {
        Log::e(QStringLiteral("Error sending message via channel ") + (channel ? channel->name() : QString()),
               QStringLiteral("CashierPusher"));
        throw NetworkIOException(linkText("cannotSendSignal", "Không thể gửi tín hiệu. Vui lòng thử lại."),
                                 std::current_exception());
    }
    co_return true;
}

QCoro::Task<void> CashierPusher::sendConnectionResponse(QString requestId, bool success, QString text) {
    if (!connectRequestChannel_) {
        Log::e(QStringLiteral("Cannot send connection response, channel is null."), QStringLiteral("CashierPusher"));
        co_return;
    }
    Message answer(MessageFrom::server, MessageType::registerDevice, success ? SocketStatus::success : SocketStatus::fail,
                   text, std::nullopt, requestId);
    try {
        co_await sendMessage(std::move(answer), connectRequestChannel_);
    } catch (const std::exception&) {
        Log::e(QStringLiteral("Failed to send connection response (%1)").arg(success ? 1 : 0),
               QStringLiteral("CashierPusher"));
    }
}

void CashierPusher::disconnectPda(const QString& deviceCode) {
    Log::d(QStringLiteral("Disconnecting PDA: ") + deviceCode, QStringLiteral("CashierPusher"));
    if (auto it = pdaSubscriptions_.find(deviceCode); it != pdaSubscriptions_.end()) {
        const QList<QMetaObject::Connection> listeners = it->second;
        pdaSubscriptions_.erase(it);
        for (const auto& listener : listeners) QObject::disconnect(listener);
    }
    std::vector<ClientDevice> pdas = connectedPdas_;
    const auto before = pdas.size();
    pdas.erase(std::remove_if(pdas.begin(), pdas.end(), [&](const ClientDevice& d) { return d.deviceCode == deviceCode; }),
               pdas.end());
    if (pdas.size() != before) publishPdas(std::move(pdas));
    // Also a handheld admitted but not yet joined: its channel never outlives its listeners.
    if (auto it = pdaChannels_.find(deviceCode); it != pdaChannels_.end()) {
        QPointer<PusherChannel> channel = it->second;
        pdaChannels_.erase(it);
        if (channel && manager_->client()) manager_->client()->unsubscribe(channel->name());
        Log::d(QStringLiteral("Unsubscribed from channel for PDA: ") + deviceCode, QStringLiteral("CashierPusher"));
    }
}

void CashierPusher::startHealthCheck() {
    healthCheck_->start(
        [this, alive = alive_]() -> QCoro::Task<bool> {
            if (!*alive) co_return true;
            co_return (!env_.hasNetwork || env_.hasNetwork()) && manager_->isEstablished() && connectRequestChannel_ &&
                connectRequestChannel_->isSubscribed();
        },
        [this, alive = alive_] {
            if (*alive) handleDisconnection();
        });
}

void CashierPusher::handleDisconnection() {
    cleanupChannels();
    ReconnectionCoordinator::attemptReconnection(
        coordinator_,
        [this, alive = alive_]() -> QCoro::Task<void> {
            if (!*alive) co_return;
            Log::d(QStringLiteral("Attempting to reconnect..."), QStringLiteral("Pusher"));
            co_await initialize(true);
        },
        env_.reconnectDelay);
}

void CashierPusher::cleanupChannels() {
    Log::d(QStringLiteral("CashierPusher: Cleaning up channels..."), QStringLiteral("CashierPusher"));
    std::vector<QString> codes;
    for (const auto& [code, channel] : pdaChannels_) codes.push_back(code);
    for (const ClientDevice& device : connectedPdas_) codes.push_back(device.deviceCode);
    for (const QString& code : codes) disconnectPda(code);
    publishPdas({});
    pdaSubscriptions_.clear();
    QObject::disconnect(connectRequestSubscription_);
    QPointer<PusherChannel> channel = connectRequestChannel_;
    connectRequestChannel_ = nullptr;
    if (channel && manager_->client()) {
        manager_->client()->unsubscribe(channel->name());
        Log::d(QStringLiteral("Unsubscribed from connection request channel."), QStringLiteral("CashierPusher"));
    }
    setConnected(false);
}

QCoro::Task<void> CashierPusher::disconnect() {
    coordinator_->markUserDisconnected();
    healthCheck_->stop();
    cleanupChannels();
    co_await manager_->disconnect();
    Log::d(QStringLiteral("Cashier Pusher client disconnected."), QStringLiteral("CashierPusher"));
}
