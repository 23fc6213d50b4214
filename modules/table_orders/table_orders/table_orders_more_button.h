#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "table_orders/table_orders_view_context.h"

// The three-dots button of a card: a new order on the table, the provisional bill and payment
// for a card with orders; for an empty table of a shop that opens tables to QR ordering, the
// lock or unlock of the table.
class TableOrdersMoreButton : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        std::optional<std::int64_t> tableId;
        std::vector<Order> orders;
        TableOrdersActionType actionType = TableOrdersActionType::normal;
        bool showAddOrder = true;
        std::optional<QString> productsText;
    };

    static constexpr const char* kAddNewOrder = "addNewOrder";
    static constexpr const char* kPrintProvisional = "printProvisional";
    static constexpr const char* kPay = "pay";
    static constexpr const char* kLockTable = "lockTable";
    static constexpr const char* kUnlockTable = "unlockTable";

    TableOrdersMoreButton(TableOrdersViewContextPtr context, Fields fields,
                          QWidget* parent = nullptr);

    // The menu's entries (keys above) for the map's current state; empty hides the button.
    static QStringList entries(const TableOrdersState& state, const Fields& fields);
    QStringList entries() const;
    // Runs the entry as if chosen from the menu.
    void choose(const QString& key);

    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TableOrdersViewContextPtr context_;
    Fields fields_;
};
