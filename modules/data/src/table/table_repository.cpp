#include "data/table/table_repository.h"

#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/entities/table/table.h"
#include "data/request_payload_extensions.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

Json tableWithBase(Json map, const BaseParam& param) {
    const Json base = param.BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

Table tableFromObject(const Json& data) {
    if (!data.is_object()) throw ServerListFormatError("The table answer holds no object");
    return Table::fromJson(data);
}

QList<Table> tableList(std::vector<Table>&& all) {
    return QList<Table>(std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
}

}  // namespace

Json SaveTableParam::toMap() const {
    Json map = Json::object();
    map["id"] = id.value_or(0);
    map["area_id"] = areaId;
    map["name"] = name ? Json(name->toStdString()) : Json();
    return tableWithBase(std::move(map), *this);
}

Json CreateBatchTablesParam::toMap() const {
    Json tables = Json::array();
    for (int64_t n = startNumber; n <= endNumber; ++n) {
        Json table = Json::object();
        table["id"] = 0;
        table["area_id"] = areaId;
        table["available"] = 1;
        table["name"] = (namePrefix + QString::number(n)).toStdString();
        tables.push_back(std::move(table));
    }
    Json map = Json::object();
    map["tables"] = std::move(tables);
    return tableWithBase(std::move(map), *this);
}

Json DeleteTableParam::toMap() const {
    Json map = Json::object();
    map["id"] = id;
    return tableWithBase(std::move(map), *this);
}

Json GetTableQrCodeParam::toMap() const {
    Json map = Json::object();
    map["table_id"] = tableId;
    map["table_name"] = tableName ? Json(tableName->toStdString()) : Json();
    map["template_id"] = templateId;
    map["type"] = type ? Json(type->toStdString()) : Json();
    return tableWithBase(std::move(map), *this);
}

Json tableLockBody(int64_t tableId) {
    Json body = Json::object();
    body["table_id"] = tableId;
    body["shop_id"] = RequestPayloadExtensions::withGeneralParams(Json::object())["shop_id"];
    return body;
}

TableRemoteImpl::TableRemoteImpl(ClientSource client) : client_(std::move(client)) {}

QCoro::Task<ApiResponse> TableRemoteImpl::post(const QString& path, Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    co_return co_await client.invoke(path, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> TableRemoteImpl::getListTable(Json map) {
    return post(QStringLiteral("/api/getListTable"), RequestPayloadExtensions::withGeneralBody(map));
}
QCoro::Task<ApiResponse> TableRemoteImpl::newTable(Json map) {
    return post(QStringLiteral("/api/newTable"), RequestPayloadExtensions::withGeneralBody(map));
}
QCoro::Task<ApiResponse> TableRemoteImpl::updateTable(Json map) {
    return post(QStringLiteral("/api/updateTable"), RequestPayloadExtensions::withGeneralBody(map));
}
QCoro::Task<ApiResponse> TableRemoteImpl::newListTable(Json map) {
    return post(QStringLiteral("/api/newListTable"),
                RequestPayloadExtensions::withGeneralBody(map));
}
QCoro::Task<ApiResponse> TableRemoteImpl::deleteTable(Json map) {
    return post(QStringLiteral("/api/deleteTable"), RequestPayloadExtensions::withGeneralBody(map));
}
QCoro::Task<ApiResponse> TableRemoteImpl::lockTableForOnlineOrder(Json body) {
    return post(QStringLiteral("/api/tables/lock-for-online-order"), std::move(body));
}
QCoro::Task<ApiResponse> TableRemoteImpl::unlockTableForOnlineOrder(Json body) {
    return post(QStringLiteral("/api/tables/unlock-for-online-order"), std::move(body));
}
QCoro::Task<ApiResponse> TableRemoteImpl::onlineStoreQrCode(Json query) {
    InvokeArgs args;
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    co_return co_await client.invoke(QStringLiteral("/api/sale-channels/qrcode/online-store"),
                                     RequestType::get, std::move(args));
}

TableLocalImpl::TableLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

QList<Table> TableLocalImpl::loadTables(std::optional<int64_t> areaId) {
    store::Box<Table>& box = database_->box<Table>();
    if (!areaId) return tableList(box.getAll());
    return tableList(box.query(store::P<&Table::areaId>.equals(*areaId)).find());
}

std::optional<Table> TableLocalImpl::loadById(int64_t tableId) {
    return database_->box<Table>().query(store::P<&Table::tableId>.equals(tableId)).findFirst();
}

std::vector<int64_t> TableLocalImpl::replaceTables(std::vector<Table> tables) {
    return store::replaceAll(database_->box<Table>(), tables);
}

std::vector<int64_t> TableLocalImpl::saveTables(std::vector<Table> tables) {
    return database_->box<Table>().putMany(tables);
}

int64_t TableLocalImpl::saveTable(Table table) {
    return database_->box<Table>().put(table);
}

int64_t TableLocalImpl::removeTable(int64_t tableId) {
    return database_->box<Table>().query(store::P<&Table::tableId>.equals(tableId)).remove();
}

TableRepositoryImpl::TableRepositoryImpl(std::shared_ptr<TableRemote> remote,
                                         std::shared_ptr<TableLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<QList<Table>>> TableRepositoryImpl::getListTable(Json map) {
    const ApiResponse answer = co_await remote_->getListTable(std::move(map));
    co_return serverList<Table>(answer.data, "table", &Table::fromJson);
}

QCoro::Task<std::optional<QList<Table>>> TableRepositoryImpl::newListTable(Json map) {
    const ApiResponse answer = co_await remote_->newListTable(std::move(map));
    co_return serverList<Table>(answer.data, "table", &Table::fromJson);
}

QCoro::Task<Table> TableRepositoryImpl::newTable(Json map) {
    const ApiResponse answer = co_await remote_->newTable(std::move(map));
    co_return tableFromObject(answer.data);
}

QCoro::Task<Table> TableRepositoryImpl::updateTable(Json map) {
    const ApiResponse answer = co_await remote_->updateTable(std::move(map));
    co_return tableFromObject(answer.data);
}

QCoro::Task<void> TableRepositoryImpl::deleteTable(Json map) {
    co_await remote_->deleteTable(std::move(map));
}

QCoro::Task<void> TableRepositoryImpl::lockTableForOnlineOrder(Json body) {
    co_await remote_->lockTableForOnlineOrder(std::move(body));
}

QCoro::Task<void> TableRepositoryImpl::unlockTableForOnlineOrder(Json body) {
    co_await remote_->unlockTableForOnlineOrder(std::move(body));
}

QCoro::Task<std::optional<QString>> TableRepositoryImpl::getTableQrCode(Json query) {
    const ApiResponse answer = co_await remote_->onlineStoreQrCode(std::move(query));
    const Json data = ParseUtils::getMap(answer.data).value_or(Json::object());
    const auto url = data.find("url");
    co_return url == data.end() ? std::nullopt : ParseUtils::getString(*url);
}
