#include "socket_manager/socket_server_cubit.h"

#include <QCoroTask>

#include "common/services/log_utils.h"
#include "socket_manager/cashier_pusher.h"
#include "socket_manager/cashier_socket.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

const char* const kServerStartFailed = "Không thể khởi động máy chủ. Vui lòng kiểm tra cổng và quyền truy cập mạng.";
const char* const kServerNoNetwork = "Không có kết nối mạng. Vui lòng kiểm tra kết nối và thử lại.";

}  // namespace

SocketServerCubit::SocketServerCubit(std::shared_ptr<CashierSocket> socket, std::shared_ptr<CashierPusher> pusher,
                                     Environment environment, QObject* parent)
    : QObject(parent), socket_(std::move(socket)), pusher_(std::move(pusher)), env_(std::move(environment)) {}

std::optional<QString> SocketServerCubit::validatePort(const QString& text) {
    if (text.trimmed().isEmpty()) return linkText("pleaseEnterPort", "Vui lòng nhập cổng kết nối");
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        return linkText("invalidPort", "Cổng kết nối không hợp lệ (từ 0-65535)");
    }
    return std::nullopt;
}

int SocketServerCubit::getCurrentPort() const {
    const int port = socket_->port();
    return port > 0 ? port : CashierSocket::kDefaultPort;
}

std::optional<QString> SocketServerCubit::getLocalIpAddress() const {
    return env_.localIpAddress ? env_.localIpAddress() : std::nullopt;
}

QCoro::Task<void> SocketServerCubit::toggleSocketServer(int port) {
    if (socket_->isServerRunning()) {
        socket_->stopServer();
        co_return;
    }
    if (env_.showLoading) env_.showLoading();
    QString toast;
    try {
        socket_->startServer(std::uint16_t(port));
    } catch (const ConnectionException&) {
        Log::e(QStringLiteral("Connection error when starting socket server"), QStringLiteral("SocketServerCubit"));
        toast = QString::fromUtf8(kServerStartFailed);
    } catch (const NetworkUnavailableException&) {
        Log::e(QStringLiteral("Network unavailable when starting socket server"), QStringLiteral("SocketServerCubit"));
        toast = QString::fromUtf8(kServerNoNetwork);
    } catch (const NetworkIOException&) {
        Log::e(QStringLiteral("Network I/O error when starting socket server"), QStringLiteral("SocketServerCubit"));
        toast = QString::fromUtf8("Lỗi khi khởi động máy chủ. Vui lòng thử lại sau.");
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, {.show = false});
        toast = linkText("unknownErrorWhenStartingServer", "Lỗi không xác định khi khởi động. Vui lòng thử lại.");
    }
    if (env_.closeLoading) env_.closeLoading();
    if (!toast.isEmpty() && env_.toastError) env_.toastError(toast);
}

QCoro::Task<void> SocketServerCubit::togglePusher() {
    if (pusher_->isConnected()) {
        co_await pusher_->disconnect();
        co_return;
    }
    if (env_.showLoading) env_.showLoading();
    QString toast;
    try {
        co_await pusher_->initialize();
    } catch (const ConnectionException&) {
        Log::e(QStringLiteral("Connection error when initializing Pusher"), QStringLiteral("SocketServerCubit"));
        toast = QString::fromUtf8(kServerStartFailed);
    } catch (const NetworkUnavailableException&) {
        Log::e(QStringLiteral("Network unavailable when initializing Pusher"), QStringLiteral("SocketServerCubit"));
        toast = QString::fromUtf8(kServerNoNetwork);
    } catch (const NetworkTimeoutException&) {
        Log::e(QStringLiteral("Network timeout when initializing Pusher"), QStringLiteral("SocketServerCubit"));
        toast = QString::fromUtf8("Khởi động máy chủ bị quá thời gian. Vui lòng thử lại.");
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, {.show = false});
        toast = linkText("unknownErrorWhenStartingServer", "Lỗi không xác định khi khởi động. Vui lòng thử lại.");
    }
    if (env_.closeLoading) env_.closeLoading();
    if (!toast.isEmpty() && env_.toastError) env_.toastError(toast);
}

QCoro::Task<void> SocketServerCubit::updateIpAddress() {
    if (env_.showLoading) env_.showLoading();
    try {
        if (env_.updateIpCurrentDevice) {
            co_await env_.updateIpCurrentDevice(getLocalIpAddress().value_or(QString()), getCurrentPort());
        }
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
    if (env_.closeLoading) env_.closeLoading();
}
