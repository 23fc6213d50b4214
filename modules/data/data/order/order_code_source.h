#pragma once

#include <QString>

// Where the local order store takes a code for an order saved without one. The order-code pool
// implements it and registers it in the ServiceLocator under this type; without it orders are
// stored without a code.
class OrderCodeSource {
public:
    virtual ~OrderCodeSource() = default;
    // A new code, or "" when this device makes none. Called inside the save's write
    // transaction: what it stores commits or rolls back with the order.
    virtual QString acquireCode() = 0;
};
