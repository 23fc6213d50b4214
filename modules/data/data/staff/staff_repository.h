#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_data_mapper.h"
#include "data/base_param.h"

struct AccountResponse;
struct ApiResponse;
struct RolePermission;
struct Staff;
struct StaffGroup;
class AppDatabase;
class RestApiClient;
class SecretStore;

namespace QCoro {
template <typename T>
class Task;
}

// The staff list query. "with_auth_data" 1 is always sent: the offline sign-in needs each
// account's digests.
class StaffParams : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    std::optional<QString> staffName;
    bool withOwner = false;
};

// The server's account record as a new, unstored Staff (user name as sent).
class AccountStaffMapper : public BaseDataMapper<AccountResponse, Staff> {
public:
    Staff mapToEntity(const AccountResponse& response) const override;
};

// The staff calls of the cloud service: one POST each on the system family, the general body
// under the map; each hands back the envelope's "data".
class StaffRemote {
public:
    virtual ~StaffRemote() = default;
    virtual QCoro::Task<Json> getListStaff(Json map) = 0;
    virtual QCoro::Task<Json> newAccount(Json map) = 0;
    virtual QCoro::Task<Json> updateAccount(Json map) = 0;
    virtual QCoro::Task<Json> deleteAccount(Json map) = 0;
    virtual QCoro::Task<Json> getListStaffGroup(Json map) = 0;
    virtual QCoro::Task<Json> newAccountGroup(Json map) = 0;
    virtual QCoro::Task<Json> updateAccountGroup(Json map) = 0;
    virtual QCoro::Task<Json> deleteAccountGroup(Json map) = 0;
    virtual QCoro::Task<Json> getListRolePermission(Json map) = 0;
    virtual QCoro::Task<Json> updateStaffBusyFlg(Json map) = 0;
};

class StaffRemoteImpl : public StaffRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit StaffRemoteImpl(ClientSource client = {});
    QCoro::Task<Json> getListStaff(Json map) override;
    QCoro::Task<Json> newAccount(Json map) override;
    QCoro::Task<Json> updateAccount(Json map) override;
    QCoro::Task<Json> deleteAccount(Json map) override;
    QCoro::Task<Json> getListStaffGroup(Json map) override;
    QCoro::Task<Json> newAccountGroup(Json map) override;
    QCoro::Task<Json> updateAccountGroup(Json map) override;
    QCoro::Task<Json> deleteAccountGroup(Json map) override;
    QCoro::Task<Json> getListRolePermission(Json map) override;
    QCoro::Task<Json> updateStaffBusyFlg(Json map) override;

private:
    QCoro::Task<Json> post(QString path, Json map);
    ClientSource client_;
};

// The staff and staff-group boxes. Every operation is one short transaction and returns new
// objects. Rows are written with their digests sealed (StaffSecrets; done here when the caller
// has not) and their token protected by the SecretStore; rows read back carry the verifiers and
// the token in the clear.
class StaffLocal {
public:
    virtual ~StaffLocal() = default;
    virtual std::optional<Staff> loadStaffById(int64_t staffId) = 0;
    // The first row (lowest id) whose PIN verifier matches the digest; slow, one derivation per
    // row holding a PIN.
    virtual std::optional<Staff> loadStaffByPinCode(const QString& pinDigest) = 0;
    // The first row of that user name (any case) whose password verifier matches the digest.
    virtual std::optional<Staff> loadStaffByPassAndUser(const QString& passDigest,
                                                        const QString& username) = 0;
    virtual QList<Staff> loadStaffBySupplierIds(const QList<int64_t>& ids) = 0;
    virtual std::optional<Staff> loadStaffBySupplierId(int64_t id) = 0;
    virtual QList<Staff> loadAllStaff() = 0;
    virtual void insertStaffs(std::vector<Staff> staffs) = 0;
    virtual void removeAllStaff() = 0;
    // The sync's write: the box holds exactly these rows afterwards, or, on any failure, the
    // old ones (store::replaceAll).
    virtual void replaceStaffs(std::vector<Staff> staffs) = 0;

    virtual void insertStaffGroups(std::vector<StaffGroup> groups) = 0;
    virtual void removeAllStaffGroup() = 0;
    virtual void replaceStaffGroups(std::vector<StaffGroup> groups) = 0;
    virtual QList<StaffGroup> loadAllStaffGroups() = 0;
};

class StaffLocalImpl : public StaffLocal {
public:
    StaffLocalImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<SecretStore> secrets);
    std::optional<Staff> loadStaffById(int64_t staffId) override;
    std::optional<Staff> loadStaffByPinCode(const QString& pinDigest) override;
    std::optional<Staff> loadStaffByPassAndUser(const QString& passDigest,
                                                const QString& username) override;
    QList<Staff> loadStaffBySupplierIds(const QList<int64_t>& ids) override;
    std::optional<Staff> loadStaffBySupplierId(int64_t id) override;
    QList<Staff> loadAllStaff() override;
    void insertStaffs(std::vector<Staff> staffs) override;
    void removeAllStaff() override;
    void replaceStaffs(std::vector<Staff> staffs) override;
    void insertStaffGroups(std::vector<StaffGroup> groups) override;
    void removeAllStaffGroup() override;
    void replaceStaffGroups(std::vector<StaffGroup> groups) override;
    QList<StaffGroup> loadAllStaffGroups() override;

    static QString tokenContext();

private:
    void prepare(std::vector<Staff>& staffs) const;
    Staff opened(Staff staff) const;
    std::optional<Staff> opened(std::optional<Staff> staff) const;
    QList<Staff> opened(std::vector<Staff> staffs) const;

    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<SecretStore> secrets_;
};

// The staff data: the server's answers read into records. A list answer whose data is no list
// gives none (the syncs then keep their boxes); an account or group answer whose data is no
// object throws ServerListFormatError.
class StaffRepository {
public:
    virtual ~StaffRepository() = default;
    virtual QCoro::Task<std::optional<QList<Staff>>> getListStaff(Json map) = 0;
    virtual QCoro::Task<Staff> newAccount(Json map) = 0;
    virtual QCoro::Task<Staff> updateAccount(Json map) = 0;
    virtual QCoro::Task<Json> deleteAccount(Json map) = 0;
    virtual QCoro::Task<std::optional<QList<StaffGroup>>> getListStaffGroup(Json map) = 0;
    virtual QCoro::Task<StaffGroup> newAccountGroup(Json map) = 0;
    virtual QCoro::Task<StaffGroup> updateAccountGroup(Json map) = 0;
    virtual QCoro::Task<Json> deleteAccountGroup(Json map) = 0;
    virtual QCoro::Task<QList<RolePermission>> getListRolePermission(Json map) = 0;
    // True when the server accepted; false on any failure, never an error.
    virtual QCoro::Task<bool> updateStaffBusyFlg(Json map) = 0;
    virtual std::shared_ptr<StaffLocal> local() = 0;
};

class StaffRepositoryImpl : public StaffRepository {
public:
    StaffRepositoryImpl(std::shared_ptr<StaffRemote> remote, std::shared_ptr<StaffLocal> local);
    QCoro::Task<std::optional<QList<Staff>>> getListStaff(Json map) override;
    QCoro::Task<Staff> newAccount(Json map) override;
    QCoro::Task<Staff> updateAccount(Json map) override;
    QCoro::Task<Json> deleteAccount(Json map) override;
    QCoro::Task<std::optional<QList<StaffGroup>>> getListStaffGroup(Json map) override;
    QCoro::Task<StaffGroup> newAccountGroup(Json map) override;
    QCoro::Task<StaffGroup> updateAccountGroup(Json map) override;
    QCoro::Task<Json> deleteAccountGroup(Json map) override;
    QCoro::Task<QList<RolePermission>> getListRolePermission(Json map) override;
    QCoro::Task<bool> updateStaffBusyFlg(Json map) override;
    std::shared_ptr<StaffLocal> local() override { return local_; }

private:
    std::shared_ptr<StaffRemote> remote_;
    std::shared_ptr<StaffLocal> local_;
};
