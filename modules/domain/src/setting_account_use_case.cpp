#include "domain/setting_use_case.h"

#include "data/entities/staff/staff.h"
#include "data/setting/account_answers.h"
#include "data/setting/setting_repository.h"

#include <QCoro/QCoroTask>

QCoro::Task<Staff> SettingUseCase::getAccountDetail(int64_t accountId) {
    Json body = Json::object();
    body["id"] = accountId;
    const std::optional<int64_t> shop =
        environment_.currentShopId ? environment_.currentShopId() : std::nullopt;
    body["shop_id"] = shop ? Json(*shop) : Json();
    co_return co_await repository_->getAccountDetail(std::move(body));
}

QCoro::Task<bool> SettingUseCase::getAccountByPasswordOrPincode(Json body) {
    co_return co_await repository_->getAccountByPasswordOrPincode(std::move(body));
}

QCoro::Task<bool> SettingUseCase::deleteOrderDataServer(Json body) {
    co_return co_await repository_->deleteOrderDataServer(std::move(body));
}

QCoro::Task<std::optional<ReportFileResultDto>> SettingUseCase::softDeleteAllShopData(Json body) {
    co_return co_await repository_->softDeleteAllShopData(std::move(body));
}

QCoro::Task<bool> SettingUseCase::sendMailOTP(Json body) {
    co_return co_await repository_->sendMailOTP(std::move(body));
}

QCoro::Task<bool> SettingUseCase::sendOTP(Json body) {
    co_return co_await repository_->sendOTP(std::move(body));
}
