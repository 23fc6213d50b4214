#include "data/staff/staff_collaborator_partner_repository.h"

#include "data/app_database.h"
#include "data/entities/staff/staff_collaborator_partner.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/models/staff_collaborator_partner_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

StaffCollaboratorPartnerRemoteImpl::StaffCollaboratorPartnerRemoteImpl(ClientSource client)
    : client_(std::move(client)) {}

QCoro::Task<Json> StaffCollaboratorPartnerRemoteImpl::getListStaffCollaboratorPartner(Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(map));
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    const ApiResponse answer = co_await client.invoke(
        QStringLiteral("/api/getListStaffCollaboratorPartner"), RequestType::post, std::move(args));
    co_return answer.data;
}

StaffCollaboratorPartnerLocalImpl::StaffCollaboratorPartnerLocalImpl(
    std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

void StaffCollaboratorPartnerLocalImpl::insertStaffCollaboratorPartners(
    std::vector<StaffCollaboratorPartner> list) {
    if (list.empty()) return;
    database_->box<StaffCollaboratorPartner>().putMany(list);
}

void StaffCollaboratorPartnerLocalImpl::removeAllStaffCollaboratorPartners() {
    database_->box<StaffCollaboratorPartner>().removeAll();
}

void StaffCollaboratorPartnerLocalImpl::replaceStaffCollaboratorPartners(
    std::vector<StaffCollaboratorPartner> list) {
    store::replaceAll(database_->box<StaffCollaboratorPartner>(), list);
}

QList<StaffCollaboratorPartner> StaffCollaboratorPartnerLocalImpl::getAllStaffCollaboratorPartners() {
    std::vector<StaffCollaboratorPartner> all = database_->box<StaffCollaboratorPartner>().getAll();
    return QList<StaffCollaboratorPartner>(std::make_move_iterator(all.begin()),
                                           std::make_move_iterator(all.end()));
}

StaffCollaboratorPartnerRepositoryImpl::StaffCollaboratorPartnerRepositoryImpl(
    std::shared_ptr<StaffCollaboratorPartnerRemote> remote,
    std::shared_ptr<StaffCollaboratorPartnerLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<QList<StaffCollaboratorPartner>>>
StaffCollaboratorPartnerRepositoryImpl::getStaffCollaboratorPartner(Json map) {
    const Json data = co_await remote_->getListStaffCollaboratorPartner(std::move(map));
    co_return serverList<StaffCollaboratorPartner>(
        data, "partner", [](const Json& item) {
            return StaffCollaboratorPartner::fromResponse(
                StaffCollaboratorPartnerResponse::fromJson(item));
        });
}
