#include "socket_manager/connection_initialization_service.h"

#include <QCoroTask>

#include "common/services/log_utils.h"
#include "common/with_timeout.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/pda_pusher.h"
#include "socket_manager/pda_socket.h"
#include "socket_manager/socket_manager_exception.h"

ConnectionInitializationService::ConnectionInitializationService(std::shared_ptr<PdaPusher> pdaPusher,
                                                                 std::shared_ptr<PdaSocket> pdaSocket,
                                                                 Environment environment, QObject* parent)
    : QObject(parent), pdaPusher_(std::move(pdaPusher)), pdaSocket_(std::move(pdaSocket)), env_(std::move(environment)) {}

void ConnectionInitializationService::setState(ConnectionState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

bool ConnectionInitializationService::requiresConnection() const {
    const std::optional<LoginDeviceInfo> device = env_.loginDevice ? env_.loginDevice() : std::nullopt;
    return device && (device->deviceType == 1 || device->deviceType == 2);
}

QCoro::Task<void> ConnectionInitializationService::initializeConnection(std::chrono::milliseconds timeout) {
    setState(ConnectionState::connecting);
    QString logText = QStringLiteral("Connection initialization failed");
    std::exception_ptr failure;
    try {
        if (!requiresConnection()) {
            setState(ConnectionState::connected);
            co_return;
        }
        const QString notFound = linkText(
            "cashierDeviceNotFound", "Không tìm thấy thiết bị thu ngân. Vui lòng cấu hình thiết bị thu ngân trước.");
        const std::optional<Device> master = env_.masterDevice ? env_.masterDevice() : std::nullopt;
        if (!master) throw ConnectionException(notFound);
        if (env_.usePusher && env_.usePusher()) {
            if (!pdaPusher_->isConnected()) {
                logText = QStringLiteral("Pusher connection failed");
                try {
                    co_await withTimeout(pdaPusher_->initialize(), timeout);
                } catch (const TimeoutException&) {
                    throw NetworkTimeoutException(linkText("timeout", "Quá thời gian chờ"), std::current_exception());
                }
            }
        } else if (!pdaSocket_->isConnected()) {
            logText = QStringLiteral("TCP socket connection failed");
            if (!master->ipAddress || master->ipAddress->isEmpty()) throw ConnectionException(notFound);
            std::optional<std::uint16_t> port;
            if (master->port && *master->port > 0 && *master->port <= 65535) port = std::uint16_t(*master->port);
            try {
                co_await withTimeout(pdaSocket_->connectToServer(*master->ipAddress, port), timeout);
            } catch (const TimeoutException&) {
                throw NetworkTimeoutException(QStringLiteral("TCP socket connection timed out"), std::current_exception());
            }
        }
        setState(ConnectionState::connected);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    setState(ConnectionState::failed);
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkUnavailableException&) {
        throw;
    } catch (const ConnectionException&) {
        throw;
    } catch (const NetworkTimeoutException&) {
        throw;
    } catch (const SocketManagerException&) {
        Log::e(logText, QStringLiteral("ConnectionInitializationService"));
        throw;
    } catch (...) {
    }
    Log::e(logText, QStringLiteral("ConnectionInitializationService"));
    throw ConnectionException(
        linkText("cannotConnectToCashier", "Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau."), failure);
}
