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

// One seat drawn around a table, in plan units from the table body's top-left corner; bounded
// like every floor-plan value read from the server.
struct SeatPosition {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t rotation = 0;  // degrees, within [0, 360)

    static SeatPosition fromJson(const Json& map);
    friend bool operator==(const SeatPosition&, const SeatPosition&) = default;
};

// The seat layout of a table: at most floor_plan::kMaxSeats seats.
struct TableSeats {
    std::optional<QString> seatLayout;
    QList<SeatPosition> seatPositions;

    // Absent for anything but a non-empty object.
    static std::optional<TableSeats> fromJson(const Json& value);
    friend bool operator==(const TableSeats&, const TableSeats&) = default;
};

// A place where guests are served, with where the floor plan draws it. Store entity 41, keyed
// by `tableId` (replace on conflict). Its JSON form is also how an order keeps its tables.
struct Table {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> tableId;
    std::optional<QString> name;
    std::optional<std::int64_t> areaId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> available;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> areaName;
    std::optional<QString> productDefault;
    std::optional<QString> staftRight;
    std::optional<std::int64_t> shapeType;
    std::optional<double> locationX;
    std::optional<double> locationY;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<QString> qrCode;
    std::optional<std::int64_t> seats;
    std::optional<QString> seatsData;
    std::optional<std::int64_t> rotation;

    // Snake-case keys, each with its camel-case alternative read when the first is missing or
    // null; fields that do not parse are absent.
    static Table fromJson(const Json& map);
    // The 19 keys in their fixed order, absent fields as null; never the store id.
    Json toJson() const;
    static Table fake();

    // The seat layout, or absent when there is none (also for an empty list of seats).
    std::optional<TableSeats> tableSeats() const;
    bool isRound() const { return shapeType == 1; }
    // The drawing values, bounded: position within the plan (0 when absent or not finite),
    // size 80 when absent, not finite or not positive, rotation within [0, 360), and a seat
    // count within [0, kMaxSeats].
    double planX() const;
    double planY() const;
    double planWidth() const;
    double planHeight() const;
    std::int64_t planRotation() const;
    std::int64_t planSeats() const;

    friend bool operator==(const Table& a, const Table& b);
    static const store::EntityDef<Table>& storeEntity();
};
