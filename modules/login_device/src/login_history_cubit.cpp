#include "login_device/login_history_cubit.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "domain/login_use_case.h"

namespace login_history_cubit_detail {
QCoro::Task<QList<DeviceLog>> loadHistory() {
    co_return co_await ServiceLocator::instance().get<LoginUseCase>()->getLoginDeviceHistory();
}
}  // namespace login_history_cubit_detail

LoginHistoryCubit::LoginHistoryCubit(Source source, QObject* parent)
    : QObject(parent),
      source_(source ? std::move(source) : Source(&login_history_cubit_detail::loadHistory)) {}

QCoro::Task<void> LoginHistoryCubit::getLoginHistory() {
    const std::shared_ptr<bool> alive = alive_;
    const Source source = source_;
    std::optional<QList<DeviceLog>> list;
    try {
        list = co_await source();
    } catch (...) {
        list.reset();
    }
    if (!*alive) co_return;
    state_ = state_.copyWith(list);
    emit stateChanged();
}
