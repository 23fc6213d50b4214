#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/enums/screen_enums.h"
#include "table_orders/table_orders_view_context.h"

class CAppBar;
class QVBoxLayout;

// What the table map's bar reaches outside the map; tests fill it by hand. Actions whose opener
// is left empty are left out.
struct TableOrdersAppBarEnvironment {
    std::function<bool()> isCashier;
    // Live counts; each stops when the returned object is destroyed.
    std::function<std::unique_ptr<QObject>(std::function<void(std::int64_t)>)> watchUnsentOrders;
    std::function<std::unique_ptr<QObject>(std::function<void(std::int64_t)>)> watchPrintFailures;
    // The home menu's button for the table component; none outside the home shell.
    std::function<QWidget*(QWidget* context)> leading;
    std::function<bool()> showLockScreen;
    std::function<void(QWidget*)> lockScreen;
    std::function<void(QWidget*)> openPrintFailures;
    std::function<void(QWidget*, const QString& route, const QVariant& arguments)> pushNamed;

    static TableOrdersAppBarEnvironment standard();
};

// The table map's bar: screen lock, the orders the server has not received (counter computer),
// kitchen-print failures, the serving board (phones), online orders and the more menu with the
// quick entry of an order for a typed table name.
class TableOrdersAppBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool showOrderServingButton = false;
        AppBarNavMode navMode = AppBarNavMode::automatic;
        bool showOnlineOrders = true;
    };

    TableOrdersAppBar(TableOrdersViewContextPtr context, Options options,
                      TableOrdersAppBarEnvironment env = TableOrdersAppBarEnvironment::standard(),
                      QWidget* parent = nullptr);
    ~TableOrdersAppBar() override;

    // The actions now shown, left to right, and their badges ("" for none).
    const QStringList& actions() const { return actions_; }
    const QStringList& badges() const { return badges_; }
    // Whether the more menu offers the quick entry.
    bool offersQuickEntry() const;
    // What the quick entry opens for a typed name.
    void createOrderQuick(const QString& name);
    CAppBar* bar() const { return bar_; }

private:
    void rebuild();

    TableOrdersViewContextPtr context_;
    Options options_;
    TableOrdersAppBarEnvironment env_;
    QVBoxLayout* holder_;
    CAppBar* bar_ = nullptr;
    std::unique_ptr<QObject> unsentWatch_;
    std::unique_ptr<QObject> printWatch_;
    std::int64_t unsent_ = 0;
    std::int64_t printFailures_ = 0;
    std::optional<bool> shownQuick_;
    QStringList actions_;
    QStringList badges_;
};
