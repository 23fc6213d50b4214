#include "data/entities/shop/shop_working_hour.h"

#include "../order/entity_table.h"
#include "data/store/box.h"
#include "network/models/shop_working_hour_response.h"

namespace {

using entity_table::kNoJson;
using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

const entity_table::Table<ShopWorkingHour>& shopWorkingHourTable() {
    using W = ShopWorkingHour;
    static const entity_table::Table<W> table(
        "ShopWorkingHour",
        {
            TABLE_FIELD(W, id, nullptr).store(1, 2678806805513546169ULL, kObjectId).with(kNoJson),
            TABLE_FIELD(W, shopWorkingHourId, nullptr).store(2, 9014851026038964821ULL, kLongKey),
            TABLE_FIELD(W, shopId, nullptr).store(3, 1497203212139583379ULL),
            TABLE_FIELD(W, dateOfWeek, nullptr).store(4, 3470364547079894223ULL),
            TABLE_FIELD(W, openTime, nullptr).store(5, 8285228837359473761ULL),
            TABLE_FIELD(W, closeTime, nullptr).store(6, 442310926595570314ULL),
            TABLE_FIELD(W, breakFlg, nullptr).store(7, 3367618817154474060ULL),
            TABLE_FIELD(W, breakTimeStart, nullptr).store(8, 4235353655992401547ULL),
            TABLE_FIELD(W, breakTimeEnd, nullptr).store(9, 2268120962219830897ULL),
            TABLE_FIELD(W, description, nullptr).store(10, 4699631850976162080ULL),
        });
    return table;
}

std::optional<TimeOfDay> shopWorkingHourFixEndTime(std::optional<TimeOfDay> time) {
    if (time && time->hour == 0 && time->minute == 0) return TimeOfDay{24, 0};
    return time;
}

template <class Source>
std::optional<ShopWorkingHourDto> shopWorkingHourDtoOf(const Source& source,
                                                       std::optional<std::int64_t> dayNumber) {
    const std::optional<DayOfWeek> day = dayOfWeekFromId(dayNumber);
    if (!day) return std::nullopt;
    return ShopWorkingHourDto(*day, TimeOfDayUtils::tryParse(source.openTime),
                              TimeOfDayUtils::tryParse(source.closeTime),
                              source.breakFlg.value_or(false),
                              TimeOfDayUtils::tryParse(source.breakTimeStart),
                              TimeOfDayUtils::tryParse(source.breakTimeEnd));
}

}  // namespace

bool operator==(const ShopWorkingHour& a, const ShopWorkingHour& b) {
    return shopWorkingHourTable().equal(a, b);
}

const store::EntityDef<ShopWorkingHour>& ShopWorkingHour::storeEntity() {
    static const store::EntityDef<ShopWorkingHour> def{
        "ShopWorkingHour", 65, shopWorkingHourTable().storeFields(), {}};
    return def;
}

ShopWorkingHourDto::ShopWorkingHourDto(DayOfWeek dayOfWeek, std::optional<TimeOfDay> openTime,
                                       std::optional<TimeOfDay> closeTime, bool breakFlg,
                                       std::optional<TimeOfDay> breakTimeStart,
                                       std::optional<TimeOfDay> breakTimeEnd)
    : dayOfWeek(dayOfWeek),
      openTime(openTime),
      closeTime(shopWorkingHourFixEndTime(closeTime)),
      breakFlg(breakFlg),
      breakTimeStart(breakTimeStart),
      breakTimeEnd(shopWorkingHourFixEndTime(breakTimeEnd)) {}

std::optional<ShopWorkingHourDto> ShopWorkingHourDto::fromResponse(const ShopWorkingHourResponse& r) {
    return shopWorkingHourDtoOf(r, r.dateOfWeek);
}

std::optional<ShopWorkingHourDto> ShopWorkingHourDto::fromEntity(const ShopWorkingHour& entity) {
    return shopWorkingHourDtoOf(entity, entity.dateOfWeek);
}

ShopWorkingHourDto ShopWorkingHourDto::fullDay(DayOfWeek day) {
    return ShopWorkingHourDto(day, TimeOfDay{0, 0}, TimeOfDay{24, 0});
}
