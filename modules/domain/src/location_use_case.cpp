#include "domain/location_use_case.h"

#include <QCoro/QCoroTask>

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/http_client.h"
#include "network/rest_api_client.h"
#include "common/utils/parse_utils.h"

namespace {

const Json* locationListOf(const Json& data);

// The second system family has an address only once a session gave it one; before a sign-in
// (registration) its lookups go to the system service itself.
ApiType secondSystemFamily(RestApiClient& api) {
    return api.client(ApiType::systemV2).baseUrl().isEmpty() ? ApiType::system : ApiType::systemV2;
}

// The answer's list: its data when that is a list (or a JSON text of one), else a list under
// "list_items" or "items". Elements that are JSON texts of objects count as objects.
Json locationList(const Json& answerData) {
    const Json data = ParseUtils::decodeIfText(answerData).value_or(Json());
    Json out = Json::array();
    const Json* list = locationListOf(data);
    if (!list) return out;
    for (const Json& element : *list) {
        const Json entry = ParseUtils::decodeIfText(element).value_or(Json());
        if (entry.is_object()) out.push_back(entry);
    }
    return out;
}

const Json* locationListOf(const Json& data) {
    if (data.is_array()) return &data;
    if (data.is_object()) {
        for (const char* key : {"list_items", "items"}) {
            const auto it = data.find(key);
            if (it != data.end() && it->is_array()) return &*it;
        }
    }
    return nullptr;
}

}  // namespace

LocationUseCase::LocationUseCase(std::function<RestApiClient&()> client)
    : client_(std::move(client)) {}

RestApiClient& LocationUseCase::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<QList<LocationDto>> LocationUseCase::getListCountry(Json baseParam) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(
        baseParam.is_object() ? baseParam : Json::object()));
    const ApiResponse answer = co_await client().invoke(QStringLiteral("/api/getListCountry"),
                                                        RequestType::post, std::move(args));
    QList<LocationDto> countries;
    for (const Json& entry : locationList(answer.data)) countries.append(LocationDto::fromJson(entry));
    co_return countries;
}

QCoro::Task<QList<Json>> LocationUseCase::unifiedLookup(Json map, bool isVietnameseList,
                                                       QString vietnamesePath,
                                                       QString otherPath) {
    if (!map.is_object()) map = Json::object();
    RestApiClient& api = client();
    InvokeArgs args;
    ApiResponse answer;
    if (isVietnameseList) {
        args.apiType = secondSystemFamily(api);
        args.queryParameters = RequestPayloadExtensions::withGeneralParams(map);
        answer = co_await api.invoke(vietnamesePath, RequestType::get, std::move(args));
    } else {
        args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
        answer = co_await api.invoke(otherPath, RequestType::post, std::move(args));
    }
    const Json entries = locationList(answer.data);
    co_return QList<Json>(entries.begin(), entries.end());
}

QCoro::Task<QList<UnifiedProvinceDto>> LocationUseCase::getProvincesUnified(Json map,
                                                                            bool isVietnameseList) {
    const QList<Json> entries =
        co_await unifiedLookup(std::move(map), isVietnameseList,
                               QStringLiteral("/api/public/location/provinces"),
                               QStringLiteral("/api/getRegionTowns"));
    QList<UnifiedProvinceDto> areas;
    for (const Json& entry : entries) {
        areas.append(isVietnameseList ? UnifiedProvinceDto::fromVNJson(entry)
                                      : UnifiedProvinceDto::fromIntlJson(entry));
    }
    co_return areas;
}

QCoro::Task<QList<UnifiedWardDto>> LocationUseCase::getWardsUnified(
    Json map, std::optional<std::int64_t> provinceCode, bool isVietnameseList) {
    const QList<Json> entries = co_await unifiedLookup(
        std::move(map), isVietnameseList,
        QStringLiteral("/api/public/location/get-wards-by-province-code?province_code=%1")
            .arg(provinceCode.value_or(0)),
        QStringLiteral("/api/getListWard"));
    QList<UnifiedWardDto> wards;
    for (const Json& entry : entries) {
        wards.append(isVietnameseList ? UnifiedWardDto::fromVNJson(entry)
                                      : UnifiedWardDto::fromIntlJson(entry));
    }
    co_return wards;
}

QCoro::Task<QList<SelectModel>> LocationUseCase::getTimeZonesInWorld() {
    const ApiResponse answer = co_await client().invoke(QStringLiteral("/api/getTimeZonesInWorld"),
                                                        RequestType::get, InvokeArgs{});
    QList<SelectModel> zones;
    const std::optional<Json> map = ParseUtils::getMap(answer.data);
    if (!map) co_return zones;
    for (auto it = map->begin(); it != map->end(); ++it) {
        SelectModel zone;
        zone.id = QStringLiteral("-1");
        zone.title = QString::fromStdString(it.key());
        zone.data = ParseUtils::getString(it.value()).value_or(QString());
        zones.append(zone);
    }
    co_return zones;
}

QCoro::Task<QList<AddressAutocompleteDto>> LocationUseCase::getAddressAutocomplete(Json map) {
    if (!map.is_object()) map = Json::object();
    InvokeArgs args;
    args.apiType = secondSystemFamily(client());
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    const ApiResponse answer = co_await client().invoke(
        QStringLiteral("/api/maps/address-autocomplete"), RequestType::post, std::move(args));
    QList<AddressAutocompleteDto> suggestions;
    for (const Json& entry : locationList(answer.data)) {
        suggestions.append(AddressAutocompleteDto::fromJson(entry));
    }
    co_return suggestions;
}
