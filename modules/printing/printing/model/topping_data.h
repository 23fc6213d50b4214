#pragma once

#include <QString>
#include <cstddef>

// One topping, option or combo part of a printed line. `totalPrice` is recomputed when lines
// merge, so a printed line holds clones: recomputing never touches another line's toppings.
// Equality over all six fields decides whether two order lines can share a printed line.
struct ToppingData {
    QString name;
    double quantity = 0;  // per unit of the line
    double price = 0;     // unit price
    double totalPrice = 0;
    bool isProduct = false;
    QString code;

    ToppingData clone() const { return *this; }
    friend bool operator==(const ToppingData&, const ToppingData&) = default;
};

std::size_t qHash(const ToppingData& topping, std::size_t seed = 0);
