#include "domain/staff_collaborator_partner_use_case.h"

#include "common/session/common_func.h"
#include "data/entities/staff/staff_collaborator_partner.h"
#include "data/staff/staff_collaborator_partner_repository.h"
#include "data/table/server_list.h"

#include <QCoro/QCoroTask>

#include <vector>

StaffCollaboratorPartnerUseCase::StaffCollaboratorPartnerUseCase(
    std::shared_ptr<StaffCollaboratorPartnerRepository> repository, ShopId shopId)
    : repository_(std::move(repository)), shopId_(std::move(shopId)) {
    if (!shopId_) shopId_ = [] { return CommonFunc::getShopId(); };
}

QCoro::Task<std::optional<QList<StaffCollaboratorPartner>>> StaffCollaboratorPartnerUseCase::fetch(
    std::optional<std::int64_t> shopId) {
    const std::optional<std::int64_t> shop = shopId ? shopId : shopId_();
    Json body = Json::object();
    body["shop_id"] = shop ? Json(*shop) : Json();
    body["staff_flg"] = 1;
    body["partner_flg"] = 1;
    body["collaborator_flg"] = 1;
    co_return co_await repository_->getStaffCollaboratorPartner(std::move(body));
}

QCoro::Task<void> StaffCollaboratorPartnerUseCase::syncStaffCollaboratorPartners() {
    std::optional<QList<StaffCollaboratorPartner>> list = co_await fetch(std::nullopt);
    if (!list) throw ServerListFormatError("The partner list answer holds no list");
    repository_->local()->replaceStaffCollaboratorPartners(
        std::vector<StaffCollaboratorPartner>(list->begin(), list->end()));
}

QCoro::Task<QList<StaffCollaboratorPartner>>
StaffCollaboratorPartnerUseCase::getStaffCollaboratorPartner(std::optional<std::int64_t> shopId) {
    co_return (co_await fetch(shopId)).value_or(QList<StaffCollaboratorPartner>{});
}

void StaffCollaboratorPartnerUseCase::insertStaffCollaboratorPartners(
    const QList<StaffCollaboratorPartner>& list) {
    repository_->local()->insertStaffCollaboratorPartners(
        std::vector<StaffCollaboratorPartner>(list.begin(), list.end()));
}

void StaffCollaboratorPartnerUseCase::removeAllStaffCollaboratorPartners() {
    repository_->local()->removeAllStaffCollaboratorPartners();
}

QList<StaffCollaboratorPartner> StaffCollaboratorPartnerUseCase::getAllStaffCollaboratorPartners() {
    return repository_->local()->getAllStaffCollaboratorPartners();
}
