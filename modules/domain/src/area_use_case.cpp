#include "domain/area_use_case.h"

#include "data/entities/table/area.h"
#include "data/table/area_repository.h"
#include "data/table/server_list.h"

#include <QCoro/QCoroTask>

#include <vector>

AreaUseCase::AreaUseCase(std::shared_ptr<AreaRepository> repository, ChangeSignal changed)
    : repository_(std::move(repository)), changed_(std::move(changed)) {}

void AreaUseCase::signalChange() {
    if (changed_) changed_();
}

QCoro::Task<void> AreaUseCase::syncAreas() {
    std::optional<QList<Area>> areas = co_await repository_->getListArea(Json::object());
    if (!areas) throw ServerListFormatError("The area list answer holds no list");
    repository_->local()->replaceAreas(std::vector<Area>(areas->begin(), areas->end()));
}

QCoro::Task<QList<Area>> AreaUseCase::getAllAreas(const GetAreasParam* param) {
    const Json map = param ? param->toMap() : Json::object();
    co_return (co_await repository_->getListArea(map)).value_or(QList<Area>{});
}

QList<Area> AreaUseCase::loadAreas() {
    return repository_->local()->loadAreas();
}

QCoro::Task<Area> AreaUseCase::createArea(const SaveAreaParam& param) {
    SaveAreaParam create = param;
    create.id.reset();
    Area area = co_await repository_->newArea(create.toMap());
    signalChange();
    repository_->local()->saveArea(area);
    co_return area;
}

QCoro::Task<Area> AreaUseCase::updateArea(const SaveAreaParam& param) {
    Area area = co_await repository_->updateArea(param.toMap());
    signalChange();
    repository_->local()->saveArea(area);
    co_return area;
}

QCoro::Task<void> AreaUseCase::deleteArea(const DeleteAreaParam& param) {
    co_await repository_->deleteArea(param.toMap());
    signalChange();
    repository_->local()->removeArea(param.id);
}
