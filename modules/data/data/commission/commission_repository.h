#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"
#include "data/entities/commission/commission_detail.h"
#include "network/models/commission_report_response.h"

class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The transaction commissions the expensing page marks as paid, for the branch whose report is
// shown.
class UpdateCommissionPaidFlgParam : public BaseParam {
public:
    UpdateCommissionPaidFlgParam(std::optional<std::int64_t> shopId, QStringList ids)
        : BaseParam(shopId), transactionCommissionIds(std::move(ids)) {}
    Json toMap() const override;

    QStringList transactionCommissionIds;
};

// The staff commission report's query; `paidFlg` 0 lists unpaid commissions, -1 every one.
struct GetCommissionReportParam {
    QString dateStart;  // "yyyy-MM-dd"
    QString dateEnd;
    std::int64_t paidFlg = 0;
    std::optional<std::int64_t> shopId;

    Json toMap() const;
};

// One staff member's figures in the commission report.
struct StaffCommissionDto {
    std::optional<std::int64_t> accountId;
    std::optional<QString> accountName;
    std::optional<std::int64_t> numberOfOrders;
    std::optional<double> commissionAmount;
    std::optional<double> tipAmount;
    std::optional<double> revenueAfterCommission;
    std::vector<CommissionReportDetailOrderResponse> orders;
    QStringList transactionCommissionIds;
    std::optional<double> commissionPaidTotal;
};

// The report handed to the report pages: one entry per staff member, in the answer's order.
struct CommissionReportDto {
    std::vector<StaffCommissionDto> staff;

    static CommissionReportDto fromResponse(const CommissionReportResponse& response);
};

// POST requests on the system family through the shared client.
class CommissionRemote {
public:
    virtual ~CommissionRemote() = default;
    // "/api/getListCommissionDetail", the general body first; the answer's "data".
    virtual QCoro::Task<Json> getListCommissionDetails(Json map) = 0;
    // "/api/reportCommission", the map as given; the answer's "data".
    virtual QCoro::Task<Json> reportCommission(Json map) = 0;
    // "/api/updatePaidFlgCommission", the map as given.
    virtual QCoro::Task<void> updatePaidFlgCommission(Json map) = 0;
};

class CommissionRemoteImpl : public CommissionRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit CommissionRemoteImpl(ClientSource client = {});
    QCoro::Task<Json> getListCommissionDetails(Json map) override;
    QCoro::Task<Json> reportCommission(Json map) override;
    QCoro::Task<void> updatePaidFlgCommission(Json map) override;

private:
    RestApiClient& client();
    QCoro::Task<Json> post(QString path, Json body);
    ClientSource client_;
};

// The commission rule boxes. Every rule handed out carries its lines and channels.
class CommissionLocal {
public:
    virtual ~CommissionLocal() = default;
    virtual void insertCommissionDetails(std::vector<CommissionDetail> rules) = 0;
    // The sync's write: the new list in place of every stored rule, with their lines and
    // channels, all or nothing; lines and channels no rule links to any more go with it.
    virtual void replaceCommissionDetails(std::vector<CommissionDetail> rules) = 0;
    virtual void removeAllCommissionDetails() = 0;
    // In stored order (the server's order at the last sync).
    virtual std::vector<CommissionDetail> loadCommissionDetails() = 0;
    virtual std::vector<CommissionDetail> getListCommissionDetailByType(std::int64_t type) = 0;
    virtual std::optional<CommissionDetail> getCommissionDetailById(std::int64_t masterId) = 0;
};

class CommissionLocalImpl : public CommissionLocal {
public:
    explicit CommissionLocalImpl(std::shared_ptr<AppDatabase> database);
    void insertCommissionDetails(std::vector<CommissionDetail> rules) override;
    void replaceCommissionDetails(std::vector<CommissionDetail> rules) override;
    void removeAllCommissionDetails() override;
    std::vector<CommissionDetail> loadCommissionDetails() override;
    std::vector<CommissionDetail> getListCommissionDetailByType(std::int64_t type) override;
    std::optional<CommissionDetail> getCommissionDetailById(std::int64_t masterId) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class CommissionRepository {
public:
    virtual ~CommissionRepository() = default;
    // The rules of the answer; throws std::runtime_error when its data is no list (a sync must
    // not wipe the stored rules on an answer it cannot read).
    virtual QCoro::Task<std::vector<CommissionDetail>> getListCommissionDetails(Json map) = 0;
    // Throws std::runtime_error when the answer's data is no object.
    virtual QCoro::Task<CommissionReportResponse> getCommissionReport(Json map) = 0;
    virtual QCoro::Task<void> updateCommissionPaidFlg(Json map) = 0;
    virtual std::shared_ptr<CommissionLocal> local() = 0;
};

class CommissionRepositoryImpl : public CommissionRepository {
public:
    CommissionRepositoryImpl(std::shared_ptr<CommissionRemote> remote,
                             std::shared_ptr<CommissionLocal> local);
    QCoro::Task<std::vector<CommissionDetail>> getListCommissionDetails(Json map) override;
    QCoro::Task<CommissionReportResponse> getCommissionReport(Json map) override;
    QCoro::Task<void> updateCommissionPaidFlg(Json map) override;
    std::shared_ptr<CommissionLocal> local() override { return local_; }

private:
    std::shared_ptr<CommissionRemote> remote_;
    std::shared_ptr<CommissionLocal> local_;
};

class ServiceLocator;
// The commission sources and their repository, as lazy singletons.
void registerCommissionSources(ServiceLocator& locator);
void unregisterCommissionSources(ServiceLocator& locator);
