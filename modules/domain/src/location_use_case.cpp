#include "domain/location_use_case.h"

#include <QCoro/QCoroTask>

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/http_client.h"
#include "network/rest_api_client.h"

namespace {

// The answer's list: its data when that is a list, else a list under "list_items" or "items".
const Json& locationList(const Json& data) {
    static const Json kEmpty = Json::array();
    if (data.is_array()) return data;
    if (data.is_object()) {
        for (const char* key : {"list_items", "items"}) {
            const auto it = data.find(key);
            if (it != data.end() && it->is_array()) return *it;
        }
    }
    return kEmpty;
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
    for (const Json& entry : locationList(answer.data)) {
        if (entry.is_object()) countries.append(LocationDto::fromJson(entry));
    }
    co_return countries;
}

QCoro::Task<QList<UnifiedProvinceDto>> LocationUseCase::getProvincesUnified(Json map,
                                                                            bool isVietnameseList) {
    if (!map.is_object()) map = Json::object();
    InvokeArgs args;
    ApiResponse answer;
    if (isVietnameseList) {
        // The second system family has an address only once a session gave it one; before a
        // sign-in (registration) the public list comes from the system service itself.
        RestApiClient& api = client();
        args.apiType = api.client(ApiType::systemV2).baseUrl().isEmpty() ? ApiType::system : ApiType::systemV2;
        args.queryParameters = RequestPayloadExtensions::withGeneralParams(map);
        answer = co_await client().invoke(QStringLiteral("/api/public/location/provinces"),
                                          RequestType::get, std::move(args));
    } else {
        args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
        answer = co_await client().invoke(QStringLiteral("/api/getRegionTowns"), RequestType::post,
                                          std::move(args));
    }
    QList<UnifiedProvinceDto> areas;
    for (const Json& entry : locationList(answer.data)) {
        if (!entry.is_object()) continue;
        areas.append(isVietnameseList ? UnifiedProvinceDto::fromUnifiedJson(entry)
                                      : UnifiedProvinceDto::fromRegionTownJson(entry));
    }
    co_return areas;
}
