#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "initializer/route_description.h"
#include "order_history/order_history_bloc.h"

class QVBoxLayout;
class QTabBar;
class QStackedWidget;
class QLabel;
class QComboBox;
class CButton;

// What the order history is opened with: the tab shown first (0 server orders, 1 local ones).
struct OrderHistoryArgs {
    int initialTab = 0;
};
Q_DECLARE_METATYPE(OrderHistoryArgs)

struct OrderHistoryFilterPageArgs {
    OrderHistoryFilterDto filter;
    std::function<void(const OrderHistoryFilterDto&)> onApply;
    OrderHistoryBloc* orderHistoryBloc = nullptr;
};
Q_DECLARE_METATYPE(OrderHistoryFilterPageArgs)

// The order history ("/order_history"): the server's orders with the date and status header,
// the search and the filter, and the device's orders not yet uploaded with the upload and send
// buttons. Without the cash-management right it shows only that the user may not.
class OrderHistoryPage : public QWidget {
public:
    explicit OrderHistoryPage(OrderHistoryArgs args, QWidget* parent = nullptr);
    OrderHistoryPage(OrderHistoryArgs args, OrderHistoryEnvironment environment,
                     QWidget* parent = nullptr);
    ~OrderHistoryPage() override;

    OrderHistoryBloc* bloc() const { return bloc_; }
    // Opens the tapped order where its state says (detail, delivery page or order screen).
    void openOrder(const Order& order, bool isLocal);

private:
    void render(const OrderHistoryState& state);
    QWidget* orderRow(const Order& order, bool isLocal);

    OrderHistoryBloc* bloc_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QTabBar* statusTabs_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QWidget* serverActions_ = nullptr;
    QLabel* filterDot_ = nullptr;
    QVBoxLayout* serverList_ = nullptr;
    QVBoxLayout* localList_ = nullptr;
};

// The filter page ("order_history_filter"): area, table, staff and fund; apply hands the new
// filter back, reset clears the choices.
class OrderHistoryFilterPage : public QWidget {
public:
    explicit OrderHistoryFilterPage(OrderHistoryFilterPageArgs args, QWidget* parent = nullptr);

    // The filter the choices make.
    OrderHistoryFilterDto chosen() const;
    void chooseArea(std::optional<std::int64_t> areaId);

private:
    void fillTables();

    OrderHistoryFilterPageArgs args_;
    QComboBox* area_ = nullptr;
    QComboBox* table_ = nullptr;
    QComboBox* staff_ = nullptr;
    QComboBox* fund_ = nullptr;
    std::optional<std::int64_t> areaId_;
};

namespace OrderHistoryPages {
// The progress of the forced upload: "done/count" and a bar; closes itself once every order
// has reported.
void showSyncDataDialog(std::shared_ptr<OrderSyncProgress> progress, int count);
// The dialog's content, for the window that shows it.
QWidget* syncDataDialog(std::shared_ptr<OrderSyncProgress> progress, int count,
                        std::function<void()> onDone);
}  // namespace OrderHistoryPages

class OrderHistoryRoutes {
public:
    static constexpr const char* kOrderHistory = "/order_history";
    static constexpr const char* kFilter = "order_history_filter";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
