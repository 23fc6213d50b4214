#include "table_orders/table_orders_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/bloc/stream_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "sales_core/cart/controls/kitchen_table_navigation.h"
#include "table_orders/table_orders_categories.h"
#include "table_orders/table_orders_item.h"

// Holds the map's order updates while another page covers it.
class TableOrdersPage::CoverWatch : public RouteAware {
public:
    explicit CoverWatch(TableOrdersBloc* bloc) : bloc_(bloc) {}
    void didPushNext() override {
        if (bloc_) bloc_->pauseUpdateOrders();
    }
    void didPopNext() override {
        if (bloc_) bloc_->resumeUpdateOrders();
    }
    bool subscribed = false;

private:
    QPointer<TableOrdersBloc> bloc_;
};

TableOrdersPage::Environment TableOrdersPage::Environment::standard() {
    Environment env;
    env.bloc = TableOrdersEnvironment::standard();
    env.tap = [](QWidget* context) { return TableOrdersTapEnvironment::standard(context); };
    env.appBar = TableOrdersAppBarEnvironment::standard();
    return env;
}

TableOrdersPage::TableOrdersPage(Fields fields, Environment environment, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    bloc_ = new TableOrdersBloc(std::move(environment.bloc));
    auto context = std::make_shared<TableOrdersViewContext>();
    context->bloc = bloc_;
    QPointer<TableOrdersPage> self(this);
    auto tap = std::move(environment.tap);
    context->tapEnvironment = [self, tap]() {
        return tap ? tap(self.data()) : TableOrdersTapEnvironment{};
    };
    context_ = context;
    coverWatch_ = std::make_unique<CoverWatch>(bloc_);

    bloc_->add(OnInitTableOrders{});
    bloc_->add(OnLoadOrders{});
    StreamUtils::listen<bool>(StreamType::syncDataSuccess, this, [self](const bool&) {
        if (self && !self->bloc_->isClosed()) self->bloc_->add(OnReloadLocalData{});
    });

    const bool tablet = AppDimen::current().isTablet();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = new TableOrdersAppBar(
        context_,
        {.showOrderServingButton = !tablet,
         .navMode = fields_.navMode,
         .showOnlineOrders = fields_.showOnlineOrders},
        std::move(environment.appBar));
    column->addWidget(appBar_);
    categories_ = new TableOrdersCategories(context_);
    if (tablet) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(categories_, 1);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::VLine);
        row->addWidget(divider);
        if (fields_.onSwitchToServing) {
            switcher_ = new KitchenTableNavigation(true, [self](bool isTable) {
                if (self && !isTable && self->fields_.onSwitchToServing) self->fields_.onSwitchToServing();
            });
            row->addWidget(switcher_);
        }
        column->addLayout(row);
    } else {
        column->addWidget(categories_);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
    }
    body_ = new TableOrdersItem(context_);
    column->addWidget(body_, 1);
}

TableOrdersPage::~TableOrdersPage() {
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->unsubscribe(coverWatch_.get());
    coverWatch_.reset();
    bloc_->closeTableOrders();
    bloc_->closeAndDeleteLater();
}

void TableOrdersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (coverWatch_->subscribed) return;
    Route* route = Route::of(this);
    Navigator* navigator = Navigator::maybeOf(this);
    if (!route || !navigator) return;
    navigator->subscribe(coverWatch_.get(), route);
    coverWatch_->subscribed = true;
}
