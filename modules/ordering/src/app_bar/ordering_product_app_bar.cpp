#include "ordering/app_bar/ordering_product_app_bar.h"

#include <QCoro/QCoroTask>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_icon.h"
#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "data/entities/order/order_info_ext.h"
#include "domain/kitchen_print_error_use_case.h"
#include "domain/order_use_case.h"
#include "ordering/app_bar/ordering_app_bar_rules.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/widgets/ordering_tablet_app_bar.h"
#include "printing/widgets/print_fail_page.h"
#include "resources/s.h"
#include "smart_otp/smart_otp_guard.h"

namespace {

CAppBarAction* appBarIcon(char32_t glyph, const QString& name, std::function<void()> onTap,
                          const QString& badge = {}) {
    CAppBarActionIconArgs args;
    args.identifier = name;
    if (!badge.isEmpty()) args.badge = badge;
    return CAppBarAction::icon(CIconSpec::glyph(glyph), std::move(onTap), args);
}

}  // namespace

OrderingAppBarEnvironment OrderingAppBarEnvironment::standard() {
    OrderingAppBarEnvironment env;
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.checkAndNoti = [](Permission p) { return PermissionExt::checkAndNoti(p); };
    env.showError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.isCashier = [] { return CommonFunc::isCashier(); };
    env.businessAreas = []() -> std::optional<std::int64_t> {
        auto user = UserManager::instance().user();
        return user ? user->businessAreas() : std::nullopt;
    };
    env.watchUnsentOrders = [](std::function<void(std::int64_t)> listener)
        -> std::unique_ptr<QObject> {
        auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
        return orders ? orders->countNotSyncedOrdersOlderThan(std::move(listener)) : nullptr;
    };
    env.watchPrintFailures = [](std::function<void(std::int64_t)> listener)
        -> std::unique_ptr<QObject> {
        auto logs = ServiceLocator::instance().getOrNull<KitchenPrintErrorLogUseCase>();
        return logs ? logs->countUnreadErrorLogs(std::move(listener)) : nullptr;
    };
    env.openPrintFailures = [](QWidget* context) { PrintFailPage::show(context); };
    env.discountByOneTimeCode = [] {
        return SmartOtpGuard::isActionEnabled(SmartOtpAction::discountBill);
    };
    env.verifyDiscountCode = [](QWidget* context) {
        return SmartOtpGuard::verifyIfNeeded(context, SmartOtpAction::discountBill,
                                             {Permission::allowOrderDiscountSurcharge});
    };
    return env;
}

OrderingProductAppBar::OrderingProductAppBar(OrderingOrderBloc* orderBloc, Options options,
                                             OrderingAppBarEnvironment env, QWidget* parent)
    : QWidget(parent), order_(orderBloc), options_(options), env_(std::move(env)) {
    holder_ = new QVBoxLayout(this);
    holder_->setContentsMargins(0, 0, 0, 0);
    QPointer<OrderingProductAppBar> self(this);
    if (!options_.orderPage && env_.isCashier && env_.isCashier() && env_.watchUnsentOrders) {
        unsentWatch_ = env_.watchUnsentOrders([self](std::int64_t count) {
            if (!self || self->unsent_ == count) return;
            self->unsent_ = count;
            self->rebuild();
        });
    }
    if (options_.atCounter && !laundry() && env_.watchPrintFailures) {
        printWatch_ = env_.watchPrintFailures([self](std::int64_t count) {
            if (!self || self->printFailures_ == count) return;
            self->printFailures_ = count;
            self->rebuild();
        });
    }
    order_->listen(this, [this](const OrderingOrderState&) { rebuild(); });
    rebuild();
}

// The watches go with the bar: only this bar's counting stops.
OrderingProductAppBar::~OrderingProductAppBar() = default;

bool OrderingProductAppBar::laundry() const {
    return OrderingAppBarRules::isLaundry(env_.businessAreas ? env_.businessAreas()
                                                             : std::nullopt);
}

bool OrderingProductAppBar::mayEditOrder() const {
    const Permission needed = OrderingAppBarRules::editPermission(order_->state().order());
    return !env_.checkAndNoti || env_.checkAndNoti(needed);
}

QStringList OrderingProductAppBar::moreEntries() const {
    const OrderingOrderState& state = order_->state();
    OrderingAppBarRules::MoreMenuInputs in;
    in.atCounter = options_.atCounter;
    in.laundry = laundry();
    in.cashierDevice = env_.isCashier && env_.isCashier();
    in.mayDiscountSurcharge =
        !env_.isGranted || env_.isGranted(Permission::allowOrderDiscountSurcharge);
    in.discountByOneTimeCode = env_.discountByOneTimeCode && env_.discountByOneTimeCode();
    if (state.shopOptions) {
        in.typeTaxCalculation = state.shopOptions->typeTaxCalculation;
        in.houseHoldTax = state.shopOptions->houseHoldTax;
    }
    const OrderingAppBarRules::MoreMenuEntries e = OrderingAppBarRules::moreMenu(in);
    QStringList out;
    if (e.discount) out << QStringLiteral("discount");
    if (e.surcharge) out << QStringLiteral("surcharge");
    if (e.tax) out << QStringLiteral("tax");
    if (options_.orderPage) return out;  // the order page saves and prints from its action bar
    if (e.saveOnly) out << QStringLiteral("saveOnly");
    if (e.orderHistory) out << QStringLiteral("orderHistory");
    if (e.shift) out << QStringLiteral("shift");
    if (e.provisionalBill) out << QStringLiteral("provisionalBill");
    return out;
}

QStringList OrderingProductAppBar::actionNames() const { return actions_; }

QString OrderingProductAppBar::badgeOf(const QString& action) const {
    const qsizetype at = actions_.indexOf(action);
    return at < 0 ? QString() : badges_[at];
}

void OrderingProductAppBar::rebuild() {
    const OrderingOrderState& state = order_->state();
    const Order& order = state.order();
    const bool isLaundry = laundry();
    QStringList names;
    QStringList badges;
    const auto add = [&](const char* name, const QString& badge = {}) {
        names << QString::fromLatin1(name);
        badges << badge;
    };
    if (options_.orderPage) {
        if (!options_.isCounterOrder || isLaundry) {
            add("lock");
            if (!OrderInfoExt::isExternalOrder(order)) add("customer");
            add("note");
            add("more");
        }
    } else {
        add("lock");
        if (unsent_ > 0 && env_.isCashier && env_.isCashier())
            add("unsent", OrderingAppBarRules::badgeText(unsent_));
        if (!OrderInfoExt::isExternalOrder(order)) add("customer");
        add("note");
        if (!isLaundry) add("split");
        if (options_.showOmniChannelButton && !isLaundry) add("online");
        if (options_.atCounter && !isLaundry)
            add("printFailures", OrderingAppBarRules::badgeText(printFailures_));
        add("more");
    }

    // Redraw only when what is shown changed (a state per tap must not rebuild the bar).
    const QString key = names.join(QLatin1Char(',')) + QLatin1Char('|') +
                        badges.join(QLatin1Char(',')) + QLatin1Char('|') +
                        order.note.value_or(QString()) + QLatin1Char('|') +
                        QString::number(state.customer ? state.customer->id : -1) +
                        QLatin1Char('|') + QString::number(state.isSplitItem) +
                        QLatin1Char('|') + titleText();
    if (key == shownKey_ && bar_) return;
    shownKey_ = key;
    actions_ = names;
    badges_ = badges;

    QPointer<OrderingProductAppBar> self(this);
    std::vector<CAppBarElement*> elements;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (name == QLatin1String("lock")) {
            elements.push_back(appBarIcon(0xe897, name, [self] {
                if (self && self->env_.lockScreen) self->env_.lockScreen(self);
            }));
        } else if (name == QLatin1String("unsent")) {
            elements.push_back(appBarIcon(0xe627, name, [self] {
                if (self && self->env_.openUnsentOrders) self->env_.openUnsentOrders(self);
            }, badges[i]));
        } else if (name == QLatin1String("customer")) {
            elements.push_back(appBarIcon(0xe7fd, name, [self] {
                if (self) self->tapCustomer();
            }));
        } else if (name == QLatin1String("note")) {
            elements.push_back(appBarIcon(0xe3c9, name, [self] {
                if (self) self->tapNote();
            }, order.note.value_or(QString()).isEmpty() ? QString() : QStringLiteral("•")));
        } else if (name == QLatin1String("split")) {
            elements.push_back(appBarIcon(0xe0b6, name, [self] {
                if (!self || !self->mayEditOrder()) return;
                self->order_->add(OnToggleSplitItem{!self->order_->state().isSplitItem});
            }));
        } else if (name == QLatin1String("online")) {
            elements.push_back(appBarIcon(0xe80b, name, [self] {
                if (self && self->env_.openOnlineOrders) self->env_.openOnlineOrders(self);
            }));
        } else if (name == QLatin1String("printFailures")) {
            elements.push_back(appBarIcon(0xe8ad, name, [self] {
                if (self && self->env_.openPrintFailures) self->env_.openPrintFailures(self);
            }, badges[i]));
        } else if (name == QLatin1String("more")) {
            elements.push_back(appBarIcon(0xe5d4, name, [self] {
                if (!self) return;
                auto* menu = new QMenu(self);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                const S& s = S::current();
                for (const QString& entry : self->moreEntries()) {
                    const QString label =
                        entry == QLatin1String("discount")       ? s.discount()
                        : entry == QLatin1String("surcharge")    ? s.surcharge()
                        : entry == QLatin1String("tax")          ? s.tax()
                        : entry == QLatin1String("saveOnly")     ? s.saveOnly()
                        : entry == QLatin1String("orderHistory") ? s.orderHistory()
                        : entry == QLatin1String("shift")        ? s.shift()
                                                                 : s.printProvisional();
                    QAction* action = menu->addAction(label);
                    QObject::connect(action, &QAction::triggered, self, [self, entry] {
                        if (!self) return;
                        if (entry == QLatin1String("discount")) self->tapDiscount();
                        if (entry == QLatin1String("surcharge")) self->tapSurcharge();
                        if (entry == QLatin1String("tax")) self->tapTax();
                        if (entry == QLatin1String("saveOnly")) self->tapSaveOnly();
                        if (entry == QLatin1String("provisionalBill")) self->tapProvisionalBill();
                        if (entry == QLatin1String("orderHistory") && self->env_.openOrderHistory)
                            self->env_.openOrderHistory(self);
                        if (entry == QLatin1String("shift") && self->env_.openShift) {
                            QPointer<OrderingOrderBloc> order(self->order_);
                            self->env_.openShift(self, [order] {
                                if (order) order->add(OnChangeShiftInfo{});
                            });
                        }
                    });
                }
                menu->popup(QCursor::pos());
            }));
        }
    }
    if (bar_) bar_->deleteLater();
    CAppBarFields fields;
    fields.actions = std::move(elements);
    if (options_.orderPage) fields.title = titleText();
    fields.onBack = options_.onBack;
    if (options_.appBarNavMode == AppBarNavMode::hideLeadingAndBack) {
        fields.leading = new QWidget;
        fields.leadingWidth = 0;
    }
    bar_ = new CAppBar(std::move(fields));
    holder_->addWidget(bar_);
}

QString OrderingProductAppBar::titleText() const {
    return options_.orderPage ? OrderingTabletAppBar::titleOf(order_->state().order()) : QString();
}

OrderingOrderAppBar::OrderingOrderAppBar(OrderingOrderBloc* orderBloc, bool isCounterOrder,
                                         OrderingAppBarEnvironment env,
                                         std::function<QCoro::Task<bool>()> onBack,
                                         QWidget* parent)
    : OrderingProductAppBar(orderBloc,
                            Options{.orderPage = true,
                                    .isCounterOrder = isCounterOrder,
                                    .onBack = std::move(onBack)},
                            std::move(env), parent) {}

QCoro::Task<void> OrderingProductAppBar::tapDiscount() {
    QPointer<OrderingProductAppBar> self(this);
    const bool mayDiscount =
        !env_.isGranted || env_.isGranted(Permission::allowOrderDiscountSurcharge);
    if (!mayDiscount) {
        const bool verified = env_.verifyDiscountCode ? co_await env_.verifyDiscountCode(this)
                                                      : false;
        if (!self) co_return;
        if (!verified) {
            if (env_.showError) env_.showError(S::current().doNotHavePermission());
            co_return;
        }
    }
    if (!env_.editDiscount) co_return;
    QPointer<OrderingOrderBloc> order(order_);
    env_.editDiscount(this, OrderingAppBarRules::discountBase(order_->state().order()),
                      [self, order](double value, bool percent) {
                          if (!self || !order || !self->mayEditOrder()) return;
                          order->add(OnChangeOrderDiscount{
                              OrderAdjustmentValue{.value = value, .isPercent = percent},
                              std::nullopt});
                      });
}

void OrderingProductAppBar::tapSurcharge() {
    if (!env_.editSurcharge) return;
    QPointer<OrderingProductAppBar> self(this);
    QPointer<OrderingOrderBloc> order(order_);
    env_.editSurcharge(this, [self, order](double value, bool percent) {
        if (!self || !order || !self->mayEditOrder()) return;
        order->add(OnChangeOrderSurcharge{
            OrderAdjustmentValue{.value = value, .isPercent = percent}, std::nullopt});
    });
}

void OrderingProductAppBar::tapTax() {
    if (!env_.editTax) return;
    QPointer<OrderingProductAppBar> self(this);
    QPointer<OrderingOrderBloc> order(order_);
    env_.editTax(this, [self, order](double percent) {
        if (!self || !order || !self->mayEditOrder()) return;
        order->add(OnChangeOrderTax{percent});
    });
}

void OrderingProductAppBar::tapSaveOnly() {
    order_->add(OnSaveOrder{.typePrint = std::nullopt,
                            .isLeave = true,
                            .refreshAfterSave = false,
                            .isApprove = false});
}

void OrderingProductAppBar::tapProvisionalBill() {
    order_->add(OnPrintProvisional{.leaveAfterPrint = true, .showLoading = true});
}

QCoro::Task<void> OrderingProductAppBar::tapCustomer() {
    if (!env_.pickCustomer) co_return;
    QPointer<OrderingProductAppBar> self(this);
    const auto chosen = co_await env_.pickCustomer(this);
    if (!self || !chosen || !mayEditOrder()) co_return;
    order_->add(OnChangeCustomer{*chosen});
}

QCoro::Task<void> OrderingProductAppBar::tapNote() {
    if (!env_.editNote) co_return;
    QPointer<OrderingProductAppBar> self(this);
    const QString current = order_->state().order().note.value_or(QString());
    const auto note = co_await env_.editNote(this, current);
    if (!self || !note || !mayEditOrder()) co_return;
    order_->add(OnChangeOrderNote{*note});
}
