#include "socket_manager/widgets/socket_manager_routes.h"

#include <QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "data/entities/device/shop_device.h"
#include "domain/shop_device_use_case.h"
#include "socket_manager/cashier_pusher.h"
#include "socket_manager/cashier_socket.h"
#include "socket_manager/pda_pusher.h"
#include "socket_manager/pda_socket.h"
#include "socket_manager/socket_client_cubit.h"
#include "socket_manager/widgets/socket_client_page.h"
#include "socket_manager/widgets/socket_server_page.h"

namespace {

std::function<void(QWidget*, std::optional<QString>)>& socketRoutesDiagnostics() {
    static std::function<void(QWidget*, std::optional<QString>)> opener;
    return opener;
}

std::optional<Device> socketRoutesLoginDevice() {
    auto devices = ServiceLocator::instance().getOrNull<ShopDeviceUseCase>();
    return devices ? devices->getLoginDevice() : std::nullopt;
}

std::optional<Device> socketRoutesMasterDevice() {
    auto devices = ServiceLocator::instance().getOrNull<ShopDeviceUseCase>();
    return devices ? devices->getMasterDevice() : std::nullopt;
}

QWidget* socketRoutesServerPage() {
    SocketServerCubit::Environment env;
    env.loginDevice = &socketRoutesLoginDevice;
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.localIpAddress = [] { return CommonFunc::getIpAddress(); };
    env.updateIpCurrentDevice = [](QString ip, std::int64_t port) -> QCoro::Task<void> {
        auto devices = ServiceLocator::instance().getOrNull<ShopDeviceUseCase>();
        if (devices) co_await devices->updateIpCurrentDevice(ip, port);
    };
    auto cubit = std::make_shared<SocketServerCubit>(ServiceLocator::instance().get<CashierSocket>(),
                                                     ServiceLocator::instance().get<CashierPusher>(), env);
    return new SocketServerPage(std::move(cubit));
}

QWidget* socketRoutesClientPage(bool showSelectCashier) {
    SocketClientCubit::Environment env;
    env.loginDevice = &socketRoutesLoginDevice;
    env.masterDevice = &socketRoutesMasterDevice;
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    const std::optional<LoginDeviceInfo> device = CommonFunc::getLoginDevice();
    const bool usePusher = device && device->sendOrderBy == 1;
    auto cubit = std::make_shared<SocketClientCubit>(ServiceLocator::instance().get<PdaSocket>(),
                                                     ServiceLocator::instance().get<PdaPusher>(), usePusher, env);
    return new SocketClientPage(std::move(cubit), showSelectCashier);
}

}  // namespace

std::optional<RouteSpec> SocketManagerRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kSocketServer)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return socketRoutesServerPage(); }, false};
    }
    if (settings.name == QLatin1String(kSocketClient)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return socketRoutesClientPage(true); }, false};
    }
    return std::nullopt;
}

void SocketManagerRoutes::setDiagnosticsOpener(std::function<void(QWidget*, std::optional<QString>)> opener) {
    socketRoutesDiagnostics() = std::move(opener);
}

void SocketManagerRoutes::openDiagnostics(QWidget* context, std::optional<QString> address) {
    if (socketRoutesDiagnostics()) socketRoutesDiagnostics()(context, std::move(address));
}
