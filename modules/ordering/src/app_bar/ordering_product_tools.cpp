#include "ordering/app_bar/ordering_product_tools.h"

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "common/controls/navigation/navigator.h"
#include "common/session/permission_ext.h"
#include "data/entities/order/order_info_ext.h"
#include "ordering/app_bar/ordering_app_bar_rules.h"
#include "ordering/picking/ordering_picking_actions.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/quick_add_item_dialog.h"
#include "resources/s.h"
#include "select_product/multi/select_product_page.h"
#include "select_product/select_product_routes.h"

namespace {

// Dimmed, not hidden: the cashier sees the entry exists but may not use it.
void toolsSetUsable(QWidget* widget, bool usable) {
    widget->setEnabled(usable);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(usable ? 1.0 : 0.7);
}

QString toolsPolicyLabel(const CommissionDetail& list) {
    return QStringLiteral("#") + QString::number(list.commisisionMasterId.value_or(0));
}

}  // namespace

OrderingToolsEnvironment OrderingToolsEnvironment::standard() {
    OrderingToolsEnvironment env;
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.openQuickAdd = [](QWidget* context, std::function<void(const ExternalProduct&)> submit) {
        QuickAddItemDialog::open(context, std::move(submit));
    };
    env.openSelectProduct = [](QWidget* context, const SelectProductPageArgs& args) {
        if (Navigator* navigator = Navigator::maybeOf(context)) {
            navigator->pushNamed(QString::fromLatin1(SelectProductRoutes::kSelectProduct),
                                 QVariant::fromValue(args));
        }
    };
    return env;
}

OrderingProductTools::OrderingProductTools(OrderingOrderBloc* orderBloc,
                                           OrderingProductBloc* productBloc,
                                           StockQuery maxSelectableQuantities, bool phone,
                                           OrderingToolsEnvironment env, QWidget* parent)
    : QWidget(parent),
      order_(orderBloc),
      product_(productBloc),
      maxSelectable_(std::move(maxSelectableQuantities)),
      env_(std::move(env)) {
    const S& s = S::current();
    promotion_ = new QPushButton(QString(QChar(0xe8f6)));  // card_giftcard
    promotion_->setFixedSize(phone ? 38 : 46, phone ? 38 : 46);
    promotion_->setFlat(true);
    connect(promotion_, &QPushButton::clicked, this, [this] {
        if (env_.openPromotions) env_.openPromotions(this);
    });
    quickAdd_ = new QPushButton(s.quickAdd());
    connect(quickAdd_, &QPushButton::clicked, this, &OrderingProductTools::tapQuickAdd);
    channel_ = new QComboBox;
    connect(channel_, &QComboBox::activated, this, &OrderingProductTools::chooseChannel);
    policy_ = new QComboBox;
    connect(policy_, &QComboBox::activated, this, &OrderingProductTools::choosePolicy);

    auto* row = new QWidget;
    auto* entries = new QHBoxLayout(row);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(phone ? 16 : 10);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    if (phone) {
        layout->addWidget(promotion_);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedHeight(40);
        layout->addWidget(divider);
        search_ = new QPushButton(s.search());
        connect(search_, &QPushButton::clicked, this, &OrderingProductTools::tapSearch);
        entries->addWidget(search_);
    } else {
        entries->addWidget(promotion_);
    }
    entries->addWidget(quickAdd_);
    entries->addWidget(channel_);
    entries->addWidget(policy_);
    entries->addStretch();
    scroll->setWidget(row);
    layout->addWidget(scroll, 1);

    order_->listen(this, [this](const OrderingOrderState&) { redraw(); });
    product_->listen(this, [this](const OrderingProductState&) { redraw(); });
    redraw();
}

bool OrderingProductTools::mayEditOrder() const {
    const Permission needed = OrderingAppBarRules::editPermission(order_->state().order());
    return !env_.isGranted || env_.isGranted(needed);
}

void OrderingProductTools::redraw() {
    redrawing_ = true;
    const OrderingOrderState& order = order_->state();
    const OrderingProductState& grid = product_->state();
    const bool mayEdit = mayEditOrder();
    toolsSetUsable(promotion_, mayEdit);

    quickAdd_->setVisible(grid.showQuickAdd);
    toolsSetUsable(quickAdd_, mayEdit && !OrderInfoExt::isPending(order.order()));

    const bool channelUsable = mayEdit && order.allowChangePolicy;
    channel_->clear();
    int chosenChannel = -1;
    for (std::size_t i = 0; i < grid.allSaleChannels.size(); ++i) {
        const SaleChannel& c = grid.allSaleChannels[i];
        channel_->addItem(c.name.value_or(QString()));
        if (grid.saleChannel && grid.saleChannel->channelId == c.channelId)
            chosenChannel = static_cast<int>(i);
    }
    channel_->setPlaceholderText(S::current().select());
    channel_->setCurrentIndex(chosenChannel);
    toolsSetUsable(channel_, channelUsable);

    policy_->clear();
    int chosenPolicy = 0;
    const auto choices =
        OrderingAppBarRules::policyChoices(grid.allRetailPolicies, grid.currChannelPolicies);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        policy_->addItem(choices[i] ? toolsPolicyLabel(*choices[i]) : S::current().policy());
        if (choices[i] && grid.policy &&
            choices[i]->commisisionMasterId == grid.policy->commisisionMasterId)
            chosenPolicy = static_cast<int>(i);
    }
    policy_->setCurrentIndex(chosenPolicy);
    toolsSetUsable(policy_, channelUsable);
    redrawing_ = false;
}

void OrderingProductTools::tapQuickAdd() {
    if (!quickAdd_->isEnabled() || !env_.openQuickAdd) return;
    QPointer<OrderingOrderBloc> order(order_);
    env_.openQuickAdd(this, [order](const ExternalProduct& item) {
        if (order) order->add(OnAddOrderItemQuick{item});
    });
}

void OrderingProductTools::tapSearch() {
    if (!env_.openSelectProduct) return;
    QPointer<OrderingOrderBloc> order(order_);
    QPointer<OrderingProductBloc> grid(product_);
    SelectProductPageArgs args;
    args.searchFirst = true;
    args.priceAdjuster = [grid](const std::vector<Product>& products) {
        return grid ? grid->adjustProductsPrice(products) : products;
    };
    args.stockLookup = maxSelectable_;
    args.onResult = [order, grid](const PickedBasket& basket) {
        OrderingPickingActions::addPicked(order, grid, basket);
    };
    env_.openSelectProduct(this, args);
}

void OrderingProductTools::chooseChannel(int index) {
    if (redrawing_ || !channel_->isEnabled()) return;
    const auto& channels = product_->state().allSaleChannels;
    if (index < 0 || index >= static_cast<int>(channels.size())) return;
    product_->add(OnSelectSaleChannel{channels[static_cast<std::size_t>(index)]});
}

void OrderingProductTools::choosePolicy(int index) {
    if (redrawing_ || !policy_->isEnabled()) return;
    const OrderingProductState& grid = product_->state();
    const auto choices =
        OrderingAppBarRules::policyChoices(grid.allRetailPolicies, grid.currChannelPolicies);
    if (index < 0 || index >= static_cast<int>(choices.size())) return;
    product_->add(OnSelectPolicy{choices[static_cast<std::size_t>(index)]});
}
