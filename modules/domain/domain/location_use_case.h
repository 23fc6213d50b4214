#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "common/models/select_model.h"
#include "network/models/registration_dtos.h"

class RestApiClient;
namespace QCoro {
template <typename T>
class Task;
}

// Countries and their areas for address forms.
class LocationUseCase {
public:
    explicit LocationUseCase(std::function<RestApiClient&()> client = {});

    // POST "/api/getListCountry" with the general fields.
    QCoro::Task<QList<LocationDto>> getListCountry(Json baseParam = Json::object());
    // The Vietnamese unified list (GET "/api/public/location/provinces", second system family)
    // or another country's regions and towns (POST "/api/getRegionTowns").
    QCoro::Task<QList<UnifiedProvinceDto>> getProvincesUnified(Json map, bool isVietnameseList);
    // The wards of a Vietnamese province by its code (none counts as 0), or those of another
    // country's town (POST "/api/getListWard" with the town in `map`).
    QCoro::Task<QList<UnifiedWardDto>> getWardsUnified(Json map, std::optional<std::int64_t> provinceCode,
                                                       bool isVietnameseList);
    // Every zone as an item titled with its key and carrying its label as data, in the answer's
    // order.
    QCoro::Task<QList<SelectModel>> getTimeZonesInWorld();
    // Suggestions for a typed address ("query", "limit" in `map`).
    QCoro::Task<QList<AddressAutocompleteDto>> getAddressAutocomplete(Json map);

private:
    // GET the Vietnamese path with the general keys as query, or POST the other path with them
    // as body; the answer's entries.
    QCoro::Task<QList<Json>> unifiedLookup(Json map, bool isVietnameseList, QString vietnamesePath,
                                           QString otherPath);
    RestApiClient& client() const;
    std::function<RestApiClient&()> client_;
};
