#pragma once

#include <cstdint>

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// The question before another shop's data goes: the count of unsent orders, and a yes that has
// to be pressed (a tap outside does not answer).
class ShopSwitchDialog {
public:
    static QCoro::Task<bool> confirm(QWidget* context, std::int64_t unsentOrders);
};
