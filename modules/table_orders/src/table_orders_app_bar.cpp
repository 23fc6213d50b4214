#include "table_orders/table_orders_app_bar.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "home/home_bloc.h"
#include "ordering/app_bar/ordering_product_app_bar.h"
#include "printing/widgets/print_fail_page.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_routes.h"
#include "sales_core/cart/menu/sc_more_action.h"
#include "table_orders/table_map_content.h"
#include "table_orders/table_orders_bloc.h"

namespace {

CAppBarAction* tableOrdersBarIcon(char32_t glyph, const QString& name, std::function<void()> onTap,
                                  const QString& badge = {}) {
    CAppBarActionIconArgs args;
    args.identifier = name;
    args.tooltip = name;
    if (!badge.isEmpty()) args.badge = badge;
    return CAppBarAction::icon({.iconData = glyph}, std::move(onTap), args);
}

}  // namespace

TableOrdersAppBarEnvironment TableOrdersAppBarEnvironment::standard() {
    TableOrdersAppBarEnvironment env;
    // The live counts are the order screens' own.
    const OrderingAppBarEnvironment ordering = OrderingAppBarEnvironment::standard();
    env.isCashier = ordering.isCashier;
    env.watchUnsentOrders = ordering.watchUnsentOrders;
    env.watchPrintFailures = ordering.watchPrintFailures;
    env.openPrintFailures = [](QWidget* context) { PrintFailPage::show(context); };
    env.leading = [](QWidget* context) {
        return HomeBloc::getAppBarLeading(context, Component::atTable);
    };
    env.pushNamed = [](QWidget* context, const QString& route, const QVariant& arguments) {
        if (Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr) {
            navigator->openNamed(route, arguments);
        }
    };
    return env;
}

TableOrdersAppBar::TableOrdersAppBar(TableOrdersViewContextPtr context, Options options,
                                     TableOrdersAppBarEnvironment env, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), options_(options), env_(std::move(env)) {
    holder_ = new QVBoxLayout(this);
    holder_->setContentsMargins(0, 0, 0, 0);
    QPointer<TableOrdersAppBar> self(this);
    if (env_.isCashier && env_.isCashier() && env_.watchUnsentOrders) {
        unsentWatch_ = env_.watchUnsentOrders([self](std::int64_t count) {
            if (!self || self->unsent_ == count) return;
            self->unsent_ = count;
            self->rebuild();
        });
    }
    if (env_.watchPrintFailures) {
        printWatch_ = env_.watchPrintFailures([self](std::int64_t count) {
            if (!self || self->printFailures_ == count) return;
            self->printFailures_ = count;
            self->rebuild();
        });
    }
    if (context_ && context_->bloc) {
        // The bar follows one field of the map's state.
        context_->bloc->listen(this, [self](const TableOrdersState& state) {
            if (self && self->shownQuick_ != state.showOrderQuick) self->rebuild();
        });
    }
    rebuild();
}

TableOrdersAppBar::~TableOrdersAppBar() = default;

bool TableOrdersAppBar::offersQuickEntry() const {
    return context_ && context_->bloc && context_->bloc->state().showOrderQuick;
}

void TableOrdersAppBar::createOrderQuick(const QString& name) {
    OrderingPageTabletArgs args;
    args.tableId = 0;
    args.tableName = name;
    args.isTakeAway = false;
    args.guardLeave = true;
    args.showOmniButton = true;
    if (!env_.pushNamed) return;
    const bool tablet = AppDimen::current().isTablet();
    env_.pushNamed(this,
                   QString::fromLatin1(tablet ? OrderingRoutes::kTablet : TableOrdersUtils::kSelectProduct),
                   QVariant::fromValue(args));
}

void TableOrdersAppBar::rebuild() {
    QPointer<TableOrdersAppBar> self(this);
    const bool cashier = env_.isCashier && env_.isCashier();
    shownQuick_ = offersQuickEntry();
    actions_.clear();
    badges_.clear();
    std::vector<CAppBarElement*> elements;
    auto add = [&](const QString& name, const QString& badge, CAppBarElement* element) {
        actions_ << name;
        badges_ << badge;
        elements.push_back(element);
    };
    if (env_.showLockScreen && env_.showLockScreen() && env_.lockScreen) {
        add(QStringLiteral("lock"), {}, tableOrdersBarIcon(0xe8ac, QStringLiteral("lock"), [self] {
                if (self) self->env_.lockScreen(self);
            }));
    }
    if (cashier && unsent_ > 0) {
        const QString badge = TableMapTabs::badgeText(unsent_);
        add(QStringLiteral("unsent"), badge, tableOrdersBarIcon(0xe627, QStringLiteral("unsent"), [self] {
                if (self && self->env_.pushNamed) {
                    self->env_.pushNamed(self, QStringLiteral("/order_history"), QVariant(1));
                }
            }, badge));
    }
    if (options_.showOrderServingButton) {
        add(QStringLiteral("serving"), {}, tableOrdersBarIcon(0xe56c, QStringLiteral("serving"), [self] {
                if (self && self->env_.pushNamed) {
                    self->env_.pushNamed(self, QStringLiteral("/sales/order_serving"), {});
                }
            }));
    }
    const QString printBadge = printFailures_ > 0 ? TableMapTabs::badgeText(printFailures_) : QString();
    add(QStringLiteral("printFailures"), printBadge,
        tableOrdersBarIcon(0xe8ad, QStringLiteral("printFailures"), [self] {
            if (self && self->env_.openPrintFailures) self->env_.openPrintFailures(self);
        }, printBadge));
    if (options_.showOnlineOrders) {
        add(QStringLiteral("online"), {}, tableOrdersBarIcon(0xe80b, QStringLiteral("online"), [self] {
                if (self && self->env_.pushNamed) {
                    self->env_.pushNamed(self, QStringLiteral("/omni_channel_sales"), {});
                }
            }));
    }
    SCMoreAction::Options more;
    if (shownQuick_.value_or(false)) {
        more.createOrderQuick = SCCreateOrderQuick{[self](const QString& name) {
            if (self) self->createOrderQuick(name);
        }};
    }
    more.orderHistoryOption = SCMoreOrderHistoryOption{};
    if (cashier) more.shiftOptions = SCMoreShiftOptions{};
    auto* moreAction = new SCMoreAction(more);
    actions_ << QStringLiteral("more");
    badges_ << QString();
    elements.push_back(moreAction->menuButton());

    CAppBarFields fields;
    fields.actions = std::move(elements);
    if (options_.navMode != AppBarNavMode::hideLeadingAndBack && env_.leading) {
        fields.leading = env_.leading(this);
    }
    auto* bar = new CAppBar(std::move(fields));
    moreAction->setParent(bar);
    moreAction->hide();
    if (bar_) bar_->deleteLater();
    bar_ = bar;
    holder_->addWidget(bar_);
}
