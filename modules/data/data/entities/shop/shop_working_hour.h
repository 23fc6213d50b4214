#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/enums/day_of_week.h"
#include "common/models/time_of_day.h"
#include "data/base_param.h"

struct ShopWorkingHourResponse;

namespace store {
template <class E>
struct EntityDef;
}

// The stored working hours of one weekday. Store entity 65, keyed by `shopWorkingHourId` (a put
// whose server id is already stored replaces that row). Times are "H:mm" texts.
struct ShopWorkingHour {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopWorkingHourId;
    std::optional<std::int64_t> shopId;
    // 0 or 7 Sunday, 1 to 6 Monday to Saturday.
    std::optional<std::int64_t> dateOfWeek;
    std::optional<QString> openTime;
    std::optional<QString> closeTime;
    std::optional<bool> breakFlg;
    std::optional<QString> breakTimeStart;
    std::optional<QString> breakTimeEnd;
    std::optional<QString> description;

    friend bool operator==(const ShopWorkingHour& a, const ShopWorkingHour& b);
    static const store::EntityDef<ShopWorkingHour>& storeEntity();
};

// The working hours of one weekday as the screens use them. A close time or break end of 00:00
// means the end of the day and is kept as 24:00; open time and break start stay as given.
struct ShopWorkingHourDto {
    ShopWorkingHourDto(DayOfWeek dayOfWeek, std::optional<TimeOfDay> openTime,
                       std::optional<TimeOfDay> closeTime, bool breakFlg = false,
                       std::optional<TimeOfDay> breakTimeStart = std::nullopt,
                       std::optional<TimeOfDay> breakTimeEnd = std::nullopt);

    DayOfWeek dayOfWeek;
    std::optional<TimeOfDay> openTime;
    std::optional<TimeOfDay> closeTime;
    bool breakFlg = false;
    std::optional<TimeOfDay> breakTimeStart;
    std::optional<TimeOfDay> breakTimeEnd;

    // Nothing when the day number is absent or names no weekday: such an entry cannot be given
    // to a day, and taking it for Sunday would put another day's hours there. Unreadable times
    // are absent.
    static std::optional<ShopWorkingHourDto> fromResponse(const ShopWorkingHourResponse& response);
    static std::optional<ShopWorkingHourDto> fromEntity(const ShopWorkingHour& entity);
    // Open the whole day (00:00 to 24:00) without a break.
    static ShopWorkingHourDto fullDay(DayOfWeek day);

    bool operator==(const ShopWorkingHourDto&) const = default;
};

// The working-hour read's parameters: the shop, and a flag the reservation board sets that the
// request does not carry.
class GetShopWorkingHoursParam : public BaseParam {
public:
    explicit GetShopWorkingHoursParam(std::optional<int64_t> shopId = std::nullopt,
                                      bool forReservation = false)
        : BaseParam(shopId), forReservation(forReservation) {}

    bool forReservation = false;
};
