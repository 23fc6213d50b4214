#include "data/shift/shift_repository.h"

#include "../entities/catalogue/catalogue_fields.h"
#include "common/models/paged_list.h"
#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/entities/order/entity_format_error.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_mapper.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shift/shift_info_dto.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shift/shift_working_hours.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "data_log.h"
#include "network/api_response.h"
#include "network/interceptors/paging_overload_interceptor.h"
#include "network/models/recently_shift_response.h"
#include "network/models/shift_info_response.h"
#include "network/models/shift_order_product_response.h"
#include "network/models/shift_response.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

const QString kShiftOpenClosePath = QStringLiteral("/api/openCloseShiftLocal");
const QString kShiftRecentPath = QStringLiteral("/api/getRecentlyShiftLocal");
const QString kShiftWorkingHoursPath = QStringLiteral("/api/shiftWorkingHours");
const QString kShiftOrdersPath = QStringLiteral("/api/getReportOrderShiftLocal");
const QString kShiftOrderProductsPath = QStringLiteral("/api/getReportOrderProductShiftLocal");
const QString kShiftInfoClosePath = QStringLiteral("/api/getInfoCloseShiftLocal");
const QString kShiftInventoryMovesPath =
    QStringLiteral("/api/v2/inventory/inventory-transactions-by-shift");
const QString kShiftInventoryByProductsPath =
    QStringLiteral("/api/getInventoryByProductIdsShiftLocal");

template <class T>
QList<T> shiftFromVector(std::vector<T>&& rows) {
    return QList<T>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// One order of the shift report under the keys of a server order, so that the one order mapper
// reads it.
Json shiftReportOrderAsServerOrder(const Json& item) {
    Json order = Json::object();
    for (auto it = item.begin(); it != item.end(); ++it) {
        const std::string& key = it.key();
        const char* renamed = key == "order_id"     ? "id"
                              : key == "order_code" ? "code"
                              : key == "order_time" ? "regdate_local"
                                                    : nullptr;
        order[renamed ? std::string(renamed) : key] = it.value();
    }
    if (!order.contains("asset_id") || order["asset_id"].is_null()) order["asset_id"] = 0;
    return order;
}

}  // namespace

ShiftRemoteImpl::ShiftRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& ShiftRemoteImpl::client() {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> ShiftRemoteImpl::post(const QString& path, Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    co_return co_await client().invoke(path, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> ShiftRemoteImpl::get(const QString& path, Json query) {
    InvokeArgs args;
    args.queryParameters = std::move(query);
    co_return co_await client().invoke(path, RequestType::get, std::move(args));
}

QCoro::Task<void> ShiftRemoteImpl::beforeNextPage() {
    co_await client().environment().sleep(PagingOverloadInterceptor::kDefaultInterval);
}

QCoro::Task<ApiResponse> ShiftRemoteImpl::closeShift(Json map) {
    return post(kShiftOpenClosePath, std::move(map));
}
QCoro::Task<ApiResponse> ShiftRemoteImpl::getRecentlyShift(Json filter) {
    return post(kShiftRecentPath, std::move(filter));
}
QCoro::Task<ApiResponse> ShiftRemoteImpl::getShiftWorkingHours(Json filter) {
    return get(kShiftWorkingHoursPath, RequestPayloadExtensions::withGeneralParams(filter));
}
QCoro::Task<ApiResponse> ShiftRemoteImpl::getReportOrderShiftLocal(Json map) {
    return post(kShiftOrdersPath, std::move(map));
}
QCoro::Task<ApiResponse> ShiftRemoteImpl::getReportOrderProductShiftLocal(Json map) {
    return post(kShiftOrderProductsPath, std::move(map));
}
QCoro::Task<ApiResponse> ShiftRemoteImpl::getInfoCloseShiftLocal(Json map) {
    return post(kShiftInfoClosePath, std::move(map));
}
QCoro::Task<ApiResponse> ShiftRemoteImpl::getInventoryTransactionsByShift(Json map) {
    return get(kShiftInventoryMovesPath, RequestPayloadExtensions::withGeneralBody(map));
}
QCoro::Task<ApiResponse> ShiftRemoteImpl::getInventoryByProductIdsShiftLocal(Json map) {
    return post(kShiftInventoryByProductsPath, std::move(map));
}

ShiftLocalImpl::ShiftLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

void ShiftLocalImpl::replaceRecentlyShifts(std::vector<RecentlyShift> shifts) {
    store::replaceAll(database_->box<RecentlyShift>(), shifts);
}
void ShiftLocalImpl::insertRecentlyShifts(std::vector<RecentlyShift> shifts) {
    database_->box<RecentlyShift>().putMany(shifts);
}
void ShiftLocalImpl::deleteAllShift() {
    database_->box<RecentlyShift>().removeAll();
}
QList<RecentlyShift> ShiftLocalImpl::loadAllRecentlyShift() {
    return shiftFromVector(database_->box<RecentlyShift>().getAll());
}
void ShiftLocalImpl::replaceShiftWorkingHours(std::vector<ShiftWorkingHours> rows) {
    store::replaceAll(database_->box<ShiftWorkingHours>(), rows);
}
void ShiftLocalImpl::insertShiftWorkingHours(std::vector<ShiftWorkingHours> rows) {
    database_->box<ShiftWorkingHours>().putMany(rows);
}
void ShiftLocalImpl::deleteAllShiftWorkingHours() {
    database_->box<ShiftWorkingHours>().removeAll();
}
QList<ShiftWorkingHours> ShiftLocalImpl::loadAllShiftWorkingHours() {
    return shiftFromVector(database_->box<ShiftWorkingHours>().getAll());
}

ShiftRepositoryImpl::ShiftRepositoryImpl(std::shared_ptr<ShiftRemote> remote,
                                         std::shared_ptr<ShiftLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<bool> ShiftRepositoryImpl::openCloseShift(Json map) {
    const ApiResponse answer = co_await remote_->closeShift(std::move(map));
    co_return answer.errorCode == 0;
}

QCoro::Task<std::optional<QList<RecentlyShift>>> ShiftRepositoryImpl::getRecentlyShifts(
    Json filter) {
    const ApiResponse answer = co_await remote_->getRecentlyShift(std::move(filter));
    const RecentlyShiftMapper mapper;
    co_return serverList<RecentlyShift>(answer.data, "shift", [&](const Json& map) {
        return mapper.mapToEntity(ShiftResponse::fromJson(map));
    });
}

QCoro::Task<RecentlyShiftDto> ShiftRepositoryImpl::getAllRecentlyShift(Json filter) {
    const ApiResponse answer = co_await remote_->getRecentlyShift(std::move(filter));
    std::optional<Json> storage;
    const Json* data = BoundedJson::viewIfText(answer.data, storage);
    if (data == nullptr || !data->is_object()) {
        throw ShiftAnswerFormatError("The recent-shift page holds no object");
    }
    const RecentlyShiftResponse page = RecentlyShiftResponse::fromJson(*data);
    RecentlyShiftDto dto;
    dto.listItems =
        RecentlyShiftMapper().mapToListEntity(page.listItems.value_or(QList<ShiftResponse>{}));
    dto.currentPage = page.currentPage.value_or(0);
    dto.total = page.total.value_or(0);
    co_return dto;
}

QCoro::Task<std::optional<QList<ShiftWorkingHours>>> ShiftRepositoryImpl::getShiftWorkingHours(
    Json filter) {
    const ApiResponse answer = co_await remote_->getShiftWorkingHours(std::move(filter));
    const Json data = ParseUtils::getMap(answer.data).value_or(Json::object());
    co_return serverList<ShiftWorkingHours>(catalogue_fields::valueAt(data, "list_items"),
                                            "work shift", &ShiftWorkingHours::fromJson);
}

QCoro::Task<QList<Order>> ShiftRepositoryImpl::getReportOrderShiftLocal(Json map) {
    const ApiResponse answer = co_await remote_->getReportOrderShiftLocal(std::move(map));
    const QList<Json> items = serverListMaps(answer.data, "shift order").value_or(QList<Json>{});
    const OrderMapper mapper;
    QList<Order> orders;
    orders.reserve(items.size());
    qsizetype position = 0;
    for (const Json& item : items) {
        // One damaged order must not hide the rest of the shift's orders from the report.
        try {
            orders.push_back(mapper.mapToEntity(shiftReportOrderAsServerOrder(item)));
        } catch (const EntityFormatError&) {
            dataWarn(QStringLiteral("Skipped shift order at position %1: no order or shop id")
                         .arg(position));
        }
        ++position;
    }
    co_return orders;
}

QCoro::Task<QList<ShiftOrderProductDto>> ShiftRepositoryImpl::getReportOrderProductShiftLocal(
    Json map) {
    const ApiResponse answer = co_await remote_->getReportOrderProductShiftLocal(std::move(map));
    co_return serverList<ShiftOrderProductDto>(
        answer.data, "shift sales line",
        [](const Json& item) {
            return ShiftOrderProductDto::fromResponse(ShiftOrderProductResponse::fromJson(item));
        })
        .value_or(QList<ShiftOrderProductDto>{});
}

QCoro::Task<ShiftInfoDto> ShiftRepositoryImpl::getInfoCloseShiftLocal(Json map) {
    const ApiResponse answer = co_await remote_->getInfoCloseShiftLocal(std::move(map));
    std::optional<Json> storage;
    const Json* data = BoundedJson::viewIfText(answer.data, storage);
    if (data == nullptr || !data->is_object()) {
        throw ShiftAnswerFormatError("The shift summary holds no object");
    }
    co_return ShiftInfoDto::fromResponse(ShiftInfoResponse::fromJson(*data));
}

QCoro::Task<QList<ShiftInventoryDto>> ShiftRepositoryImpl::getInventoryTransactionsByShift(
    Json map) {
    QList<ShiftInventoryDto> lines;
    if (!map.is_object()) map = Json::object();
    std::int64_t page = ParseUtils::getInt(catalogue_fields::valueAt(map, "page")).value_or(1);
    // A shop counts more products than one page holds: every page is read, not just the first.
    for (int fetched = 0; fetched < kMaxInventoryPages; ++fetched, ++page) {
        if (fetched > 0) co_await remote_->beforeNextPage();
        map["page"] = page;
        const ApiResponse answer = co_await remote_->getInventoryTransactionsByShift(map);
        std::optional<Json> storage;
        const Json* data = BoundedJson::viewIfText(answer.data, storage);
        if (data == nullptr || !data->is_object()) {
            throw ShiftAnswerFormatError("The shift stock movements hold no page");
        }
        const auto read =
            PagedList<ShiftInventoryResponse>::fromJson(*data, &ShiftInventoryResponse::fromJson);
        for (const ShiftInventoryResponse& move : read.items) {
            lines.push_back(ShiftInventoryDto::fromResponse(move));
        }
        if (read.items.isEmpty() || read.currentPage <= 0 || read.currentPage >= read.totalPage) {
            co_return lines;
        }
    }
    dataWarn(QStringLiteral("Shift stock movements cut after %1 pages").arg(kMaxInventoryPages));
    co_return lines;
}

QCoro::Task<QList<ShiftInventoryDto>> ShiftRepositoryImpl::getInventoryByProductIdsShiftLocal(
    Json map) {
    const ApiResponse answer = co_await remote_->getInventoryByProductIdsShiftLocal(std::move(map));
    co_return serverList<ShiftInventoryDto>(answer.data, "product stock",
                                            &ShiftInventoryDto::fromInventoryByProducts)
        .value_or(QList<ShiftInventoryDto>{});
}
