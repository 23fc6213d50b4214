#include "data/staff/staff_repository.h"

#include "common/secret_store.h"
#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/entities/staff/staff.h"
#include "data/entities/staff/staff_group.h"
#include "data/entities/user/role_permission.h"
#include "data/request_payload_extensions.h"
#include "data/staff/staff_secrets.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/models/account_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <set>

namespace {
Q_LOGGING_CATEGORY(lcStaffLocal, "data.staff.local")

template <class T>
T staffFromObject(const Json& data, const char* what) {
    if (!data.is_object()) {
        throw ServerListFormatError(std::string("The ") + what + " answer holds no object");
    }
    return T::fromJson(data);
}

}  // namespace

Json StaffParams::toMap() const {
    Json map = Json::object();
    map["staff_name"] = staffName ? Json(staffName->toStdString()) : Json();
    map["with_auth_data"] = 1;
    if (withOwner) map["with_owner"] = 1;
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    Json out = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.value().is_null()) out[it.key()] = it.value();
    }
    return out;
}

Staff AccountStaffMapper::mapToEntity(const AccountResponse& r) const {
    Staff s;
    s.staffId = r.id;
    s.shopId = r.shopId;
    s.username = r.username;
    s.email = r.email;
    s.fullName = r.fullName;
    s.phone = r.phone;
    s.address = r.address;
    s.role = r.role;
    s.roleShop = r.roleShop;
    s.langcode = r.langcode;
    s.loginFlg = r.loginFlg;
    s.loginType = r.loginType;
    s.token = r.token;
    s.rolePermissionId = r.rolePermissionId;
    s.rolePermissionName = r.rolePermissionName;
    s.accountGroupId = r.accountGroupId;
    s.accountGroupName = r.accountGroupName;
    s.inviteCode = r.inviteCode;
    s.customerSupplierId = r.customerSupplierId;
    s.shopBranchName = r.shopBranchName;
    s.passWord = r.password;
    s.pinCode = r.pinCode;
    return s;
}

// ---- remote ----------------------------------------------------------------------------------

StaffRemoteImpl::StaffRemoteImpl(ClientSource client) : client_(std::move(client)) {}

QCoro::Task<Json> StaffRemoteImpl::post(QString path, Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    const ApiResponse answer = co_await client.invoke(path, RequestType::post, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> StaffRemoteImpl::getListStaff(Json map) {
    return post(QStringLiteral("/api/getListStaff?v=2"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::newAccount(Json map) {
    return post(QStringLiteral("/api/newAccount"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::updateAccount(Json map) {
    return post(QStringLiteral("/api/updateAccount"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::deleteAccount(Json map) {
    return post(QStringLiteral("/api/deleteAccount"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::getListStaffGroup(Json map) {
    return post(QStringLiteral("/api/getListAccountGroup?v=2"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::newAccountGroup(Json map) {
    return post(QStringLiteral("/api/newAccountGroup"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::updateAccountGroup(Json map) {
    return post(QStringLiteral("/api/updateAccountGroup"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::deleteAccountGroup(Json map) {
    return post(QStringLiteral("/api/deleteAccountGroup"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::getListRolePermission(Json map) {
    return post(QStringLiteral("/api/getListRolePermission"), std::move(map));
}
QCoro::Task<Json> StaffRemoteImpl::updateStaffBusyFlg(Json map) {
    return post(QStringLiteral("/api/updateStaffBusyFlg"), std::move(map));
}

// ---- local -----------------------------------------------------------------------------------

StaffLocalImpl::StaffLocalImpl(std::shared_ptr<AppDatabase> database,
                               std::shared_ptr<SecretStore> secrets)
    : database_(std::move(database)), secrets_(std::move(secrets)) {}

QString StaffLocalImpl::tokenContext() {
    return QStringLiteral("Staff.token");
}

void StaffLocalImpl::prepare(std::vector<Staff>& staffs) const {
    for (Staff& staff : staffs) {
        if (!StaffSecrets::isSealed(staff)) StaffSecrets::seal(staff);
        if (staff.token && !staff.token->isEmpty() && !SecretStore::isProtected(*staff.token)) {
            staff.token = secrets_->protect(*staff.token, tokenContext());
        }
    }
}

Staff StaffLocalImpl::opened(Staff staff) const {
    if (staff.token && SecretStore::isProtected(*staff.token)) {
        std::optional<QString> plain = secrets_->unprotect(*staff.token, tokenContext());
        if (!plain) qCWarning(lcStaffLocal, "A stored staff token cannot be opened");
        staff.token = std::move(plain);
    }
    return staff;
}

std::optional<Staff> StaffLocalImpl::opened(std::optional<Staff> staff) const {
    if (!staff) return std::nullopt;
    return opened(std::move(*staff));
}

QList<Staff> StaffLocalImpl::opened(std::vector<Staff> staffs) const {
    QList<Staff> out;
    out.reserve(qsizetype(staffs.size()));
    for (Staff& staff : staffs) out.push_back(opened(std::move(staff)));
    return out;
}

std::optional<Staff> StaffLocalImpl::loadStaffById(int64_t staffId) {
    return opened(database_->box<Staff>().query(store::P<&Staff::staffId>.equals(staffId)).findFirst());
}

std::optional<Staff> StaffLocalImpl::loadStaffByPinCode(const QString& pinDigest) {
    // A PIN is no user name: two accounts may share one. The first match would then act as
    // whichever account the store happened to list first, so a shared PIN names nobody here and
    // the caller asks the server, which knows the device's account.
    std::optional<Staff> found;
    for (Staff& staff : database_->box<Staff>().getAll()) {
        if (!StaffSecrets::matches(staff, StaffSecrets::Kind::pin, pinDigest)) continue;
        if (found) return std::nullopt;
        found = std::move(staff);
    }
    return opened(std::move(found));
}

std::optional<Staff> StaffLocalImpl::loadStaffByPassAndUser(const QString& passDigest,
                                                            const QString& username) {
    std::vector<Staff> rows =
        database_->box<Staff>().query(store::P<&Staff::username>.equals(username.toLower())).find();
    for (Staff& staff : rows) {
        if (StaffSecrets::matches(staff, StaffSecrets::Kind::password, passDigest)) {
            return opened(std::move(staff));
        }
    }
    return std::nullopt;
}

QList<Staff> StaffLocalImpl::loadStaffBySupplierIds(const QList<int64_t>& ids) {
    if (ids.isEmpty()) return {};
    const std::set<int64_t> unique(ids.begin(), ids.end());
    return opened(database_->box<Staff>()
                      .query(store::P<&Staff::customerSupplierId>.oneOf(
                          std::vector<int64_t>(unique.begin(), unique.end())))
                      .find());
}

std::optional<Staff> StaffLocalImpl::loadStaffBySupplierId(int64_t id) {
    return opened(
        database_->box<Staff>().query(store::P<&Staff::customerSupplierId>.equals(id)).findFirst());
}

QList<Staff> StaffLocalImpl::loadAllStaff() {
    return opened(database_->box<Staff>().getAll());
}

void StaffLocalImpl::insertStaffs(std::vector<Staff> staffs) {
    if (staffs.empty()) return;
    prepare(staffs);
    database_->box<Staff>().putMany(staffs);
}

void StaffLocalImpl::removeAllStaff() {
    database_->box<Staff>().removeAll();
}

void StaffLocalImpl::replaceStaffs(std::vector<Staff> staffs) {
    prepare(staffs);
    store::replaceAll(database_->box<Staff>(), staffs);
}

void StaffLocalImpl::insertStaffGroups(std::vector<StaffGroup> groups) {
    if (groups.empty()) return;
    database_->box<StaffGroup>().putMany(groups);
}

void StaffLocalImpl::removeAllStaffGroup() {
    database_->box<StaffGroup>().removeAll();
}

void StaffLocalImpl::replaceStaffGroups(std::vector<StaffGroup> groups) {
    store::replaceAll(database_->box<StaffGroup>(), groups);
}

QList<StaffGroup> StaffLocalImpl::loadAllStaffGroups() {
    std::vector<StaffGroup> all = database_->box<StaffGroup>().getAll();
    return QList<StaffGroup>(std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
}

// ---- repository ------------------------------------------------------------------------------

StaffRepositoryImpl::StaffRepositoryImpl(std::shared_ptr<StaffRemote> remote,
                                         std::shared_ptr<StaffLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<QList<Staff>>> StaffRepositoryImpl::getListStaff(Json map) {
    const Json data = co_await remote_->getListStaff(std::move(map));
    co_return serverList<Staff>(data, "staff", &Staff::fromJson);
}

QCoro::Task<Staff> StaffRepositoryImpl::newAccount(Json map) {
    const Json data = co_await remote_->newAccount(std::move(map));
    co_return staffFromObject<Staff>(data, "account");
}

QCoro::Task<Staff> StaffRepositoryImpl::updateAccount(Json map) {
    const Json data = co_await remote_->updateAccount(std::move(map));
    co_return staffFromObject<Staff>(data, "account");
}

QCoro::Task<Json> StaffRepositoryImpl::deleteAccount(Json map) {
    co_return co_await remote_->deleteAccount(std::move(map));
}

QCoro::Task<std::optional<QList<StaffGroup>>> StaffRepositoryImpl::getListStaffGroup(Json map) {
    const Json data = co_await remote_->getListStaffGroup(std::move(map));
    co_return serverList<StaffGroup>(data, "staff group", &StaffGroup::fromJson);
}

QCoro::Task<StaffGroup> StaffRepositoryImpl::newAccountGroup(Json map) {
    const Json data = co_await remote_->newAccountGroup(std::move(map));
    co_return staffFromObject<StaffGroup>(data, "staff group");
}

QCoro::Task<StaffGroup> StaffRepositoryImpl::updateAccountGroup(Json map) {
    const Json data = co_await remote_->updateAccountGroup(std::move(map));
    co_return staffFromObject<StaffGroup>(data, "staff group");
}

QCoro::Task<Json> StaffRepositoryImpl::deleteAccountGroup(Json map) {
    co_return co_await remote_->deleteAccountGroup(std::move(map));
}

QCoro::Task<QList<RolePermission>> StaffRepositoryImpl::getListRolePermission(Json map) {
    const Json data = co_await remote_->getListRolePermission(std::move(map));
    co_return ParseUtils::getList(data, &RolePermission::fromJson).value_or(QList<RolePermission>{});
}

QCoro::Task<bool> StaffRepositoryImpl::updateStaffBusyFlg(Json map) {
    try {
        co_await remote_->updateStaffBusyFlg(std::move(map));
        co_return true;
    } catch (...) {
        co_return false;
    }
}
