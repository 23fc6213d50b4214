#include "domain/system_use_case.h"

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/session/common_func.h"
#include "data/system/system_repository.h"

#include <QCoro/QCoroTask>

Json SystemUseCase::deactivateAccountBody(const QString& username, const QString& password,
                                          const std::optional<QString>& deviceId,
                                          const std::optional<QString>& loginDeviceCode) {
    Json body = Json::object();
    body["username"] = username.toStdString();
    body["password"] = password.toStdString();
    body["device_id"] = deviceId.value_or(QString()).toStdString();
    if (loginDeviceCode && !loginDeviceCode->isEmpty()) {
        body["device_code"] = loginDeviceCode->toStdString();
    }
    return body;
}

QCoro::Task<void> SystemUseCase::deactivateAccount(QString username, QString password) {
    std::optional<QString> deviceId;
    if (auto info = ServiceLocator::instance().getOrNull<AppInfo>()) deviceId = info->deviceId;
    std::optional<QString> deviceCode;
    if (const std::optional<LoginDeviceInfo> device = CommonFunc::getLoginDevice()) {
        deviceCode = device->deviceCode;
    }
    co_await repository_->deactiveAccount(
        deactivateAccountBody(username, password, deviceId, deviceCode));
}
