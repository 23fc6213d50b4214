#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

struct RolePermission;
struct Staff;
struct StaffGroup;
class StaffParams;
class StaffRepository;
enum class SyncDataType;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's staff accounts and staff groups: the local copies that staff lists, order lines
// and the offline sign-in read, their syncs, and the account and group edits on the server,
// each announced to the shop's other devices. An edit never touches the boxes: they follow at
// the next sync.
class StaffUseCase {
public:
    // Tells the shop's other devices to sync that kind of data again; not awaited, its outcome
    // ignored. Nothing is announced without one.
    using Announce = std::function<void(SyncDataType)>;

    explicit StaffUseCase(std::shared_ptr<StaffRepository> repository, Announce announce = {});

    // The signed-in shop's staff, the owner included, replacing the box in one transaction.
    // The digests are sealed off the UI thread first. A failed request or an answer whose data
    // is no list (ServerListFormatError) keeps the box; an empty list empties it.
    QCoro::Task<void> syncStaff();
    QCoro::Task<QList<Staff>> getAllStaffs(const StaffParams* params = nullptr);
    QCoro::Task<Staff> newAccount(Json map);
    QCoro::Task<Staff> updateAccount(Json map);
    QCoro::Task<Json> deleteAccount(Json map);

    // The group list and sync, under the same rules as the staff.
    QCoro::Task<void> syncStaffGroup();
    QCoro::Task<QList<StaffGroup>> getListStaffGroup(Json param = Json::object());
    QCoro::Task<StaffGroup> newAccountGroup(Json map);
    QCoro::Task<StaffGroup> updateAccountGroup(Json map);
    QCoro::Task<Json> deleteAccountGroup(Json map);
    void insertStaffGroups(const QList<StaffGroup>& groups);
    void removeAllStaffGroup();

    QCoro::Task<QList<RolePermission>> getListRolePermission(Json map);
    // "busy_flg" 1 for the ids; false on any failure, never an error.
    QCoro::Task<bool> updateStaffBusyFlg(QList<std::int64_t> staffIds);

    // The local lookups (synchronous, one short transaction each).
    std::optional<Staff> loadStaffById(std::int64_t staffId);
    std::optional<Staff> loadStaffByPinCode(const QString& pinDigest);
    std::optional<Staff> loadStaffByPassAndUser(const QString& passDigest, const QString& username);
    QList<Staff> loadStaffBySupplierIds(const QList<std::int64_t>& ids);
    QList<Staff> loadAllStaff();
    void insertStaffs(const QList<Staff>& staffs);
    void removeAllStaff();

    const std::shared_ptr<StaffRepository>& repository() const { return repository_; }

private:
    void announce(SyncDataType type) const;
    std::shared_ptr<StaffRepository> repository_;
    Announce announce_;
};
