#include "data/entities/shift/shift_working_hours.h"

#include "../catalogue/catalogue_fields.h"
#include "common/utils/parse_utils.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<ShiftWorkingHours>& shiftWorkingHoursTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using W = ShiftWorkingHours;
    // Property 9 was retired; the days list took 11.
    static const entity_table::Table<W> table(
        "ShiftWorkingHours",
        {
            TABLE_FIELD(W, id, nullptr).store(1, 7996623988727268866ULL, kObjectId),
            TABLE_FIELD(W, shiftId, "id").store(2, 8656045921589887397ULL, kLongKey),
            TABLE_FIELD(W, shopId, "shop_id").store(3, 4818545136533569716ULL),
            TABLE_FIELD(W, shiftName, "shift_name").store(4, 8183166667241461688ULL),
            TABLE_FIELD(W, startTime, "start_time").store(5, 5565619871800920391ULL),
            TABLE_FIELD(W, endTime, "end_time").store(6, 320761040668161216ULL),
            TABLE_FIELD(W, type, "type").store(7, 2115527677546645883ULL),
            TABLE_FIELD(W, description, "description").store(8, 6194304666849643383ULL),
            entity_table::memberCustom<&W::dateOfWeek>(
                "dateOfWeek", "date_of_week", nullptr,
                [](const entity_table::Row<W>&, const Json& value, W& w, const char*) {
                    const QList<std::int64_t> days =
                        ParseUtils::getPrimitiveList<std::int64_t>(value).value_or(
                            QList<std::int64_t>{});
                    w.dateOfWeek = QList<qint64>(days.begin(), days.end());
                })
                .store(11, 5075081057043596538ULL),
            TABLE_FIELD(W, createdStaffId, "created_staff_id").store(10, 6701100055878218211ULL),
        });
    return table;
}

}  // namespace

ShiftWorkingHours ShiftWorkingHours::fromJson(const Json& map) {
    ShiftWorkingHours row;
    shiftWorkingHoursTable().read(map, row);
    return row;
}

bool operator==(const ShiftWorkingHours& a, const ShiftWorkingHours& b) {
    return shiftWorkingHoursTable().equal(a, b);
}

const store::EntityDef<ShiftWorkingHours>& ShiftWorkingHours::storeEntity() {
    static const store::EntityDef<ShiftWorkingHours> def{
        "ShiftWorkingHours", 35, shiftWorkingHoursTable().storeFields(), {}};
    return def;
}
