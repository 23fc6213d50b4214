#include "ordering/picking/product_picker_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_area.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/utils/ordering_utils.h"
#include "ordering/utils/shared_bloc_listeners.h"
#include "ordering/widgets/ordering_order_items.h"
#include "resources/s.h"

namespace {
QString pickerQuantityText(double quantity) {
    return NumberFormatUtils::format(quantity, {.isCurrency = false, .isReduce = false});
}
}  // namespace

ProductPickerPage::ProductPickerPage(ProductPickerPageArgs args,
                                     SharedBlocFuncs::MachineSources sources, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    // The pairs handed back name products of the local catalogue only, read the way the grid
    // reads them.
    if (!sources.products) sources.products = OrderingProductEnvironment::standard();
    localProduct_ = sources.products->loadProductById;
    sources.pickerMode = true;
    machines_ = SharedBlocFuncs::createMachines(std::nullopt, false, std::move(sources));
    QPointer<ProductPickerPage> self(this);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    OrderingProductHooks hooks =
        OrderingPickingActions::screenGridHooks(this, &machines_, configPush_);
    productArea_ = new OrderingProductArea(machines_.products, machines_.stock, hooks, true, body);
    column->addWidget(productArea_, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 8, 16, 8);
    footer->setSpacing(16);
    cart_ = new QPushButton(body);
    cart_->setObjectName(QStringLiteral("pickerCart"));
    connect(cart_, &QPushButton::clicked, this, [self] {
        if (self && self->scaffold_) self->scaffold_->openEndDrawer();
    });
    footer->addWidget(cart_);
    done_ = CButton::done([self] {
        if (self) self->submit();
    });
    footer->addWidget(done_, 1);
    column->addLayout(footer);

    // The cart review: the scratch order's lines (an unsaved line can be deleted there) and its
    // total.
    auto* drawer = new QWidget;
    drawer->setStyleSheet(QStringLiteral("background:white;"));
    auto* drawerColumn = new QVBoxLayout(drawer);
    drawerColumn->setContentsMargins(0, 8, 0, 8);
    drawerColumn->addWidget(
        new OrderingOrderItems(machines_.order, machines_.products, {}, drawer), 1);
    drawerTotal_ = new QLabel(drawer);
    drawerTotal_->setContentsMargins(16, 8, 16, 0);
    drawerColumn->addWidget(drawerTotal_);

    scaffold_ = new CScaffold({.body = body,
                               .appBar = new CAppBar({.title = S::current().selectProduct()}),
                               .endDrawer = drawer,
                               .backgroundColor = QColor(Qt::white)});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);

    SharedBlocListeners::Options listen;
    listen.reloadProducts = true;
    SharedBlocListeners::install(this, machines_.order, machines_.products, machines_.stock,
                                 std::move(listen));
    QObject::connect(machines_.order, &BlocBase::stateChanged, this, [self] {
        if (self) self->redrawCart();
    });
    redrawCart();

    // A new scratch order at the shop's at-the-shop channel, no draft and no price-list change.
    OnInitOrderingProduct grid;
    grid.draftFlg = false;
    grid.canChangePolicy = false;
    machines_.products->add(grid);
    machines_.order->add(OnInitOrderingOrder{});

    std::vector<PickedProduct> initial;
    for (const auto& [product, setup] : args_.initialItems) initial.push_back({product, setup});
    if (initial.empty()) {
        ready_ = true;
    } else {
        SharedBlocFuncs::addItems(machines_.order, machines_.products, std::move(initial), [self] {
            if (self) self->ready_ = true;
        });
    }
}

ProductPickerPage::~ProductPickerPage() { machines_.close(); }

OrderingOrderBloc* ProductPickerPage::orderBloc() const { return machines_.order; }
OrderingProductBloc* ProductPickerPage::productBloc() const { return machines_.products; }
OrderingStockCubit* ProductPickerPage::stockCubit() const { return machines_.stock; }

void ProductPickerPage::redrawCart() {
    if (!machines_.order) return;
    const OrderingOrderState& state = machines_.order->state();
    const double quantity = state.getUnsavedQuantity();
    drawerTotal_->setText(S::current().totalAmount() + QStringLiteral(": ") +
                          NumberFormatUtils::format(state.getTotalAmount()));
    if (shownQuantity_ == quantity) return;
    shownQuantity_ = quantity;
    cart_->setText(pickerQuantityText(quantity));
}

void ProductPickerPage::submit() {
    if (submitted_ || !ready_ || !machines_.order) return;
    submitted_ = true;
    const OrderingPickingActions::Picked picked = OrderingUtils::convertOrderItemsToProducts(
        machines_.order->state().getUnsavedOrderItems(), localProduct_);
    if (args_.onResult) args_.onResult(picked);
    // Its own route, not whatever lies on top (a toast or a dialog opened meanwhile).
    if (Navigator* navigator = Navigator::maybeOf(this)) {
        if (Route* route = Route::of(this)) navigator->removeRoute(route);
    }
}
