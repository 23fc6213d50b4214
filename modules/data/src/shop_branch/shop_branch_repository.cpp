#include "data/shop_branch/shop_branch_repository.h"

#include "data/entities/shop/agency_setting.h"
#include "data/entities/shop/shop_branch.h"
#include "data/shop_branch/shop_branch_local.h"
#include "data/shop_branch/shop_branch_remote.h"
#include "network/api_response.h"
#include "network/models/shop_branch_response.h"

#include <QCoro/QCoroTask>

namespace {
AgencySetting shopBranchAgencyOf(const ApiResponse& answer) {
    if (!answer.data.is_object()) {
        throw ShopBranchAnswerError("The agency answer holds no object");
    }
    return AgencySetting::fromJson(answer.data);
}
}  // namespace

ShopBranchRepositoryImpl::ShopBranchRepositoryImpl(std::shared_ptr<ShopBranchRemote> remote,
                                                   std::shared_ptr<ShopBranchLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::vector<ShopBranchResponse>> ShopBranchRepositoryImpl::getAllShopBranches() {
    const ApiResponse answer = co_await remote_->getAllShopBranch();
    if (!answer.data.is_array()) {
        throw ShopBranchAnswerError("The branch answer holds no list");
    }
    std::vector<ShopBranchResponse> entries;
    entries.reserve(answer.data.size());
    for (const Json& entry : answer.data) {
        if (entry.is_object()) entries.push_back(ShopBranchResponse::fromJson(entry));
    }
    co_return entries;
}

std::vector<int64_t> ShopBranchRepositoryImpl::replaceShopBranchesLocal(
    const std::vector<ShopBranch>& branches) {
    return local_->replaceShopBranches(branches);
}

void ShopBranchRepositoryImpl::deleteAllShopBranchesLocal() {
    local_->deleteAll();
}

std::optional<ShopBranch> ShopBranchRepositoryImpl::getShopBranchByShopId(int64_t shopId) {
    return local_->getShopBranchByShopId(shopId);
}

std::vector<ShopBranch> ShopBranchRepositoryImpl::getAllShopBranchesLocal() {
    return local_->getAllShopBranches();
}

QCoro::Task<AgencySetting> ShopBranchRepositoryImpl::getAgencyById(Json map) {
    const ApiResponse answer = co_await remote_->getAgencyById(std::move(map));
    co_return shopBranchAgencyOf(answer);
}

QCoro::Task<AgencySetting> ShopBranchRepositoryImpl::updateAgency(Json body) {
    const ApiResponse answer = co_await remote_->updateAgency(std::move(body));
    co_return shopBranchAgencyOf(answer);
}

void ShopBranchRepositoryImpl::replaceAgencySetting(const AgencySetting& record) {
    local_->replaceAgencySetting(record);
}

void ShopBranchRepositoryImpl::removeAllAgencySetting() {
    local_->removeAllAgencySetting();
}

void ShopBranchRepositoryImpl::insertAgencySetting(const AgencySetting& record) {
    local_->insertAgencySetting(record);
}
