#pragma once

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

struct StaffCollaboratorPartner;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// POST "/api/getListStaffCollaboratorPartner" with the map alone as its body (no general body,
// so no "locale"); the envelope's "data".
class StaffCollaboratorPartnerRemote {
public:
    virtual ~StaffCollaboratorPartnerRemote() = default;
    virtual QCoro::Task<Json> getListStaffCollaboratorPartner(Json map) = 0;
};

class StaffCollaboratorPartnerRemoteImpl : public StaffCollaboratorPartnerRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit StaffCollaboratorPartnerRemoteImpl(ClientSource client = {});
    QCoro::Task<Json> getListStaffCollaboratorPartner(Json map) override;

private:
    ClientSource client_;
};

// The partner box; rows come back in store-id order (after a sync, the answer's order).
class StaffCollaboratorPartnerLocal {
public:
    virtual ~StaffCollaboratorPartnerLocal() = default;
    virtual void insertStaffCollaboratorPartners(std::vector<StaffCollaboratorPartner> list) = 0;
    virtual void removeAllStaffCollaboratorPartners() = 0;
    // The sync's write, all or nothing (store::replaceAll).
    virtual void replaceStaffCollaboratorPartners(std::vector<StaffCollaboratorPartner> list) = 0;
    virtual QList<StaffCollaboratorPartner> getAllStaffCollaboratorPartners() = 0;
};

class StaffCollaboratorPartnerLocalImpl : public StaffCollaboratorPartnerLocal {
public:
    explicit StaffCollaboratorPartnerLocalImpl(std::shared_ptr<AppDatabase> database);
    void insertStaffCollaboratorPartners(std::vector<StaffCollaboratorPartner> list) override;
    void removeAllStaffCollaboratorPartners() override;
    void replaceStaffCollaboratorPartners(std::vector<StaffCollaboratorPartner> list) override;
    QList<StaffCollaboratorPartner> getAllStaffCollaboratorPartners() override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class StaffCollaboratorPartnerRepository {
public:
    virtual ~StaffCollaboratorPartnerRepository() = default;
    // None when the answer's data is no list (items that are no object are skipped).
    virtual QCoro::Task<std::optional<QList<StaffCollaboratorPartner>>>
    getStaffCollaboratorPartner(Json map) = 0;
    virtual std::shared_ptr<StaffCollaboratorPartnerLocal> local() = 0;
};

class StaffCollaboratorPartnerRepositoryImpl : public StaffCollaboratorPartnerRepository {
public:
    StaffCollaboratorPartnerRepositoryImpl(std::shared_ptr<StaffCollaboratorPartnerRemote> remote,
                                           std::shared_ptr<StaffCollaboratorPartnerLocal> local);
    QCoro::Task<std::optional<QList<StaffCollaboratorPartner>>> getStaffCollaboratorPartner(
        Json map) override;
    std::shared_ptr<StaffCollaboratorPartnerLocal> local() override { return local_; }

private:
    std::shared_ptr<StaffCollaboratorPartnerRemote> remote_;
    std::shared_ptr<StaffCollaboratorPartnerLocal> local_;
};
