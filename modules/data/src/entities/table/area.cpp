#include "data/entities/table/area.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

#include <algorithm>
#include <cmath>

namespace floor_plan {

std::optional<double> bounded(std::optional<double> value, double low, double high) {
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return std::clamp(*value, low, high);
}

std::optional<double> degrees(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return std::nullopt;
    double turned = std::fmod(*value, 360.0);
    if (turned < 0) turned += 360.0;
    return turned >= 360.0 ? 0.0 : turned;
}

}  // namespace floor_plan

namespace {

const entity_table::Table<Area>& areaTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using A = Area;
    // JSON rows in the server's key order; the store ids follow the model.
    static const entity_table::Table<A> table(
        "Area",
        {
            TABLE_FIELD(A, id, nullptr).store(1, 6302295360440971100ULL, kObjectId),
            TABLE_FIELD(A, areaId, "id").store(2, 4136038211095460318ULL, kLongKey),
            TABLE_FIELD(A, name, "name").store(3, 2405936786156297736ULL),
            TABLE_FIELD(A, shopId, "shop_id").store(4, 1712481800622270814ULL),
            TABLE_FIELD(A, createdAt, "created_at").store(7, 1114435065190384671ULL),
            TABLE_FIELD(A, updatedAt, "updated_at").store(8, 8167954677407454157ULL),
            TABLE_FIELD(A, staftRight, "staft_right").store(6, 2604298449463567250ULL),
            TABLE_FIELD(A, productDefault, "product_default").store(5, 1270163043426684487ULL),
            TABLE_FIELD(A, width, "width").store(9, 2370758385501657827ULL),
            TABLE_FIELD(A, height, "height").store(10, 9037363705573497788ULL),
            TABLE_FIELD(A, elements, "elements").store(11, 4604455836098613767ULL),
        });
    return table;
}

const Json& areaValueAt(const Json& map, const char* key) {
    return catalogue_fields::valueAt(map, key);
}

}  // namespace

AreaElement AreaElement::fromJson(const Json& map) {
    using floor_plan::bounded;
    using floor_plan::kMaxPlanSize;
    AreaElement e;
    e.id = ParseUtils::getString(areaValueAt(map, "id"));
    e.type = ParseUtils::getString(areaValueAt(map, "type"));
    e.x = bounded(ParseUtils::getDouble(areaValueAt(map, "x")), -kMaxPlanSize, kMaxPlanSize);
    e.y = bounded(ParseUtils::getDouble(areaValueAt(map, "y")), -kMaxPlanSize, kMaxPlanSize);
    e.width = bounded(ParseUtils::getDouble(areaValueAt(map, "width")), 0, kMaxPlanSize);
    e.height = bounded(ParseUtils::getDouble(areaValueAt(map, "height")), 0, kMaxPlanSize);
    e.rotation = floor_plan::degrees(ParseUtils::getDouble(areaValueAt(map, "rotation")));
    std::optional<Json> storage;
    const Json* properties = BoundedJson::viewIfText(areaValueAt(map, "properties"), storage);
    if (properties != nullptr && properties->is_object() && !properties->empty()) {
        ElementProperties p;
        p.flipX = ParseUtils::getBool(areaValueAt(*properties, "flipX")).value_or(false);
        p.flipY = ParseUtils::getBool(areaValueAt(*properties, "flipY")).value_or(false);
        p.thickness = bounded(ParseUtils::getDouble(areaValueAt(*properties, "thickness")), 0,
                              kMaxPlanSize);
        e.properties = p;
    }
    return e;
}

Area Area::fromJson(const Json& map) {
    Area a;
    areaTable().read(map, a);
    return a;
}

Json Area::toJson() const {
    Json out = Json::object();
    areaTable().write(*this, out, false);
    return out;
}

Area Area::fake() {
    Area a;
    a.name = QStringLiteral("Area name");
    return a;
}

QList<AreaElement> Area::areaElements() const {
    QList<AreaElement> out;
    // An element that is not an object (or the text of one) is skipped on its own: one bad
    // element never hides the rest of the walls.
    const std::optional<Json> decoded = catalogue_fields::decodeStored(elements);
    if (!decoded || !decoded->is_array()) return out;
    const QList<Json> maps = catalogue_fields::listMaps(*decoded);
    for (const Json& map : maps) {
        if (out.size() >= floor_plan::kMaxElements) break;
        out.push_back(AreaElement::fromJson(map));
    }
    return out;
}

double Area::planWidth() const {
    const std::optional<double> w = floor_plan::bounded(width, 0, floor_plan::kMaxPlanSize);
    return w && *w > 0 ? *w : 400;
}

double Area::planHeight() const {
    const std::optional<double> h = floor_plan::bounded(height, 0, floor_plan::kMaxPlanSize);
    return h && *h > 0 ? *h : 500;
}

bool operator==(const Area& a, const Area& b) {
    return areaTable().equal(a, b);
}

const store::EntityDef<Area>& Area::storeEntity() {
    static const store::EntityDef<Area> def{"Area", 2, areaTable().storeFields(), {}};
    return def;
}
