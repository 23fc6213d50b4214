#pragma once

#include <QList>

#include <functional>

#include "common/json.h"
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

private:
    RestApiClient& client() const;
    std::function<RestApiClient&()> client_;
};
