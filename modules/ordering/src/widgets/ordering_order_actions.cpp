#include "ordering/widgets/ordering_order_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/services/log_utils.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_fonts.h"
#include "common/enums/permission.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/widgets/ordering_more_menu.h"
#include "resources/s.h"

namespace {
constexpr std::int64_t kActionsLaundryArea = 8;
constexpr std::int64_t kActionsTakeAwayChannel = 24;

// A Material glyph (by its ligature) over the caption; the caption alone without the icon font.
QToolButton* actionsIcon(const QString& ligature, const QString& caption, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setProperty("glyph", ligature);
    return button;
}

QIcon actionsGlyph(const QString& ligature, const QColor& colour) {
    KitFonts::ensureLoaded();
    if (!KitFonts::hasIconFont()) return {};
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font(KitFonts::iconFamily());
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, ligature);
    return QIcon(pixmap);
}

void actionsMarkActive(QToolButton* button, bool active) {
    const QColor colour = active ? QColor(0xFF, 0x8A, 0x00) : AppColors::current().grey;
    button->setStyleSheet(QStringLiteral("QToolButton{color:%1;}").arg(colour.name()));
    button->setIcon(actionsGlyph(button->property("glyph").toString(), colour));
}
}  // namespace

OrderingActionsLook OrderingActionsLook::of(const OrderingOrderState& state, bool editAllowed,
                                            bool busy, bool laundry) {
    OrderingActionsLook look;
    const Order& order = state.order();
    look.hasLines = !order.orderItems.empty();
    look.editAllowed = editAllowed;
    look.busy = busy;
    look.laundry = laundry;
    look.pending = OrderInfoExt::isPending(order);
    look.takeAwayActive = order.type.value_or(0) == 1 &&
                          order.channelId.value_or(0) == kActionsTakeAwayChannel;
    const bool kitchen = state.enablePrintKitchen();
    if (laundry) {
        look.printKind = TypePrint::laundryTicket;
    } else if (kitchen) {
        look.printKind = TypePrint::kitchen;
    }
    look.saveLabel = !laundry && kitchen ? S::current().sendToKitchen() : S::current().save();
    look.quantity = state.getTotalQuantity();
    look.amount = state.getTotalAmount();
    return look;
}

OrderingOrderActions::OrderingOrderActions(OrderingOrderBloc* order, Settings settings,
                                           QWidget* parent)
    : QWidget(parent), order_(order), settings_(std::move(settings)) {
    if (!settings_.editAllowed) {
        settings_.editAllowed = [](bool pendingPayment) {
            return PermissionExt::isGranted(pendingPayment ? Permission::editCancelOrderAfterPrintPayment
                                                           : Permission::addEditOrder);
        };
    }
    if (!settings_.isLaundry) {
        settings_.isLaundry = [] {
            const auto user = UserManager::instance().user();
            return user && user->businessAreas().value_or(0) == kActionsLaundryArea;
        };
    }
    if (!settings_.isCashier) settings_.isCashier = [] { return CommonFunc::isCashier(); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    top->setSpacing(4);
    saveIcon_ = actionsIcon(QStringLiteral("save"), QString(), this);
    provisional_ = actionsIcon(QStringLiteral("receipt"), S::current().printProvisional(), this);
    takeAway_ = actionsIcon(QStringLiteral("shopping_bag"), S::current().takeAway(), this);
    top->addWidget(saveIcon_);
    top->addWidget(provisional_);
    top->addWidget(takeAway_);
    more_ = actionsIcon(QStringLiteral("more_horiz"), QString(), this);
    top->addWidget(more_);
    top->addStretch(1);
    auto* totals = new QVBoxLayout();
    totals->setSpacing(2);
    total_ = new QLabel(this);
    total_->setAlignment(Qt::AlignRight);
    amount_ = new QLabel(this);
    amount_->setAlignment(Qt::AlignRight);
    amount_->setStyleSheet(QStringLiteral("font-weight:bold;font-size:18px;"));
    totals->addWidget(total_);
    totals->addWidget(amount_);
    top->addLayout(totals);
    column->addLayout(top);

    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(16);
    left_ = new QPushButton(this);
    right_ = new QPushButton(this);
    reject_ = new QPushButton(S::current().reject(), this);
    approve_ = new QPushButton(S::current().confirm(), this);
    const QString primary = AppColors::current().primary.name();
    const QString filled =
        QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;min-height:44px;"
                       "font-weight:bold;}QPushButton:disabled{background:#BDBDBD;}")
            .arg(primary);
    const QString outlined =
        QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %1;"
                       "border-radius:8px;min-height:44px;font-weight:bold;}"
                       "QPushButton:disabled{color:#BDBDBD;border-color:#BDBDBD;}")
            .arg(primary);
    right_->setStyleSheet(filled);
    approve_->setStyleSheet(filled);
    left_->setStyleSheet(outlined);
    reject_->setStyleSheet(outlined);
    for (QPushButton* button : {reject_, approve_, left_, right_}) bottom->addWidget(button, 1);
    column->addLayout(bottom);

    connect(saveIcon_, &QToolButton::clicked, this, [this] {
        const OrderingActionsLook now = look();
        if (!now.saveIconEnabled() || !settings_.onSave) return;
        settings_.onSave(now.printKind);
    });
    connect(provisional_, &QToolButton::clicked, this, [this] {
        if (order_) order_->add(OnPrintProvisional{true, true});
    });
    connect(more_, &QToolButton::clicked, this, [this] {
        OrderingMoreMenu::Settings menu;
        menu.isCounterOrder = settings_.isCounterOrder;
        menu.pages = morePages_;
        menu.onSaveOnly = [bar = QPointer<OrderingOrderActions>(this)] {
            if (bar && bar->settings_.onSave) bar->settings_.onSave(std::nullopt);
        };
        OrderingMoreMenu::open(this, order_, std::move(menu));
    });
    connect(takeAway_, &QToolButton::clicked, this, [this] {
        if (!order_) return;
        const bool next = !look().takeAwayActive;
        order_->add(OnToggleTakeAway{next});
        if (settings_.onToggleTakeAway) settings_.onToggleTakeAway(next);
    });
    connect(left_, &QPushButton::clicked, this, [this] {
        if (!settings_.leftAction) return;
        switch (*settings_.leftAction) {
        case LeftButtonAction::save: tapSave(); break;
        case LeftButtonAction::cartView:
            if (settings_.onViewCart) settings_.onViewCart();
            break;
        case LeftButtonAction::cancel:
            if (settings_.onCancel) settings_.onCancel();
            break;
        }
    });
    connect(right_, &QPushButton::clicked, this, [this] {
        if (!look().enabled()) return;
        if (settings_.rightAction == RightButtonAction::save) {
            tapSave();
        } else if (settings_.onPay) {
            settings_.onPay();
        }
    });
    connect(approve_, &QPushButton::clicked, this, [this] {
        if (!settings_.onApprove) return;
        if (!settings_.isCashier()) {
            toastError(S::current().orderCanOnlyBeApprovedFromCashier());
            return;
        }
        settings_.onApprove();
    });
    connect(reject_, &QPushButton::clicked, this, [this] { tapReject(); });

    if (order_) {
        connect(order_, &BlocBase::stateChanged, this, [this] {
            if (order_ && order_->state().rebuildActions) redraw();
        });
        connect(order_, &BlocBase::processingChanged, this, [this](bool) { redraw(); });
    }
    redraw();
}

OrderingActionsLook OrderingOrderActions::look() const {
    if (!order_) return {};
    const OrderingOrderState& state = order_->state();
    return OrderingActionsLook::of(state, settings_.editAllowed(state.order().status == 9),
                                   order_->isProcessing(), settings_.isLaundry());
}

void OrderingOrderActions::toastError(const QString& text) const {
    if (settings_.showToastError) {
        settings_.showToastError(text);
    } else {
        ViewUtils::showToastError(text);
    }
}

void OrderingOrderActions::tapSave() {
    const OrderingActionsLook now = look();
    if (!now.enabled() || !order_) return;
    if (!order_->checkOrderHasChanges()) {
        toastError(S::current().orderNoChanges());
        return;
    }
    if (settings_.onSave) settings_.onSave(now.printKind);
}

void OrderingOrderActions::tapReject() {
    if (!settings_.onReject || !order_) return;
    if (!settings_.isCashier()) {
        toastError(S::current().orderCanOnlyBeRejectedFromCashier());
        return;
    }
    const auto lines = order_->state().order().orderItems.items();
    const bool allPending = std::all_of(lines.begin(), lines.end(), [](const OrderItem& line) {
        return OrderItemAttributeExt::isPending(line);
    });
    if (!allPending) {
        // Only the pending lines go; nothing to ask.
        settings_.onReject(QString(), false, true);
        return;
    }
    QPointer<OrderingOrderActions> self(this);
    auto reason = [](QPointer<OrderingOrderActions> bar) -> QCoro::Task<void> {
        ViewUtils::InputDialogArgs args;
        const std::optional<QString> text =
            co_await ViewUtils::showInputDialog(bar, S::current().reject(), args);
        if (!bar || !text || !bar->settings_.onReject) co_return;
        bar->settings_.onReject(*text, false, false);
    };
    runGuarded(reason(self), "OrderingOrderActions reject");
}

void OrderingOrderActions::redraw() {
    const OrderingActionsLook now = look();
    const bool laundry = now.laundry;
    saveIcon_->setVisible(settings_.showSaveIcon);
    saveIcon_->setText(now.saveLabel);
    saveIcon_->setEnabled(now.saveIconEnabled());
    actionsMarkActive(saveIcon_, false);
    provisional_->setVisible(!settings_.isPaymentMode && !settings_.isCounterOrder && !now.pending);
    actionsMarkActive(provisional_, false);
    takeAway_->setVisible(settings_.showTakeAway && !now.pending && !laundry);
    more_->setVisible(settings_.showMoreButton && !settings_.isPaymentMode && !now.pending);
    actionsMarkActive(more_, false);
    actionsMarkActive(takeAway_, now.takeAwayActive);

    total_->setText(S::current().total() + QStringLiteral(" (") +
                    NumberFormatUtils::format(now.quantity, NumberFormatOptions{false, false, false}) +
                    QLatin1Char(')'));
    amount_->setText(NumberFormatUtils::format(settings_.displayAmount.value_or(now.amount)));

    reject_->setVisible(now.pending);
    approve_->setVisible(now.pending);
    reject_->setEnabled(now.enabled());
    approve_->setEnabled(now.enabled());
    left_->setVisible(!now.pending && settings_.leftAction.has_value());
    if (settings_.leftAction) {
        switch (*settings_.leftAction) {
        case LeftButtonAction::save:
            left_->setText(now.saveLabel);
            left_->setEnabled(now.enabled());
            break;
        case LeftButtonAction::cartView:
            left_->setText(S::current().viewOrder());
            left_->setEnabled(now.enabled());
            break;
        case LeftButtonAction::cancel:
            left_->setText(S::current().cancel2());
            left_->setEnabled(true);
            break;
        }
    }
    right_->setVisible(!now.pending);
    right_->setText(settings_.rightAction == RightButtonAction::pay ? S::current().pay()
                                                                    : now.saveLabel);
    right_->setEnabled(now.enabled());
}
