#include "ordering/widgets/ordering_more_menu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/widgets/table_actions.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "smart_otp/smart_otp_guard.h"

namespace {
constexpr std::int64_t kMoreMenuWaitingPaymentStatus = 9;

bool moreMenuNeedsEditCheck(MoreMenuAction action) {
    switch (action) {
    case MoreMenuAction::moveTable:
    case MoreMenuAction::mergeTable:
    case MoreMenuAction::splitOrder:
    case MoreMenuAction::returnItem:
    case MoreMenuAction::saveOnly: return true;
    default: return false;
    }
}

bool moreMenuNeedsSavedOrder(MoreMenuAction action) {
    switch (action) {
    case MoreMenuAction::moveTable:
    case MoreMenuAction::mergeTable:
    case MoreMenuAction::splitOrder:
    case MoreMenuAction::printCheckingBill:
    case MoreMenuAction::returnItem:
    case MoreMenuAction::printKitchen: return true;
    default: return false;
    }
}

// Built outside the coroutine: a braced list held across a suspension trips the compiler.
QList<Permission> moreMenuKitchenRights() { return {Permission::reprintKitchenOrder}; }

std::optional<Permission> moreMenuOwnRight(MoreMenuAction action) {
    switch (action) {
    case MoreMenuAction::moveTable:
    case MoreMenuAction::mergeTable:
    case MoreMenuAction::splitOrder: return Permission::splitMergeMoveTable;
    case MoreMenuAction::printProvisional: return Permission::printTemporaryBill;
    case MoreMenuAction::returnItem: return Permission::allowCancelAddedItems;
    default: return std::nullopt;
    }
}
}  // namespace

namespace OrderingMoreMenuRules {

std::vector<MoreMenuAction> all() {
    return {MoreMenuAction::cancelOrder,      MoreMenuAction::moveTable,
            MoreMenuAction::mergeTable,       MoreMenuAction::splitOrder,
            MoreMenuAction::printProvisional, MoreMenuAction::printCheckingBill,
            MoreMenuAction::returnItem,       MoreMenuAction::printKitchen,
            MoreMenuAction::saveOnly,         MoreMenuAction::printTicket};
}

std::vector<MoreMenuAction> shown(const std::vector<MoreMenuAction>& actions, bool isCounterOrder) {
    std::vector<MoreMenuAction> out;
    for (MoreMenuAction action : actions) {
        const bool tableOnly =
            action == MoreMenuAction::moveTable || action == MoreMenuAction::mergeTable;
        if (tableOnly && isCounterOrder) continue;
        out.push_back(action);
    }
    return out;
}

MoreMenuGate gate(MoreMenuAction action, const MoreMenuFacts& facts) {
    MoreMenuGate out;
    const auto granted = [&](Permission permission) {
        return facts.granted && facts.granted(permission);
    };
    const auto refuse = [&](Permission permission) {
        out.block = MoreMenuGate::Block::permission;
        out.permission = permission;
        return out;
    };
    if (moreMenuNeedsEditCheck(action)) {
        // Once the order waits for its payment or is paid, changing it is a stronger right.
        const bool open = facts.status.value_or(-1) != kMoreMenuWaitingPaymentStatus && !facts.isPaid;
        const Permission edit =
            open ? Permission::addEditOrder : Permission::editCancelOrderAfterPrintPayment;
        if (!granted(edit)) return refuse(edit);
    }
    if (moreMenuNeedsSavedOrder(action) && facts.hasChanges) {
        out.block = MoreMenuGate::Block::unsavedChanges;
        return out;
    }
    if (const auto own = moreMenuOwnRight(action); own && !granted(*own)) return refuse(*own);
    if (action == MoreMenuAction::printKitchen && !granted(Permission::reprintKitchenOrder)) {
        if (!facts.kitchenCodeEnabled) {
            out.block = MoreMenuGate::Block::notAuthorised;
            return out;
        }
        out.needsCode = true;
    }
    return out;
}

QString text(MoreMenuAction action) {
    const S s = S::current();
    switch (action) {
    case MoreMenuAction::cancelOrder: return s.cancelOrder();
    case MoreMenuAction::moveTable: return s.moveTable();
    case MoreMenuAction::mergeTable: return s.mergeTable();
    case MoreMenuAction::splitOrder: return s.splitOrder();
    case MoreMenuAction::printProvisional: return s.printProvisional();
    case MoreMenuAction::printCheckingBill: return s.printCheckingBill();
    case MoreMenuAction::returnItem: return s.returnItem();
    case MoreMenuAction::printKitchen: return s.printKitchen();
    case MoreMenuAction::saveOnly: return s.saveOnly();
    case MoreMenuAction::printTicket: return s.printTicket();
    }
    return {};
}

}  // namespace OrderingMoreMenuRules

OrderingMoreMenu::OrderingMoreMenu(QWidget* screen, OrderingOrderBloc* order, Settings settings,
                                   QWidget* parent)
    : QWidget(parent), screen_(screen), order_(order), settings_(std::move(settings)) {
    if (!settings_.granted) settings_.granted = [](Permission p) { return PermissionExt::isGranted(p); };
    if (!settings_.showToastError) {
        settings_.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    }
    if (!settings_.printTicket) {
        settings_.printTicket = [](Order order) {
            PrintOrderOptions options;
            options.typePrint = TypePrint::serviceTicket;
            runGuarded(
                [](Order ticket, PrintOrderOptions how) -> QCoro::Task<void> {
                    co_await Printing::i().print(std::move(ticket), how);
                }(std::move(order), options),
                "OrderingMoreMenu ticket");
        };
    }
    setObjectName(QStringLiteral("orderingMoreMenu"));
    setStyleSheet(QStringLiteral(
        "#orderingMoreMenu{background:white;border-top-left-radius:12px;"
        "border-top-right-radius:12px;}"
        "QPushButton{border:none;border-bottom:1px solid #EEEEEE;min-height:48px;font-size:16px;}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    for (MoreMenuAction action :
         OrderingMoreMenuRules::shown(settings_.actions, settings_.isCounterOrder)) {
        auto* button = new QPushButton(this);
        // At most two centred lines: a label inside the button wraps where a button's text cannot.
        auto* label = new QLabel(OrderingMoreMenuRules::text(action), button);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (action == MoreMenuAction::cancelOrder) label->setStyleSheet(QStringLiteral("color:#E53935;"));
        auto* inner = new QVBoxLayout(button);
        inner->setContentsMargins(12, 4, 12, 4);
        inner->addWidget(label);
        button->setAccessibleName(label->text());
        column->addWidget(button);
        entries_.emplace_back(action, button);
        connect(button, &QPushButton::clicked, this, [this, action] { tap(action); });
    }
    auto* close = new QPushButton(S::current().close(), this);
    close->setStyleSheet(QStringLiteral("QPushButton{color:#E53935;border:none;font-weight:bold;}"));
    column->addWidget(close);
    connect(close, &QPushButton::clicked, this, &OrderingMoreMenu::closeRequested);
}

void OrderingMoreMenu::open(QWidget* screen, OrderingOrderBloc* order, Settings settings) {
    Navigator* navigator = Navigator::maybeOf(screen);
    if (!navigator) return;
    const int width = settings.width;
    auto* sheet = new OrderingMoreMenu(screen, order, std::move(settings));
    // Tablet-wide windows get a sheet of the given width at the bottom right; narrower ones one
    // as wide as the window.
    BottomSheetRouteOptions options;
    if (screen->window()->width() >= 900) options.maxWidth = width;
    QPointer<Navigator> nav(navigator);
    // The sheet closes its own route: a toast or dialog opened over it stays where it is.
    connect(sheet, &OrderingMoreMenu::closeRequested, sheet, [nav, sheet] {
        if (!nav) return;
        if (Route* route = Route::of(sheet)) nav->removeRoute(route);
    });
    runGuarded(
        [](QPointer<Navigator> on, QWidget* content, BottomSheetRouteOptions how) -> QCoro::Task<void> {
            if (on) co_await on->showBottomSheet(content, how);
        }(nav, sheet, options),
        "OrderingMoreMenu open");
}

QWidget* OrderingMoreMenu::entry(MoreMenuAction action) const {
    for (const auto& [kind, widget] : entries_) {
        if (kind == action) return widget;
    }
    return nullptr;
}

MoreMenuFacts OrderingMoreMenu::facts() const {
    MoreMenuFacts out;
    out.granted = settings_.granted;
    if (order_) {
        const Order& order = order_->state().order();
        out.status = order.status;
        out.isPaid = order.isPaid();
        out.hasChanges = order_->checkOrderHasChanges();
    }
    return out;
}

void OrderingMoreMenu::tap(MoreMenuAction action) {
    if (!order_) return;
    MoreMenuFacts known = facts();
    // The shop's code settings are read only for the entry they concern.
    if (action == MoreMenuAction::printKitchen)
        known.kitchenCodeEnabled = SmartOtpGuard::isActionEnabled(SmartOtpAction::reprintKitchen);
    const MoreMenuGate verdict = OrderingMoreMenuRules::gate(action, known);
    switch (verdict.block) {
    case MoreMenuGate::Block::permission:
    case MoreMenuGate::Block::notAuthorised:
        settings_.showToastError(S::current().doNotHavePermission());
        return;
    case MoreMenuGate::Block::unsavedChanges:
        settings_.showToastError(S::current().pleaseSaveOrderBeforeAction());
        return;
    case MoreMenuGate::Block::none: break;
    }
    // The sheet may be deleted as it closes; the action runs on copies.
    Settings settings = settings_;
    QPointer<QWidget> screen = screen_;
    QPointer<OrderingOrderBloc> order = order_;
    emit closeRequested();
    runGuarded(perform(screen, order, std::move(settings), action, verdict.needsCode),
               "OrderingMoreMenu action");
}

QCoro::Task<void> OrderingMoreMenu::perform(QPointer<QWidget> screen,
                                            QPointer<OrderingOrderBloc> order, Settings settings,
                                            MoreMenuAction action, bool needsCode) {
    if (!order) co_return;
    const auto push = [&](const char* route, const QVariant& arguments = {}) {
        if (screen) settings.pages.push(Navigator::maybeOf(screen), QString::fromLatin1(route), arguments);
    };
    switch (action) {
    case MoreMenuAction::cancelOrder: {
        ViewUtils::InputDialogArgs args;
        const std::optional<QString> reason =
            co_await ViewUtils::showInputDialog(screen, S::current().cancelOrder(), args);
        if (!reason || !screen || !order) co_return;
        OnCancelOrder cancel;
        cancel.reason = *reason;
        cancel.preApproved = true;
        order->add(std::move(cancel));
        co_return;
    }
    case MoreMenuAction::moveTable: {
        QPointer<Navigator> picker = screen ? Navigator::maybeOf(screen) : nullptr;
        TableActions::performMoveAction(
            screen, settings.pages,
            [order, picker](const Table& table, bool print) {
                if (picker) picker->pop();
                if (order) order->add(OnMoveToTable{table, print});
            },
            order->state().order());
        co_return;
    }
    case MoreMenuAction::mergeTable: {
        QPointer<Navigator> picker = screen ? Navigator::maybeOf(screen) : nullptr;
        TableActions::performMergeAction(
            screen, settings.pages,
            [order, picker](const Order& target, bool print) {
                if (picker) picker->pop();
                if (!order) return;
                // The merged order lives on in the target: its screen has nothing left to show.
                order->add(OnMergeToOrder{target, print, [picker] {
                                              if (picker) picker->pop();
                                          }});
            },
            order->state().order());
        co_return;
    }
    case MoreMenuAction::splitOrder:
        TableActions::performSplitAction(screen, settings.pages, order->state().order());
        co_return;
    case MoreMenuAction::printProvisional: order->add(OnPrintProvisional{true, true}); co_return;
    case MoreMenuAction::printCheckingBill:
        push(OrderingMoreMenu::kCheckingBillRoute,
             QVariant::fromValue(PrintCheckingBillPageArgs{order->state().order(), settings.onCompleted}));
        co_return;
    case MoreMenuAction::returnItem:
        push(OrderingMoreMenu::kReturnItemsRoute,
             QVariant::fromValue(ReturnOrderItemsPageArgs{order->state().order(), settings.onCompleted}));
        co_return;
    case MoreMenuAction::printKitchen: {
        if (needsCode) {
            const bool passed = co_await SmartOtpGuard::verifyIfNeeded(
                screen, SmartOtpAction::reprintKitchen, moreMenuKitchenRights());
            if (!passed || !screen) co_return;
        }
        push(OrderingMoreMenu::kPrintKitchenRoute,
             QVariant::fromValue(PrintKitchenItemsRouteArgs{order->state().order(), needsCode,
                                                            settings.onCompleted}));
        co_return;
    }
    case MoreMenuAction::saveOnly:
        if (settings.onSaveOnly) settings.onSaveOnly();
        co_return;
    case MoreMenuAction::printTicket:
        if (order && settings.printTicket) settings.printTicket(order->state().order());
        co_return;
    }
}
