#include "socket_manager/socket_client_cubit.h"

#include <QCoroTask>

#include "common/services/log_utils.h"
#include "common/utils/validation_utils.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/pda_pusher.h"
#include "socket_manager/pda_socket.h"
#include "socket_manager/socket_manager_exception.h"

SocketClientCubit::SocketClientCubit(std::shared_ptr<PdaSocket> socket, std::shared_ptr<PdaPusher> pusher,
                                     bool usePusher, Environment environment, QObject* parent)
    : QObject(parent),
      socket_(std::move(socket)),
      pusher_(std::move(pusher)),
      usePusher_(usePusher),
      env_(std::move(environment)) {
    if (usePusher_) {
        QObject::connect(pusher_.get(), &PdaPusher::connectedChanged, this, &SocketClientCubit::connectedChanged);
    } else {
        QObject::connect(socket_.get(), &PdaSocket::connectedChanged, this, &SocketClientCubit::connectedChanged);
    }
}

bool SocketClientCubit::isConnected() const {
    return usePusher_ ? pusher_->isConnected() : socket_->isConnected();
}

std::optional<QString> SocketClientCubit::validateIpAddress(const QString& text) {
    if (text.trimmed().isEmpty()) return linkText("pleaseEnterIpAddress", "Vui lòng nhập địa chỉ IP");
    if (!ValidationUtils::isIpAddress(text.trimmed())) return linkText("invalidIpAddress", "Địa chỉ IP không hợp lệ");
    return std::nullopt;
}

QCoro::Task<void> SocketClientCubit::guarded(std::function<QCoro::Task<void>()> action, bool pusher) {
    const QString target = pusher ? QStringLiteral("Pusher") : QStringLiteral("socket server");
    if (env_.showLoading) env_.showLoading();
    QString toast;
    try {
        co_await action();
    } catch (const NetworkUnavailableException& e) {
        Log::e(QStringLiteral("Network unavailable when connecting to ") + target, QStringLiteral("SocketClientCubit"));
        toast = e.message();
    } catch (const ConnectionException& e) {
        Log::e(QStringLiteral("Connection error when connecting to ") + target, QStringLiteral("SocketClientCubit"));
        toast = e.message();
    } catch (const NetworkTimeoutException& e) {
        Log::e(QStringLiteral("Connection timeout when connecting to ") + target, QStringLiteral("SocketClientCubit"));
        toast = e.message();
    } catch (const NetworkIOException& e) {
        Log::e(QStringLiteral("Network I/O error when connecting to ") + target, QStringLiteral("SocketClientCubit"));
        toast = e.message();
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, {.show = false});
        toast = pusher ? linkText("unknownErrorWhenConnectingPusher", "Lỗi không xác định khi kết nối Pusher. Vui lòng thử lại.")
                       : linkText("unknownErrorWhenConnectingSocket", "Lỗi không xác định khi kết nối. Vui lòng thử lại.");
    }
    if (env_.closeLoading) env_.closeLoading();
    if (!toast.isEmpty() && env_.toastError) env_.toastError(toast);
}

QCoro::Task<void> SocketClientCubit::connectSocket(QString ip, int port) {
    auto socket = socket_;
    // Named first: GCC 12 mishandles a capturing lambda made inside a co_await expression.
    std::function<QCoro::Task<void>()> action = [socket, ip, port]() -> QCoro::Task<void> {
        co_await socket->connectToServer(ip, std::uint16_t(port));
    };
    co_await guarded(std::move(action), false);
}

QCoro::Task<void> SocketClientCubit::connectPusher() {
    auto pusher = pusher_;
    std::function<QCoro::Task<void>()> action = [pusher]() -> QCoro::Task<void> { co_await pusher->initialize(); };
    co_await guarded(std::move(action), true);
}

QCoro::Task<void> SocketClientCubit::disconnect() {
    if (usePusher_) {
        co_await pusher_->disconnect(true);
    } else {
        socket_->disconnect();
    }
}
