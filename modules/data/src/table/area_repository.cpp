#include "data/table/area_repository.h"

#include "data/app_database.h"
#include "data/entities/table/area.h"
#include "data/request_payload_extensions.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

Json areaWithBase(Json map, const BaseParam& param) {
    const Json base = param.BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

Area areaFromObject(const Json& data) {
    if (!data.is_object()) throw ServerListFormatError("The area answer holds no object");
    return Area::fromJson(data);
}

}  // namespace

Json GetAreasParam::toMap() const {
    Json map = Json::object();
    if (targetShopId) map["target_shop_id"] = *targetShopId;
    if (parentFlg) map["parent_flg"] = *parentFlg;
    return areaWithBase(std::move(map), *this);
}

Json SaveAreaParam::toMap() const {
    Json map = Json::object();
    map["id"] = id.value_or(0);
    map["name"] = name ? Json(name->toStdString()) : Json();
    return areaWithBase(std::move(map), *this);
}

Json DeleteAreaParam::toMap() const {
    Json map = Json::object();
    map["id"] = id;
    return areaWithBase(std::move(map), *this);
}

AreaRemoteImpl::AreaRemoteImpl(ClientSource client) : client_(std::move(client)) {}

QCoro::Task<ApiResponse> AreaRemoteImpl::post(const QString& path, Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    co_return co_await client.invoke(path, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> AreaRemoteImpl::getListArea(Json map) {
    return post(QStringLiteral("/api/getListArea"), std::move(map));
}
QCoro::Task<ApiResponse> AreaRemoteImpl::newArea(Json map) {
    return post(QStringLiteral("/api/newArea"), std::move(map));
}
QCoro::Task<ApiResponse> AreaRemoteImpl::updateArea(Json map) {
    return post(QStringLiteral("/api/updateArea"), std::move(map));
}
QCoro::Task<ApiResponse> AreaRemoteImpl::deleteArea(Json map) {
    return post(QStringLiteral("/api/deleteArea"), std::move(map));
}

AreaLocalImpl::AreaLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

std::vector<int64_t> AreaLocalImpl::replaceAreas(std::vector<Area> areas) {
    return store::replaceAll(database_->box<Area>(), areas);
}

int64_t AreaLocalImpl::removeAllAreas() {
    return database_->box<Area>().removeAll();
}

QList<Area> AreaLocalImpl::loadAreas() {
    std::vector<Area> all = database_->box<Area>().getAll();
    return QList<Area>(std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
}

int64_t AreaLocalImpl::saveArea(Area area) {
    return database_->box<Area>().put(area);
}

int64_t AreaLocalImpl::removeArea(int64_t areaId) {
    return database_->box<Area>().query(store::P<&Area::areaId>.equals(areaId)).remove();
}

AreaRepositoryImpl::AreaRepositoryImpl(std::shared_ptr<AreaRemote> remote,
                                       std::shared_ptr<AreaLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<QList<Area>>> AreaRepositoryImpl::getListArea(Json map) {
    const ApiResponse answer = co_await remote_->getListArea(std::move(map));
    co_return serverList<Area>(answer.data, "area", &Area::fromJson);
}

QCoro::Task<Area> AreaRepositoryImpl::newArea(Json map) {
    const ApiResponse answer = co_await remote_->newArea(std::move(map));
    co_return areaFromObject(answer.data);
}

QCoro::Task<Area> AreaRepositoryImpl::updateArea(Json map) {
    const ApiResponse answer = co_await remote_->updateArea(std::move(map));
    co_return areaFromObject(answer.data);
}

QCoro::Task<void> AreaRepositoryImpl::deleteArea(Json map) {
    co_await remote_->deleteArea(std::move(map));
}
