#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include "data/entities/order/order_item.h"

class OrderingOrderBloc;
class OrderingProductBloc;
struct OrderingOrderState;
class QVBoxLayout;

// The open order's lines: unsaved lines first, then saved ones, each newest first. Unsaved lines
// can be deleted (their grid badge drops by the line's quantity); a saved line is cancelled with
// a reason, only once nothing unsaved is left and with the cancel right. Redrawn on
// `rebuildItems`.
class OrderingOrderItems : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        // Tap on a line that may be edited (the line editors open there).
        std::function<void(const OrderItem&)> onTapItem;
        // Grants; the signed-in user's when empty.
        std::function<bool(const QString& permission)> isGranted;
        std::function<void(const QString&)> showToastError;
    };

    // The lines in the order the list shows them.
    static std::vector<OrderItem> shownLines(const OrderingOrderState& state);

    OrderingOrderItems(OrderingOrderBloc* order, OrderingProductBloc* products, Settings settings,
                       QWidget* parent = nullptr);

    int rowCount() const { return rowCount_; }
    void deleteLine(const OrderItem& line);

private:
    void redraw();
    QWidget* makeRow(const OrderItem& line, bool saved, bool editable);
    void toastError(const QString& text) const;
    bool granted(const QString& permission) const;

    QPointer<OrderingOrderBloc> order_;
    QPointer<OrderingProductBloc> products_;
    Settings settings_;
    QVBoxLayout* rows_ = nullptr;
    int rowCount_ = 0;
};
