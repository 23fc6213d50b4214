#pragma once

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>

#include "ordering/picking/ordering_picking_actions.h"
#include "ordering/utils/route_push_guard.h"
#include "ordering/utils/shared_bloc_funcs.h"

class CButton;
class CScaffold;
class OrderingOrderItems;
class OrderingProductArea;
class QLabel;
class QPushButton;

// The arguments of "/sales/ordering/product_picker".
struct ProductPickerPageArgs {
    // The caller's current choice, preloaded into the scratch order.
    OrderingPickingActions::Picked initialItems;
    // Hears the choice on "Xong"; closing the page any other way calls nothing.
    std::function<void(const OrderingPickingActions::Picked&)> onResult;
};
Q_DECLARE_METATYPE(ProductPickerPageArgs)

// Lets another feature choose products with the whole ordering grid (categories, menus, price
// rules, stock badges, item configuration) without making an order: the page runs its own
// machines on a scratch order in picker mode, so nothing is saved and the order screens' crash
// drafts stay untouched. "Xong" hands the scratch order's new items back as pairs.
class ProductPickerPage : public QWidget {
    Q_OBJECT
public:
    explicit ProductPickerPage(ProductPickerPageArgs args,
                               SharedBlocFuncs::MachineSources sources = {},
                               QWidget* parent = nullptr);
    ~ProductPickerPage() override;

    OrderingOrderBloc* orderBloc() const;
    OrderingProductBloc* productBloc() const;
    OrderingStockCubit* stockCubit() const;
    OrderingProductArea* productArea() const { return productArea_; }
    QPushButton* cartButton() const { return cart_; }
    CButton* doneButton() const { return done_; }
    CScaffold* scaffold() const { return scaffold_; }
    // Whether the caller's choice has reached the scratch order (until then "Xong" is ignored,
    // so a quick tap never answers an empty choice in place of the caller's).
    bool ready() const { return ready_; }

    // "Xong": the unsaved items to `onResult`, then the page closes. Answers once.
    void submit();

private:
    void redrawCart();

    ProductPickerPageArgs args_;
    std::function<std::optional<Product>(std::int64_t)> localProduct_;
    OrderingMachines machines_;
    RoutePushGuard configPush_;
    CScaffold* scaffold_ = nullptr;
    OrderingProductArea* productArea_ = nullptr;
    QPushButton* cart_ = nullptr;
    CButton* done_ = nullptr;
    QLabel* drawerTotal_ = nullptr;
    std::optional<double> shownQuantity_;
    bool ready_ = false;
    bool submitted_ = false;
};
