#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/commission/commission_repository.h"
#include "domain/system/sync_owners.h"

namespace QCoro {
template <typename T>
class Task;
}

// The only way into the shop's commission rules and price lists (downloaded into the store,
// read from it) and into the staff commission report. Marking commissions paid moves money
// between staff and the shop, so it needs the commission report permission.
class CommissionUseCase : public CommissionDetailsSync {
public:
    struct Environment {
        // The signed-in user's parent shop; 0 without one.
        std::function<std::int64_t()> parentShopId;
        // Whether the signed-in user may mark commissions paid.
        std::function<bool()> canMarkCommissionsPaid;
    };
    // The signed-in user of UserManager and its "commissionReport" permission.
    static Environment defaultEnvironment();

    explicit CommissionUseCase(std::shared_ptr<CommissionRepository> repository,
                               Environment environment = defaultEnvironment());

    // The server's rules in place of the stored ones, in one transaction; a failed request or an
    // answer without a list keeps the stored rules.
    QCoro::Task<void> syncCommissionDetails() override;
    void insertCommissionDetails(std::vector<CommissionDetail> rules);
    void removeAllCommissionDetails();
    std::vector<CommissionDetail> loadCommissionDetails();
    std::vector<CommissionDetail> getListCommissionDetailByType(std::int64_t type);
    std::optional<CommissionDetail> getCommissionDetailById(std::int64_t masterId);

    QCoro::Task<CommissionReportDto> getStaffCommissions(GetCommissionReportParam param);
    // Throws CustomError "permission_denied" (nothing sent) without the permission.
    QCoro::Task<void> updateCommissionPaidFlg(UpdateCommissionPaidFlgParam param);

    std::shared_ptr<CommissionRepository> repository() const { return repository_; }

private:
    std::shared_ptr<CommissionRepository> repository_;
    Environment environment_;
};
