#pragma once

#include <QString>

#include <cstddef>

// A corner radius whose horizontal and vertical radii are equal, with the smoothing factor of a
// squircle corner. The tooltip bubble's corners use it (radius 6, smoothing 0.9); the corner is
// drawn as a quarter circle of the radius.
struct SquircleRadius {
    double cornerRadius = 0;
    double cornerSmoothing = 0;

    // With another squircle radius: radius ± the other's, smoothing the mean of both.
    SquircleRadius operator-(const SquircleRadius& other) const;
    SquircleRadius operator+(const SquircleRadius& other) const;
    // With a plain radius: radius ± it, smoothing kept.
    SquircleRadius operator-(double plainRadius) const;
    SquircleRadius operator+(double plainRadius) const;
    // Radius and smoothing both scaled.
    SquircleRadius operator*(double factor) const;

    // Equal radius and smoothing; a value that is not a number is never equal.
    bool operator==(const SquircleRadius& other) const;
    std::size_t hash() const;
    // "SquircleRadius(cornerRadius: 8.00, cornerSmoothing: 0.60, )".
    QString toString() const;
};
