#pragma once

#include <QString>

#include <functional>
#include <optional>

struct Order;
class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// The end states of an order that take it away from the screen showing it.
enum class TerminalStateType { cancelled, merged, paid };

// How the end-state dialog leaves the screen: back to (and off) the route `popToRouteName`,
// then `onExit`.
struct TerminalStateDialogConfig {
    QString popToRouteName;
    std::function<void()> onExit;
};

class OrderTerminalStateHandler {
public:
    // Status 5 cancelled, then status 8 merged, then paid (payment status 2 or 3); else none.
    static std::optional<TerminalStateType> checkTerminalState(const Order& order);
    // "Đơn hàng <code> đã bị hủy" and its kin in the current language; no code leaves the two
    // blanks around where it would stand.
    static QString message(const Order& order, TerminalStateType state);
    // The blocking dialog "Thông báo" with the message and the one button "Thoát", which closes
    // it and leaves the screen. Completes when it has closed, at once without a window.
    static QCoro::Task<void> showTerminalStateDialog(Order order, TerminalStateType state,
                                                     TerminalStateDialogConfig config);
};
