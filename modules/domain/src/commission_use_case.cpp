#include "domain/commission_use_case.h"

#include "common/enums/permission.h"
#include "common/models/custom_error.h"
#include "common/session/user_manager.h"
#include "data/entities/user/user.h"

#include <QCoro/QCoroTask>

CommissionUseCase::Environment CommissionUseCase::defaultEnvironment() {
    Environment environment;
    environment.parentShopId = []() -> std::int64_t {
        const std::shared_ptr<const User> user = UserManager::instance().userAs<User>();
        return user && user->parentShopId ? *user->parentShopId : 0;
    };
    environment.canMarkCommissionsPaid = [] {
        return UserManager::instance().has(Permission::commissionReport);
    };
    return environment;
}

CommissionUseCase::CommissionUseCase(std::shared_ptr<CommissionRepository> repository,
                                     Environment environment)
    : repository_(std::move(repository)), environment_(std::move(environment)) {}

QCoro::Task<void> CommissionUseCase::syncCommissionDetails() {
    Json map = Json::object();
    map["parent_shop_id"] = environment_.parentShopId ? environment_.parentShopId() : 0;
    std::vector<CommissionDetail> rules = co_await repository_->getListCommissionDetails(map);
    repository_->local()->replaceCommissionDetails(std::move(rules));
}

void CommissionUseCase::insertCommissionDetails(std::vector<CommissionDetail> rules) {
    repository_->local()->insertCommissionDetails(std::move(rules));
}

void CommissionUseCase::removeAllCommissionDetails() {
    repository_->local()->removeAllCommissionDetails();
}

std::vector<CommissionDetail> CommissionUseCase::loadCommissionDetails() {
    return repository_->local()->loadCommissionDetails();
}

std::vector<CommissionDetail> CommissionUseCase::getListCommissionDetailByType(std::int64_t type) {
    return repository_->local()->getListCommissionDetailByType(type);
}

std::optional<CommissionDetail> CommissionUseCase::getCommissionDetailById(std::int64_t masterId) {
    return repository_->local()->getCommissionDetailById(masterId);
}

QCoro::Task<CommissionReportDto> CommissionUseCase::getStaffCommissions(
    GetCommissionReportParam param) {
    const CommissionReportResponse response =
        co_await repository_->getCommissionReport(param.toMap());
    co_return CommissionReportDto::fromResponse(response);
}

QCoro::Task<void> CommissionUseCase::updateCommissionPaidFlg(UpdateCommissionPaidFlgParam param) {
    if (!environment_.canMarkCommissionsPaid || !environment_.canMarkCommissionsPaid()) {
        throw CustomError(QStringLiteral("permission_denied"));
    }
    co_await repository_->updateCommissionPaidFlg(param.toMap());
}
