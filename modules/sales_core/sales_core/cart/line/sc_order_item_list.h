#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sales_core/cart/line/sc_order_item.h"

class QVBoxLayout;

// The lines of an open order as a column of `SCOrderItem` rows keyed by the line's local id.
// Handing it the lines again rebuilds only the rows whose line (or what the row reads of the
// order: its combo children, the reservation origin, the tax mode, the shading) changed; every
// other row keeps its widget and is only moved into place, so a change of one line repaints one
// row.
class SCOrderItemList : public QWidget {
    Q_OBJECT
public:
    // The row settings for a line (shading, buttons, callbacks).
    using SettingsFor = std::function<SCOrderItemSettings(const OrderItem&)>;

    explicit SCOrderItemList(SettingsFor settingsFor, QWidget* parent = nullptr);

    // Shows `lines`, in this order, as lines of `order`.
    void setLines(std::shared_ptr<const Order> order, const std::vector<OrderItem>& lines);
    // Rebuilds one row on its current line (a running hourly line's time).
    void refresh(const QString& localId);

    SCOrderItem* rowFor(const QString& localId) const;
    int rowCount() const { return static_cast<int>(order_.size()); }

private:
    // What a row shows, beyond its settings' callbacks; equal keys need no rebuild.
    struct RowKey {
        OrderItem line;
        std::vector<OrderItem> children;
        std::optional<std::int64_t> sourceType;
        bool taxIncluded = false;
        bool shaded = false;
        bool operator==(const RowKey&) const = default;
    };
    struct Row {
        RowKey key;
        QPointer<SCOrderItem> widget;
    };
    RowKey keyFor(const OrderItem& line, const Order& order, bool shaded) const;
    SCOrderItem* build(const OrderItem& line);

    SettingsFor settingsFor_;
    std::shared_ptr<const Order> currentOrder_;
    QVBoxLayout* rows_ = nullptr;
    QHash<QString, Row> byId_;
    std::vector<QString> order_;
};
