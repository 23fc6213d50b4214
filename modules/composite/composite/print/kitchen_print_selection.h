#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct Order;
struct OrderItem;

// Which lines of a saved order go (again) to the kitchen: one flag per line in the order's line
// order, hidden lines included. Only parent lines that are neither cancelled (5) nor moved away
// (8) and that name print places are listed; child lines (toppings, combo parts) follow their
// parent's flag and are never listed.
class KitchenPrintSelection {
public:
    explicit KitchenPrintSelection(std::vector<OrderItem> lines);
    ~KitchenPrintSelection();

    static bool isKitchenPrintable(const OrderItem& line);
    // True when every printable line has been printed at least once (true without any).
    static bool allKitchenPrintableItemsPrinted(const std::vector<OrderItem>& lines);

    const std::vector<OrderItem>& lines() const { return lines_; }
    const std::vector<bool>& flags() const { return flags_; }
    // Indexes of the listed lines, in order.
    std::vector<int> listedIndexes() const;
    bool isSelected(int index) const { return flags_.at(std::size_t(index)); }
    bool allListedSelected() const;
    bool anyListedSelected() const;

    // Flips the line; a parent takes its children along.
    void toggle(int index);
    void selectAll();
    void deselectAll();
    // Every flagged line, listed or not, in order.
    std::vector<OrderItem> selectedLines() const;

    // The order after a print that reported `printedIds`: the upload flag set, the version and
    // the update times moved on, and each printed line counted once more. Unchanged when
    // nothing was printed.
    static Order markPrinted(const Order& order, const QStringList& printedIds);

private:
    void setWithChildren(std::size_t index, bool value);

    std::vector<OrderItem> lines_;
    std::vector<bool> flags_;
};
