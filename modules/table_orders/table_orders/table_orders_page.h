#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "common/enums/screen_enums.h"
#include "table_orders/table_orders_app_bar.h"
#include "table_orders/table_orders_bloc.h"
#include "table_orders/table_orders_view_context.h"

class TableOrdersCategories;
class TableOrdersItem;
class KitchenTableNavigation;

// The table map ("/sales/table_orders"): the bar, the area tabs and the body over one state
// machine that lives as long as the page. A finished master-data sync reloads the map; while
// another page covers it, order lists are held and the newest is shown on return.
class TableOrdersPage : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        // On a tablet, offers the switch to the serving board.
        std::function<void()> onSwitchToServing;
        AppBarNavMode navMode = AppBarNavMode::automatic;
        bool showOnlineOrders = true;
    };
    struct Environment {
        TableOrdersEnvironment bloc;
        std::function<TableOrdersTapEnvironment(QWidget* context)> tap;
        TableOrdersAppBarEnvironment appBar;
        static Environment standard();
    };

    explicit TableOrdersPage(Fields fields, Environment environment = Environment::standard(),
                             QWidget* parent = nullptr);
    ~TableOrdersPage() override;

    TableOrdersBloc* bloc() const { return bloc_; }
    TableOrdersAppBar* appBar() const { return appBar_; }
    TableOrdersCategories* categories() const { return categories_; }
    TableOrdersItem* body() const { return body_; }
    KitchenTableNavigation* switcher() const { return switcher_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    class CoverWatch;

    Fields fields_;
    TableOrdersBloc* bloc_;
    std::shared_ptr<TableOrdersViewContext> context_;
    TableOrdersAppBar* appBar_ = nullptr;
    TableOrdersCategories* categories_ = nullptr;
    TableOrdersItem* body_ = nullptr;
    KitchenTableNavigation* switcher_ = nullptr;
    std::unique_ptr<CoverWatch> coverWatch_;
};
