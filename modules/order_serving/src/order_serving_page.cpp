#include "order_serving/order_serving_page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

#include "common/composite/universal_horizontal_scroll_view.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "common/enums/component.h"
#include "common/services/log_utils.h"
#include "home/home_bloc.h"
#include "order_serving/order_serving_controls.h"
#include "order_serving/order_serving_views.h"
#include "resources/s.h"
#include "sales_core/cart/controls/kitchen_table_navigation.h"

using namespace order_serving;

// ---- filter choices ----

QString OrderServingFilterChoices::label(int filterStatus) {
    const S s = S::current();
    switch (filterStatus) {
        case serving_filter::kWaiting: return s.waitingForService();
        case serving_filter::kServed: return s.served();
        case serving_filter::kAll: return s.all();
        default: return QString();
    }
}

QList<SelectModel> OrderServingFilterChoices::options(int filterStatus) {
    QList<SelectModel> out;
    for (int value : {serving_filter::kWaiting, serving_filter::kServed, serving_filter::kAll}) {
        SelectModel entry;
        entry.id = QString::number(value);
        entry.title = label(value);
        entry.isSelected = value == filterStatus;
        out.push_back(entry);
    }
    return out;
}

bool OrderServingFilterChoices::redDot(int filterStatus) {
    return filterStatus != serving_filter::kAll;
}

std::optional<int> OrderServingFilterChoices::chosen(const QList<SelectModel>& entries) {
    for (const SelectModel& entry : entries) {
        if (!entry.isSelected) continue;
        bool ok = false;
        const int value = entry.id.toInt(&ok);
        if (!ok) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// ---- undo dialog ----

namespace {

QCoro::Task<std::optional<UnifiedOrderStatus>> servingUndoDialog(
    OrderServingPage* page, Order order, OrderItem item, std::vector<UnifiedOrderStatus> choices) {
    Navigator* navigator = Navigator::maybeOf(page);
    if (!navigator) co_return std::nullopt;
    QPointer<Navigator> guard(navigator);
    std::vector<QWidget*> buttons;
    for (const UnifiedOrderStatus& status : choices) {
        const std::int64_t id = status.id;
        buttons.push_back(CButton::custom(
            [guard, id] {
                if (guard) guard->pop(QVariant::fromValue<qint64>(id));
            },
            {.backgroundColor = QColor::fromRgba(status.color.argb), .label = status.name}));
    }
    CDialog::Fields fields;
    fields.title = order.code.value_or(QString()) + QStringLiteral(" - ") + item.productName;
    fields.message = S::current().undoItemStatus();
    fields.centerMessage = true;
    fields.actions = std::move(buttons);
    const QVariant picked = co_await navigator->showDialog(new CDialog(std::move(fields)));
    if (!picked.isValid()) co_return std::nullopt;
    const qint64 id = picked.toLongLong();
    for (const UnifiedOrderStatus& status : choices) {
        if (status.id == id) co_return status;
    }
    co_return std::nullopt;
}

}  // namespace

// ---- page ----

OrderServingPage::OrderServingPage(OrderServingPageArgs args, std::function<void()> onOpenTableMap,
                                   QWidget* parent)
    : OrderServingPage(args, std::move(onOpenTableMap), OrderServingEnvironment::standard(), parent) {}

OrderServingPage::OrderServingPage(OrderServingPageArgs args, std::function<void()> onOpenTableMap,
                                   OrderServingEnvironment environment, QWidget* parent)
    : QWidget(parent),
      args_(args),
      onOpenTableMap_(std::move(onOpenTableMap)),
      bloc_(new OrderServingBloc(std::move(environment))),
      undoChooser_(&servingUndoDialog),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setStyleSheet(QStringLiteral("OrderServingPage{background:#F0F0F0;}"));
    bloc_->listen(this, [this](const OrderServingState& state) { onState(state); });
    bloc_->add(OnInitOrderServing{});
    tablet_ = AppDimen::current().isTablet();
    rebuild();
}

OrderServingPage::~OrderServingPage() {
    // Handlers waiting for the counter computer may outlive the page; the state machine goes
    // once they have returned, and its observer stops now.
    bloc_->closeAndDeleteLater();
}

std::vector<UnifiedOrderStatus> OrderServingPage::undoChoices(const OrderServingState& state) {
    std::vector<UnifiedOrderStatus> out;
    if (state.newStatus) out.push_back(*state.newStatus);
    if (state.processedStatus) out.push_back(*state.processedStatus);
    return out;
}

void OrderServingPage::onServeOrder(QWidget*, const Order& order) {
    if (order.status == OrderServingState::kServedId) return;
    bloc_->add(OnChangeOrderStatus{order});
}

void OrderServingPage::onServeItem(QWidget*, const Order& order, const OrderItem& item) {
    const OrderServingState& state = bloc_->state();
    if (state.canRestoreItem(item)) {
        runGuarded(selectUndoStatus(order, item), "OrderServingPage.undo");
    } else if (state.canServeItem(item)) {
        bloc_->add(OnChangeItemStatus{order, item, std::nullopt});
    }
}

QCoro::Task<void> OrderServingPage::selectUndoStatus(Order order, OrderItem item) {
    QPointer<OrderServingPage> self(this);
    QPointer<OrderServingBloc> bloc(bloc_);
    const auto choices = undoChoices(bloc_->state());
    const std::optional<UnifiedOrderStatus> picked =
        co_await undoChooser_(this, order, item, choices);
    if (!picked || !self || !bloc || bloc->isClosed()) co_return;
    bloc->add(OnChangeItemStatus{std::move(order), std::move(item), picked});
}

void OrderServingPage::onState(const OrderServingState& state) {
    if (state.tabIndex != shownTab_) {
        rebuild();
        return;
    }
    if (state.filterStatus != shownFilter_ && !tablet_) rebuild();
    shownFilter_ = state.filterStatus;
}

void OrderServingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool tablet = AppDimen::current().isTablet();
    if (tablet == tablet_) return;
    tablet_ = tablet;
    rebuild();
}

QWidget* OrderServingPage::buildPhoneAppBar() {
    const int filter = bloc_->state().filterStatus;
    CAppBarAction::FilterArgs filterArgs;
    filterArgs.redDot = OrderServingFilterChoices::redDot(filter);
    filterArgs.options = [filter] { return OrderServingFilterChoices::options(filter); };
    QPointer<OrderServingBloc> bloc(bloc_);
    filterArgs.onSelected = [bloc](const QList<SelectModel>& entries) {
        const auto value = OrderServingFilterChoices::chosen(entries);
        if (value && bloc) bloc->add(OnChangeStatusFilter{*value});
    };
    CAppBarFields fields;
    fields.title = S::current().itemStatus();
    fields.actions = {CAppBarAction::filter(std::move(filterArgs))};
    if (args_.navMode == AppBarNavMode::hideLeadingAndBack) fields.leading = new QWidget;
    return new CAppBar(std::move(fields));
}

QWidget* OrderServingPage::buildTabletAppBar() {
    CAppBarFields fields;
    if (args_.navMode == AppBarNavMode::hideLeadingAndBack) {
        fields.leading = new QWidget;
    } else if (HomeBloc::current()) {
        fields.leading = HomeBloc::getAppBarLeading(this, Component::atTable);
    }
    return new CAppBar(std::move(fields));
}

QWidget* OrderServingPage::buildTabView() {
    const int tab = bloc_->state().tabIndex;
    auto serveItem = [this](QWidget* context, const Order& order, const OrderItem& item) {
        onServeItem(context, order, item);
    };
    auto serveOrder = [this](QWidget* context, const Order& order) { onServeOrder(context, order); };
    if (tab == serving_tab::kByItem) {
        return tablet_ ? static_cast<QWidget*>(new OrderServingItemStatusTablet(bloc_, serveItem))
                       : new OrderServingItemStatusMobile(bloc_, serveItem);
    }
    if (tab == serving_tab::kByOrder) {
        return tablet_ ? static_cast<QWidget*>(new OrderServingOrderStatusTablet(bloc_, serveOrder, serveItem))
                       : new OrderServingOrderStatusMobile(bloc_, serveOrder, serveItem);
    }
    return new QWidget;
}

void OrderServingPage::rebuild() {
    const OrderServingState& state = bloc_->state();
    shownTab_ = state.tabIndex;
    shownFilter_ = state.filterStatus;
    if (content_) {
        layout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const bool knownTab = state.tabIndex == serving_tab::kByItem || state.tabIndex == serving_tab::kByOrder;
    switch_ = nullptr;
    if (tablet_) {
        column->addWidget(buildTabletAppBar());
        auto* row = new QHBoxLayout;
        row->setContentsMargins(10, 0, 10, 0);
        row->addWidget(new OrderServingTabBar(bloc_), 1);
        if (onOpenTableMap_) {
            auto open = onOpenTableMap_;
            switch_ = new KitchenTableNavigation(false, [open](bool isTable) {
                if (isTable) open();
            });
            row->addWidget(switch_);
        }
        column->addLayout(row);
        if (knownTab) {
            auto* legendRow = new QHBoxLayout;
            legendRow->setContentsMargins(10, 0, 10, 0);
            legendRow->addWidget(new OrderServingStatuses(bloc_), 1);
            legendRow->addWidget(new OrderServingFilter(bloc_));
            column->addLayout(legendRow);
        }
    } else {
        column->addWidget(buildPhoneAppBar());
        column->addWidget(new UniversalHorizontalScrollView({.children = {new OrderServingTabBar(bloc_)}}));
        if (knownTab) column->addWidget(new OrderServingStatuses(bloc_));
    }
    tabView_ = buildTabView();
    column->addWidget(tabView_, 1);
    layout_->addWidget(content_);
}
