#include "table_orders/floor_plan_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/entities/table/table.h"

namespace {

QRectF floorPlanHorizontal(double x, double y) {
    return QRectF(x, y, FloorPlanLayout::kSeatLong, FloorPlanLayout::kSeatShort);
}

QRectF floorPlanVertical(double x, double y) {
    return QRectF(x, y, FloorPlanLayout::kSeatShort, FloorPlanLayout::kSeatLong);
}

// Halves away from zero.
int floorPlanRound(double value) { return int(std::round(value)); }

}  // namespace

std::vector<FloorPlanSeat> FloorPlanLayout::seats(const Table& table) {
    const std::int64_t count = table.planSeats();
    if (count == 0) return {};
    if (std::optional<TableSeats> layout = table.tableSeats(); layout && !layout->seatPositions.isEmpty()) {
        std::vector<FloorPlanSeat> placed;
        for (const SeatPosition& seat : layout->seatPositions) {
            placed.push_back({floorPlanHorizontal(double(seat.x), double(seat.y)), double(seat.rotation)});
        }
        return placed;
    }
    if (count < 1) return {};
    if (table.isRound()) return roundSeats(table.planWidth(), table.planHeight(), int(count));
    return rectangularSeats(table.planWidth(), table.planHeight(), int(count));
}

std::vector<FloorPlanSeat> FloorPlanLayout::roundSeats(double width, double height, int count) {
    std::vector<FloorPlanSeat> placed;
    if (count < 1) return placed;
    const double radius = std::min(width, height) / 2 + 10;
    for (int i = 0; i < count; ++i) {
        const double angle = i * 2 * std::numbers::pi / count - std::numbers::pi / 2;
        placed.push_back({floorPlanHorizontal(width / 2 + radius * std::cos(angle) - kSeatLong / 2,
                                              height / 2 + radius * std::sin(angle) - kSeatShort / 2),
                          i * 360.0 / count});
    }
    return placed;
}

std::vector<FloorPlanSeat> FloorPlanLayout::rectangularSeats(double width, double height,
                                                             int count) {
    std::vector<FloorPlanSeat> placed;
    if (count < 1) return placed;
    const double perimeter = 2 * (width + height);
    int top = floorPlanRound(width / perimeter * count);
    int right = floorPlanRound(count * height / perimeter);
    int left = count - 2 * top - right;
    if (count >= 4) {
        top = std::max(top, 1);
        right = std::max(right, 1);
        left = std::max(left, 0);
    }
    auto offsets = [](double length, int seats) {
        std::vector<double> result;
        if (seats <= 0) return result;
        const double spacing = std::max(length / (seats + 1), kSeatLong);
        for (int i = 0; i < seats; ++i) {
            double k = spacing * (i + 1) - kSeatLong / 2;
            k = std::min(k, length - 30);
            result.push_back(std::max(k, 2.0));
        }
        return result;
    };
    for (double k : offsets(width, top)) placed.push_back({floorPlanHorizontal(k, -16), 0});
    for (double k : offsets(height, right)) placed.push_back({floorPlanVertical(width + 4, k), 0});
    for (double k : offsets(width, top)) placed.push_back({floorPlanHorizontal(k, height + 4), 0});
    for (double k : offsets(height, left)) placed.push_back({floorPlanVertical(-16, k), 0});
    return placed;
}
