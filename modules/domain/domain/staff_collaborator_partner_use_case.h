#pragma once

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct StaffCollaboratorPartner;
class StaffCollaboratorPartnerRepository;

namespace QCoro {
template <typename T>
class Task;
}

// The people the checkout's commissions and the cash book name: the stored list, its sync, and
// one shop's list fetched on demand (never stored).
class StaffCollaboratorPartnerUseCase {
public:
    // The signed-in shop; CommonFunc::getShopId by default.
    using ShopId = std::function<std::optional<std::int64_t>()>;

    explicit StaffCollaboratorPartnerUseCase(
        std::shared_ptr<StaffCollaboratorPartnerRepository> repository, ShopId shopId = {});

    // The signed-in shop's list replacing the box in one transaction; a failed request or an
    // answer whose data is no list (ServerListFormatError) keeps the box.
    QCoro::Task<void> syncStaffCollaboratorPartners();
    // The shop's list (the signed-in shop without one); an answer that is no list gives an
    // empty list.
    QCoro::Task<QList<StaffCollaboratorPartner>> getStaffCollaboratorPartner(
        std::optional<std::int64_t> shopId = std::nullopt);
    void insertStaffCollaboratorPartners(const QList<StaffCollaboratorPartner>& list);
    void removeAllStaffCollaboratorPartners();
    QList<StaffCollaboratorPartner> getAllStaffCollaboratorPartners();

private:
    QCoro::Task<std::optional<QList<StaffCollaboratorPartner>>> fetch(
        std::optional<std::int64_t> shopId);
    std::shared_ptr<StaffCollaboratorPartnerRepository> repository_;
    ShopId shopId_;
};
