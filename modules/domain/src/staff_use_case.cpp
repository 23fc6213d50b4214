#include "domain/staff_use_case.h"

#include "common/sync/sync_data_type.h"
#include "data/entities/staff/staff.h"
#include "data/entities/staff/staff_group.h"
#include "data/entities/user/role_permission.h"
#include "data/staff/staff_repository.h"
#include "data/staff/staff_secrets.h"
#include "data/table/server_list.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace {

// Sealing costs one slow derivation per digest: it runs on a worker with its own copies, so a
// sync never stalls the till's screen.
QFuture<std::vector<Staff>> staffSealOnWorker(std::vector<Staff> staffs) {
    return QtConcurrent::run([staffs = std::move(staffs)]() mutable {
        StaffSecrets::seal(staffs);
        return staffs;
    });
}

}  // namespace

StaffUseCase::StaffUseCase(std::shared_ptr<StaffRepository> repository, Announce announce)
    : repository_(std::move(repository)), announce_(std::move(announce)) {}

void StaffUseCase::announce(SyncDataType type) const {
    if (announce_) announce_(type);
}

QCoro::Task<void> StaffUseCase::syncStaff() {
    StaffParams params;
    params.withOwner = true;
    std::optional<QList<Staff>> staffs = co_await repository_->getListStaff(params.toMap());
    if (!staffs) throw ServerListFormatError("The staff list answer holds no list");
    std::vector<Staff> sealed =
        co_await staffSealOnWorker(std::vector<Staff>(staffs->begin(), staffs->end()));
    repository_->local()->replaceStaffs(std::move(sealed));
}

QCoro::Task<QList<Staff>> StaffUseCase::getAllStaffs(const StaffParams* params) {
    const Json map = params ? params->toMap() : Json::object();
    co_return (co_await repository_->getListStaff(map)).value_or(QList<Staff>{});
}

QCoro::Task<Staff> StaffUseCase::newAccount(Json map) {
    Staff staff = co_await repository_->newAccount(std::move(map));
    if (!staff.customerSupplierGroupId) staff.customerSupplierGroupId = staff.accountGroupId;
    announce(SyncDataType::employee);
    co_return staff;
}

QCoro::Task<Staff> StaffUseCase::updateAccount(Json map) {
    Staff staff = co_await repository_->updateAccount(std::move(map));
    announce(SyncDataType::employee);
    co_return staff;
}

QCoro::Task<Json> StaffUseCase::deleteAccount(Json map) {
    Json data = co_await repository_->deleteAccount(std::move(map));
    announce(SyncDataType::employee);
    co_return data;
}

QCoro::Task<void> StaffUseCase::syncStaffGroup() {
    std::optional<QList<StaffGroup>> groups = co_await repository_->getListStaffGroup(Json::object());
    if (!groups) throw ServerListFormatError("The staff group list answer holds no list");
    repository_->local()->replaceStaffGroups(std::vector<StaffGroup>(groups->begin(), groups->end()));
}

QCoro::Task<QList<StaffGroup>> StaffUseCase::getListStaffGroup(Json param) {
    if (!param.is_object()) param = Json::object();
    co_return (co_await repository_->getListStaffGroup(std::move(param))).value_or(QList<StaffGroup>{});
}

QCoro::Task<StaffGroup> StaffUseCase::newAccountGroup(Json map) {
    StaffGroup group = co_await repository_->newAccountGroup(std::move(map));
    announce(SyncDataType::employeeGroup);
    co_return group;
}

QCoro::Task<StaffGroup> StaffUseCase::updateAccountGroup(Json map) {
    StaffGroup group = co_await repository_->updateAccountGroup(std::move(map));
    announce(SyncDataType::employeeGroup);
    co_return group;
}

QCoro::Task<Json> StaffUseCase::deleteAccountGroup(Json map) {
    Json data = co_await repository_->deleteAccountGroup(std::move(map));
    announce(SyncDataType::employeeGroup);
    co_return data;
}

void StaffUseCase::insertStaffGroups(const QList<StaffGroup>& groups) {
    repository_->local()->insertStaffGroups(std::vector<StaffGroup>(groups.begin(), groups.end()));
}

void StaffUseCase::removeAllStaffGroup() {
    repository_->local()->removeAllStaffGroup();
}

QCoro::Task<QList<RolePermission>> StaffUseCase::getListRolePermission(Json map) {
    co_return co_await repository_->getListRolePermission(std::move(map));
}

QCoro::Task<bool> StaffUseCase::updateStaffBusyFlg(QList<std::int64_t> staffIds) {
    Json map = Json::object();
    map["busy_flg"] = 1;
    map["staff_ids"] = Json::array();
    for (std::int64_t id : staffIds) map["staff_ids"].push_back(id);
    co_return co_await repository_->updateStaffBusyFlg(std::move(map));
}

std::optional<Staff> StaffUseCase::loadStaffById(std::int64_t staffId) {
    return repository_->local()->loadStaffById(staffId);
}

std::optional<Staff> StaffUseCase::loadStaffByPinCode(const QString& pinDigest) {
    return repository_->local()->loadStaffByPinCode(pinDigest);
}

std::optional<Staff> StaffUseCase::loadStaffByPassAndUser(const QString& passDigest,
                                                          const QString& username) {
    return repository_->local()->loadStaffByPassAndUser(passDigest, username);
}

QList<Staff> StaffUseCase::loadStaffBySupplierIds(const QList<std::int64_t>& ids) {
    return repository_->local()->loadStaffBySupplierIds(ids);
}

QList<Staff> StaffUseCase::loadAllStaff() {
    return repository_->local()->loadAllStaff();
}

void StaffUseCase::insertStaffs(const QList<Staff>& staffs) {
    repository_->local()->insertStaffs(std::vector<Staff>(staffs.begin(), staffs.end()));
}

void StaffUseCase::removeAllStaff() {
    repository_->local()->removeAllStaff();
}
