#pragma once

#include <QRectF>

#include <vector>

struct Table;

// One seat drawn beside a table: its box before rotation, from the table body's top-left
// corner, and its clockwise turn about the box's centre.
struct FloorPlanSeat {
    QRectF box;
    double rotation = 0;

    friend bool operator==(const FloorPlanSeat&, const FloorPlanSeat&) = default;
};

// Where the floor plan puts a table's seats: the stored seat layout when it lists seats,
// otherwise spread around a round table's circle or along a rectangular table's edges.
class FloorPlanLayout {
public:
    static constexpr double kSeatLong = 28;
    static constexpr double kSeatShort = 12;

    static std::vector<FloorPlanSeat> seats(const Table& table);
    static std::vector<FloorPlanSeat> roundSeats(double width, double height, int count);
    static std::vector<FloorPlanSeat> rectangularSeats(double width, double height, int count);
};
