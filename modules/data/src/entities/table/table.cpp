#include "data/entities/table/table.h"

#include "../catalogue/catalogue_fields.h"
#include "data/entities/table/area.h"
#include "data/store/box.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

namespace {

const entity_table::Table<Table>& tableTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using T = Table;
    static const entity_table::Table<T> table(
        "Table",
        {
            TABLE_FIELD(T, id, nullptr).store(1, 1357270269105916984ULL, kObjectId),
            TABLE_FIELD(T, tableId, "id").store(2, 6259890276799938228ULL, kLongKey),
            TABLE_FIELD(T, name, "name").store(3, 9044810886064994041ULL),
            TABLE_FIELD(T, areaId, "area_id").store(4, 6003252887727020571ULL),
            TABLE_FIELD(T, shopId, "shop_id").store(5, 1686117964538747182ULL),
            TABLE_FIELD(T, available, "available").store(6, 8456275621200281233ULL),
            TABLE_FIELD(T, createdAt, "created_at").store(7, 7902960129739164519ULL),
            TABLE_FIELD(T, updatedAt, "updated_at").store(8, 1909910528003937278ULL),
            TABLE_FIELD(T, areaName, "area_name").store(9, 4666851213536363486ULL),
            TABLE_FIELD(T, productDefault, "product_default").store(10, 5201698027869267822ULL),
            TABLE_FIELD(T, staftRight, "staft_right").store(11, 3633949931011782728ULL),
            TABLE_FIELD(T, shapeType, "shape_type").store(12, 2456876217267741104ULL),
            TABLE_FIELD(T, locationX, "location_x").store(13, 4504479303579051271ULL),
            TABLE_FIELD(T, locationY, "location_y").store(14, 3696309877612584283ULL),
            TABLE_FIELD(T, width, "width").store(15, 8863568809825027355ULL),
            TABLE_FIELD(T, height, "height").store(16, 6445456778618638854ULL),
            TABLE_FIELD(T, qrCode, "qrcode_url").store(17, 6123101171181921049ULL),
            TABLE_FIELD(T, seats, "seats").store(18, 1683250379482949184ULL),
            TABLE_FIELD(T, seatsData, "seats_data").store(19, 5682971074384773573ULL),
            TABLE_FIELD(T, rotation, "rotation").store(20, 5668670675198242458ULL),
        });
    return table;
}

// The keys whose camel-case form the server also sends.
constexpr std::array<std::pair<const char*, const char*>, 10> kTableAlternativeKeys{{
    {"area_id", "areaId"},
    {"shop_id", "shopId"},
    {"created_at", "createdAt"},
    {"updated_at", "updatedAt"},
    {"area_name", "areaName"},
    {"product_default", "productDefault"},
    {"staft_right", "staftRight"},
    {"shape_type", "shapeType"},
    {"location_x", "locationX"},
    {"location_y", "locationY"},
}};

std::int64_t tableWholeDegrees(std::int64_t value) {
    const std::int64_t turned = value % 360;
    return turned < 0 ? turned + 360 : turned;
}

std::int64_t tableBoundedInt(const Json& value, std::int64_t limit) {
    const std::optional<std::int64_t> n = ParseUtils::getInt(value);
    return n ? std::clamp<std::int64_t>(*n, -limit, limit) : 0;
}

}  // namespace

SeatPosition SeatPosition::fromJson(const Json& map) {
    const auto limit = std::int64_t(floor_plan::kMaxPlanSize);
    SeatPosition p;
    p.x = tableBoundedInt(catalogue_fields::valueAt(map, "x"), limit);
    p.y = tableBoundedInt(catalogue_fields::valueAt(map, "y"), limit);
    p.rotation = tableWholeDegrees(
        ParseUtils::getInt(catalogue_fields::valueAt(map, "rotation")).value_or(0));
    return p;
}

std::optional<TableSeats> TableSeats::fromJson(const Json& value) {
    std::optional<Json> storage;
    const Json* map = BoundedJson::viewIfText(value, storage);
    if (map == nullptr || !map->is_object() || map->empty()) return std::nullopt;
    TableSeats seats;
    seats.seatLayout = ParseUtils::getString(catalogue_fields::valueAt(*map, "seat_layout"));
    std::optional<Json> listStorage;
    const Json* list =
        BoundedJson::viewIfText(catalogue_fields::valueAt(*map, "seat_positions"), listStorage);
    if (list != nullptr && list->is_array()) {
        for (const Json& item : catalogue_fields::listMaps(*list)) {
            if (seats.seatPositions.size() >= floor_plan::kMaxSeats) break;
            seats.seatPositions.push_back(SeatPosition::fromJson(item));
        }
    }
    return seats;
}

Table Table::fromJson(const Json& map) {
    Table t;
    const entity_table::Table<Table>& table = tableTable();
    table.read(map, t);
    if (!map.is_object()) return t;
    for (const auto& [key, alternative] : kTableAlternativeKeys) {
        const auto primary = map.find(key);
        if (primary != map.end() && !primary->is_null()) continue;
        const auto other = map.find(alternative);
        if (other == map.end()) continue;
        const entity_table::Row<Table>* row = table.row(key);
        row->read(*row, *other, t, table.entityName());
    }
    return t;
}

Json Table::toJson() const {
    Json out = Json::object();
    tableTable().write(*this, out, false);
    return out;
}

Table Table::fake() {
    Table t;
    t.name = QStringLiteral("Table name");
    return t;
}

std::optional<TableSeats> Table::tableSeats() const {
    const std::optional<Json> decoded = catalogue_fields::decodeStored(seatsData);
    if (!decoded) return std::nullopt;
    std::optional<TableSeats> seatsRead = TableSeats::fromJson(*decoded);
    if (!seatsRead || seatsRead->seatPositions.isEmpty()) return std::nullopt;
    return seatsRead;
}

double Table::planX() const {
    return floor_plan::bounded(locationX, -floor_plan::kMaxPlanSize, floor_plan::kMaxPlanSize)
        .value_or(0);
}

double Table::planY() const {
    return floor_plan::bounded(locationY, -floor_plan::kMaxPlanSize, floor_plan::kMaxPlanSize)
        .value_or(0);
}

double Table::planWidth() const {
    const std::optional<double> w = floor_plan::bounded(width, 0, floor_plan::kMaxPlanSize);
    return w && *w > 0 ? *w : 80;
}

double Table::planHeight() const {
    const std::optional<double> h = floor_plan::bounded(height, 0, floor_plan::kMaxPlanSize);
    return h && *h > 0 ? *h : 80;
}

std::int64_t Table::planRotation() const {
    return tableWholeDegrees(rotation.value_or(0));
}

std::int64_t Table::planSeats() const {
    return std::clamp<std::int64_t>(seats.value_or(0), 0, floor_plan::kMaxSeats);
}

bool operator==(const Table& a, const Table& b) {
    return tableTable().equal(a, b);
}

const store::EntityDef<Table>& Table::storeEntity() {
    static const store::EntityDef<Table> def{"Table", 41, tableTable().storeFields(), {}};
    return def;
}
