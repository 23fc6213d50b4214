#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// The mirroring flags of a door; a layout element without them is drawn unmirrored.
struct ElementProperties {
    bool flipX = false;
    bool flipY = false;
    std::optional<double> thickness;

    friend bool operator==(const ElementProperties&, const ElementProperties&) = default;
};

// One wall or door of an area's floor plan, in plan units. The layout comes from the server and
// is drawn as it says, so every number is finite and within the plan's bounds once read: a value
// that is not a finite number reads as absent (the drawing default), and coordinates and sizes
// are clamped, so no layout can make the floor plan allocate or transform without limit.
struct AreaElement {
    std::optional<QString> id;
    std::optional<QString> type;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> rotation;  // degrees, within [0, 360)
    std::optional<ElementProperties> properties;

    bool isWall() const { return type == QStringLiteral("wall"); }
    bool isDoor() const { return type == QStringLiteral("door"); }
    // The drawing values: absent ones replaced by the defaults of the element's type.
    double drawX() const { return x.value_or(0); }
    double drawY() const { return y.value_or(0); }
    double drawWidth() const { return width.value_or(isDoor() ? 80 : 100); }
    double drawHeight() const { return height.value_or(isDoor() ? 10 : 5); }
    double drawRotation() const { return rotation.value_or(0); }

    static AreaElement fromJson(const Json& map);
    friend bool operator==(const AreaElement&, const AreaElement&) = default;
};

// A zone of the shop that groups tables, with its floor plan. Store entity 2, keyed by `areaId`
// (replace on conflict).
struct Area {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> areaId;
    std::optional<QString> name;
    std::optional<std::int64_t> shopId;
    std::optional<QString> productDefault;
    std::optional<QString> staftRight;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<QString> elements;

    // The server's snake-case object; fields that do not parse are absent.
    static Area fromJson(const Json& map);
    // The same keys in the server's order, absent fields as null; never the store id.
    Json toJson() const;
    static Area fake();

    // The layout elements, at most kMaxElements of them; empty for an absent or unreadable
    // layout.
    QList<AreaElement> areaElements() const;
    // The plan's size for drawing: 400 by 500 when absent, not finite or not positive, and
    // never beyond kMaxPlanSize.
    double planWidth() const;
    double planHeight() const;

    friend bool operator==(const Area& a, const Area& b);
    static const store::EntityDef<Area>& storeEntity();
};

namespace floor_plan {
// The largest plan coordinate or size read from the server, in plan units: far beyond any real
// shop, small enough that the canvas and its transforms stay finite and cheap.
constexpr double kMaxPlanSize = 20000;
// The most layout elements and seats drawn; the rest of a list is ignored.
constexpr int kMaxElements = 2000;
constexpr int kMaxSeats = 100;

// A finite number clamped to [low, high]; absent for anything else.
std::optional<double> bounded(std::optional<double> value, double low, double high);
// Degrees brought into [0, 360); absent for a value that is not finite.
std::optional<double> degrees(std::optional<double> value);
}  // namespace floor_plan
