#include "domain/unit_use_case.h"

#include "common/enums/enum_table.h"
#include "common/utils/parse_utils.h"
#include "data/catalogue/catalogue_list_repository.h"
#include "data/entities/catalogue/unit.h"
#include "data/table/server_list.h"
#include "domain/single_flight.h"

#include <QCoro/QCoroTask>

namespace {

// The kind of unit the unfiltered list leaves out.
constexpr std::int64_t kUnitUseCaseHiddenKind = 3;

std::vector<Unit> unitUseCaseKept(const QList<Json>& units, const std::optional<UnitTypeEnum>& kind) {
    std::vector<Unit> kept;
    kept.reserve(std::size_t(units.size()));
    for (const Json& unit : units) {
        const auto it = unit.find("unit_type");
        const std::optional<std::int64_t> type =
            it == unit.end() ? std::nullopt : ParseUtils::getInt(*it);
        if (kind ? type != std::int64_t(enumId(*kind)) : type == kUnitUseCaseHiddenKind) continue;
        kept.push_back(Unit::fromResponse(unit));
    }
    return kept;
}

}  // namespace

UnitUseCase::UnitUseCase(std::shared_ptr<CatalogueListRepository> repository)
    : repository_(std::move(repository)), flight_(std::make_unique<SingleFlight>()) {}

UnitUseCase::~UnitUseCase() = default;

std::optional<Unit> UnitUseCase::loadUnit(std::int64_t unitId) {
    return repository_->local()->loadUnit(unitId);
}

std::vector<Unit> UnitUseCase::loadAllUnits() {
    return repository_->local()->loadAllUnits();
}

QCoro::Task<std::vector<Unit>> UnitUseCase::getAllUnits(const GetAllUnitsParam& param) {
    const std::optional<QList<Json>> units = co_await repository_->getListUnit(param.toMap());
    co_return unitUseCaseKept(units.value_or(QList<Json>{}), param.unitType);
}

QCoro::Task<void> UnitUseCase::syncUnits() {
    co_await flight_->run([this] { return downloadUnits(); });
}

QCoro::Task<void> UnitUseCase::downloadUnits() {
    const GetAllUnitsParam param;
    const std::optional<QList<Json>> units = co_await repository_->getListUnit(param.toMap());
    // An answer without a list is no empty shop: emptying the box would leave hourly services
    // without their time units.
    if (!units) throw ServerListFormatError("The unit list answer holds no list");
    co_await repository_->local()->replaceUnitsInBackground(unitUseCaseKept(*units, std::nullopt));
}

QCoro::Task<Unit> UnitUseCase::createUnit(const CreateUnitParam& param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    const std::optional<Json> saved = co_await repository_->newUnit(param.toMap());
    announce_(SyncDataType::unit);
    if (!saved) throw UnreadableWriteAnswer("The new unit");
    std::vector<Unit> stored = {Unit::fromResponse(*saved)};
    repository_->local()->storeUnits(stored);
    co_return Unit::fromResponse(*saved);
}
