#pragma once

#include <QWidget>

#include <functional>

#include "common/enums/screen_enums.h"
#include "table_orders/table_orders_page.h"

class QVBoxLayout;

// The table map and the serving board in one place ("/sales/order_serving_table_orders", the
// home shell's table component): the map's switch shows the board, the board's way back or a
// new choice of the table component shows a fresh map.
class OrderServingTableOrdersPage : public QWidget {
    Q_OBJECT
public:
    // Makes the serving board page; `onShowTables` switches back to the map.
    using ServingBoardFactory =
        std::function<QWidget*(AppBarNavMode navMode, std::function<void()> onShowTables)>;

    struct Fields {
        AppBarNavMode navMode = AppBarNavMode::automatic;
        bool showOnlineOrders = true;
    };
    struct Environment {
        // Without a board the page shows the map alone, with no switch.
        ServingBoardFactory servingBoard;
        std::function<TableOrdersPage::Environment()> tableOrders;
        static Environment standard();
    };

    // The board the application binds at start-up (none until then).
    static void setServingBoardFactory(ServingBoardFactory factory);
    static const ServingBoardFactory& servingBoardFactory();

    explicit OrderServingTableOrdersPage(Fields fields, Environment environment = Environment::standard(),
                                         QWidget* parent = nullptr);

    bool showsTables() const { return showTables_; }
    QWidget* current() const { return current_; }
    void showTables(bool tables);

private:
    Fields fields_;
    Environment env_;
    QVBoxLayout* holder_;
    QWidget* current_ = nullptr;
    bool showTables_ = true;
};
