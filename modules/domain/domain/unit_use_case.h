#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "domain/catalogue_write_support.h"

struct Unit;
class CatalogueListRepository;
class CreateUnitParam;
class GetAllUnitsParam;
class SingleFlight;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's units of measure: the stored list the order engine and the editors read, the
// server's list, and its download (one run at a time; a trigger during a run gives one more).
class UnitUseCase {
public:
    explicit UnitUseCase(std::shared_ptr<CatalogueListRepository> repository);
    ~UnitUseCase();

    std::optional<Unit> loadUnit(std::int64_t unitId);
    std::vector<Unit> loadAllUnits();
    // The server's units of the asked kind, or of every kind but 3 (units without a kind
    // included); an answer that is no list gives none. Nothing is stored.
    QCoro::Task<std::vector<Unit>> getAllUnits(const GetAllUnitsParam& param);
    // Replaces the stored units with the server's list in one transaction on a worker
    // connection. An answer that is no list throws ServerListFormatError and keeps the units; a
    // real empty list empties the box.
    QCoro::Task<void> syncUnits();
    // Creates the unit on the server, announces the unit change, stores the unit (replacing a
    // stored one with its server id) and returns a copy without a row id.
    QCoro::Task<Unit> createUnit(const CreateUnitParam& param);
    void setAnnounce(CatalogueAnnounce announce) { announce_ = std::move(announce); }
    void setOwnBranchCheck(OwnBranchCheck check) { ownBranch_ = std::move(check); }

private:
    QCoro::Task<void> downloadUnits();

    std::shared_ptr<CatalogueListRepository> repository_;
    std::unique_ptr<SingleFlight> flight_;
    CatalogueAnnounce announce_ = standardCatalogueAnnounce();
    OwnBranchCheck ownBranch_ = standardOwnBranchCheck();
};
