#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include "common/enums/screen_enums.h"
#include "common/models/select_model.h"
#include "order_serving/order_serving_bloc.h"

namespace QCoro {
template <typename T>
class Task;
}
class KitchenTableNavigation;
class QVBoxLayout;

// The route's arguments: with `hideLeadingAndBack` the app bar shows no leading control.
struct OrderServingPageArgs {
    AppBarNavMode navMode = AppBarNavMode::automatic;
};

// The board's filter values as the phone's app-bar filter and the tablet's drop-down show them.
namespace OrderServingFilterChoices {
// "Chờ phục vụ" (1), "Đã phục vụ" (2), "Tất cả" (0), the current one chosen.
QList<SelectModel> options(int filterStatus);
// The red dot shows whenever the filter is not "all".
bool redDot(int filterStatus);
// The first chosen entry read as an integer; none when it does not read.
std::optional<int> chosen(const QList<SelectModel>& entries);
QString label(int filterStatus);
}  // namespace OrderServingFilterChoices

// The serving board's page. It creates its state machine, sends it the initialisation at once
// and closes it when the page goes. A tablet shows the tab bar, the legend and the status
// drop-down over the selected tab's grid; a phone shows an app bar with the filter, the tab bar
// and the legend over the tab's list. Embedded in the table map's page, `onOpenTableMap` adds
// the kitchen/table switch that goes back to the map.
class OrderServingPage : public QWidget {
    Q_OBJECT
public:
    // Chooses the status a served line goes back to; none when the dialog was closed.
    using UndoChooser = std::function<QCoro::Task<std::optional<UnifiedOrderStatus>>(
        OrderServingPage* page, Order order, OrderItem item, std::vector<UnifiedOrderStatus> choices)>;

    explicit OrderServingPage(OrderServingPageArgs args = {},
                              std::function<void()> onOpenTableMap = {}, QWidget* parent = nullptr);
    OrderServingPage(OrderServingPageArgs args, std::function<void()> onOpenTableMap,
                     OrderServingEnvironment environment, QWidget* parent = nullptr);
    ~OrderServingPage() override;

    OrderServingBloc* bloc() const { return bloc_; }
    bool isTabletLayout() const { return tablet_; }
    QWidget* tabView() const { return tabView_; }
    KitchenTableNavigation* kitchenTableSwitch() const { return switch_; }
    void setUndoChooser(UndoChooser chooser) { undoChooser_ = std::move(chooser); }

    // The serve button of an order card: an order already served is left alone.
    void onServeOrder(QWidget* context, const Order& order);
    // A tap on a line: a served line opens the undo dialog, a waiting one is served, any other
    // line does nothing.
    void onServeItem(QWidget* context, const Order& order, const OrderItem& item);

    // The statuses the undo dialog offers: new, then processed, each when present.
    static std::vector<UnifiedOrderStatus> undoChoices(const OrderServingState& state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> selectUndoStatus(Order order, OrderItem item);
    void onState(const OrderServingState& state);
    void rebuild();
    QWidget* buildPhoneAppBar();
    QWidget* buildTabletAppBar();
    QWidget* buildTabView();

    OrderServingPageArgs args_;
    std::function<void()> onOpenTableMap_;
    OrderServingBloc* bloc_;
    UndoChooser undoChooser_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    QWidget* tabView_ = nullptr;
    KitchenTableNavigation* switch_ = nullptr;
    bool tablet_ = false;
    int shownTab_ = -1;
    int shownFilter_ = -1;
};
