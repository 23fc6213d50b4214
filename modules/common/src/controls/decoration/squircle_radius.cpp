#include "common/controls/decoration/squircle_radius.h"

#include <functional>

SquircleRadius SquircleRadius::operator-(const SquircleRadius& other) const {
    return {cornerRadius - other.cornerRadius, (cornerSmoothing + other.cornerSmoothing) / 2};
}

SquircleRadius SquircleRadius::operator+(const SquircleRadius& other) const {
    return {cornerRadius + other.cornerRadius, (cornerSmoothing + other.cornerSmoothing) / 2};
}

SquircleRadius SquircleRadius::operator-(double plainRadius) const {
    return {cornerRadius - plainRadius, cornerSmoothing};
}

SquircleRadius SquircleRadius::operator+(double plainRadius) const {
    return {cornerRadius + plainRadius, cornerSmoothing};
}

SquircleRadius SquircleRadius::operator*(double factor) const {
    return {cornerRadius * factor, cornerSmoothing * factor};
}

bool SquircleRadius::operator==(const SquircleRadius& other) const {
    return cornerRadius == other.cornerRadius && cornerSmoothing == other.cornerSmoothing;
}

std::size_t SquircleRadius::hash() const {
    const std::size_t a = std::hash<double>{}(cornerRadius);
    const std::size_t b = std::hash<double>{}(cornerSmoothing);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

QString SquircleRadius::toString() const {
    return QStringLiteral("SquircleRadius(cornerRadius: %1, cornerSmoothing: %2, )")
        .arg(cornerRadius, 0, 'f', 2)
        .arg(cornerSmoothing, 0, 'f', 2);
}
