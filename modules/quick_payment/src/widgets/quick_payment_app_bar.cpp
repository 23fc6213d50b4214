#include "quick_payment/widgets/quick_payment_app_bar.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>

#include "common/composite/c_search_bar.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/bars/c_app_bar_note_action.h"
#include "common/controls/theme/app_dimen.h"
#include "common/enums/component.h"
#include "common/enums/permission.h"
#include "common/enums/tax_promotion_enums.h"
#include "common/session/permission_ext.h"
#include "home/home_bloc.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/widgets/payment_bar_slot.h"
#include "ordering/order/ordering_order_bloc.h"
#include "resources/s.h"
#include "sales_core/cart/customer/sc_customer_action.h"
#include "sales_core/utils/sales_utils.h"

namespace {

constexpr std::int64_t kWaitingForPaymentStatus = 9;

}  // namespace

OrderCustomer quickPaymentCustomer(const CartCustomerView& view) {
    OrderCustomer customer;
    customer.id = view.id.value_or(0);
    customer.name = view.name.value_or(QString());
    customer.phoneNumber = view.phone;
    return customer;
}

CartCustomerView quickPaymentCustomerView(const std::optional<OrderCustomer>& customer) {
    CartCustomerView view;
    if (!customer || customer->id == 0) return view;
    view.id = customer->id;
    view.name = customer->name;
    view.phone = customer->phoneNumber;
    return view;
}

QuickPaymentBarEnvironment QuickPaymentBarEnvironment::standard() {
    QuickPaymentBarEnvironment env;
    env.more = SCMoreActionEnvironment::standard();
    env.adjustment = SCMoreAdjustmentEnvironment::standard();
    env.customerPages = CartCustomerPages::applicationPages();
    env.suggestNote = [](QWidget* context) {
        return SalesUtils::getSuggestionByUser(context, SuggestionEnum::billNote);
    };
    env.leading = [](QWidget* context, std::function<QCoro::Task<bool>()> onWillChange) {
        return HomeBloc::getAppBarLeading(context, Component::quickPayment, std::move(onWillChange));
    };
    env.isGranted = [](const QString& key) {
        const auto permission = enumFromKey<Permission>(key);
        return permission && PermissionExt::isGranted(*permission);
    };
    env.checkAndNoti = [](const QString& key) {
        const auto permission = enumFromKey<Permission>(key);
        return permission && PermissionExt::checkAndNoti(*permission);
    };
    return env;
}

QuickPaymentAppBar::QuickPaymentAppBar(OrderPaymentBloc* payment, OrderingOrderBloc* order,
                                       bool tablet, std::function<void()> onSearch,
                                       QuickPaymentBarEnvironment env,
                                       std::function<void()> onLeave, QWidget* parent)
    : QWidget(parent),
      payment_(payment),
      order_(order),
      tablet_(tablet),
      onSearch_(std::move(onSearch)),
      env_(std::move(env)) {
    onLeave_ = std::move(onLeave);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    if (!payment_) return;
    QPointer<QuickPaymentAppBar> self(this);
    payment_->listen(this, [self](const OrderPaymentState& state) {
        if (!self) return;
        // The tax entry follows the shop's tax rule, which the checkout reads when it starts.
        const bool taxRule = state.typeTaxCalculation == 1 && !state.isHouseHoldTax;
        if (taxRule != self->builtTaxRule_) {
            self->rebuild();
            return;
        }
        if (!self->tablet_ && state.customer != self->shownCustomer_) self->rebuildCustomer();
    });
}

void QuickPaymentAppBar::rebuild() {
    if (bar_) {
        layout()->removeWidget(bar_);
        bar_->deleteLater();
    }
    searchBox_ = searchButton_ = customerButton_ = nullptr;
    customerSlot_ = nullptr;
    const S& s = S::current();
    QPointer<QuickPaymentAppBar> self(this);
    CAppBarFields fields;
    auto onLeave = onLeave_;
    if (env_.leading) {
        fields.leading = env_.leading(this, [onLeave]() -> QCoro::Task<bool> {
            if (onLeave) onLeave();
            co_return true;
        });
    }
    if (tablet_) {
        CSearchBar::Fields search;
        search.hintText = s.searchProduct1();
        search.mode.collapsible = true;
        search.mode.startAsButton = true;
        search.mode.readOnly = true;
        search.mode.onTap = [self] {
            if (self && self->onSearch_) self->onSearch_();
        };
        search.decoration.borderRadius = 8;
        search.decoration.width = AppDimen::current().width * 0.6;
        auto* box = new CSearchBar(search);
        box->setObjectName(QStringLiteral("search-bar"));
        searchBox_ = box;
        fields.titleWidget = box;
    } else {
        fields.title = s.pay();
        auto* search = CAppBarAction::search([self] {
            if (self && self->onSearch_) self->onSearch_();
        });
        search->setObjectName(QStringLiteral("search-button"));
        searchButton_ = search;
        fields.actions.push_back(search);
        auto* customer = new PaymentBarSlot(nullptr);
        customerSlot_ = customer->slot();
        customerButton_ = customer;
        fields.actions.push_back(customer);
    }

    CAppBarNoteActionFields note;
    note.tooltip = s.billNote();
    note.title = std::nullopt;
    note.getNote = [self]() -> QString {
        if (!self || !self->payment_) return {};
        return self->payment_->state().order().note.value_or(QString());
    };
    note.hintText = s.billNote();
    if (env_.suggestNote) note.onSuggest = env_.suggestNote;
    note.onSave = [self](const QString& text) {
        if (self) self->changeNote(text);
    };
    fields.actions.push_back(new CAppBarNoteAction(note));

    CAppBarActionIconArgs split;
    split.identifier = QStringLiteral("split");
    fields.actions.push_back(CAppBarAction::icon(CIconSpec::glyph(0xe0b6), [self] {
        if (!self || !self->order_) return;
        self->order_->add(OnToggleSplitItem{!self->order_->state().isSplitItem});
    }, split));

    more_ = new SCMoreAction(moreOptions(), env_.more);
    fields.actions.push_back(new PaymentBarSlot(more_));

    if (payment_) {
        const OrderPaymentState& state = payment_->state();
        builtTaxRule_ = state.typeTaxCalculation == 1 && !state.isHouseHoldTax;
    }
    bar_ = new CAppBar(fields);
    layout()->addWidget(bar_);
    if (!tablet_) rebuildCustomer();
}

void QuickPaymentAppBar::rebuildCustomer() {
    if (!customerSlot_ || !payment_) return;
    while (QLayoutItem* item = customerSlot_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    shownCustomer_ = payment_->state().customer;
    QPointer<QuickPaymentAppBar> self(this);
    std::optional<CartCustomerView> view;
    if (shownCustomer_ && shownCustomer_->id != 0) view = quickPaymentCustomerView(shownCustomer_);
    customerSlot_->addWidget(new SCCustomerAction(
        view,
        [self](CartCustomerView chosen) {
            if (self) self->changeCustomer(chosen);
        },
        env_.customerPages));
}

void QuickPaymentAppBar::changeCustomer(const std::optional<CartCustomerView>& customer) {
    std::optional<OrderCustomer> chosen;
    if (customer && customer->isCustomer()) chosen = quickPaymentCustomer(*customer);
    if (payment_) payment_->add(OnChangeCustomerPayment{chosen, {}});
    if (order_) order_->add(OnChangeCustomer{chosen});
}

void QuickPaymentAppBar::changeNote(const QString& note) {
    if (!payment_) return;
    const Order& order = payment_->state().order();
    if (order.note.value_or(QString()) == note) return;
    const Permission needed = order.status.value_or(-1) == kWaitingForPaymentStatus
                                  ? Permission::editCancelOrderAfterPrintPayment
                                  : Permission::addEditOrder;
    if (!env_.checkAndNoti || !env_.checkAndNoti(enumKey(needed))) return;
    payment_->add(OnChangeOrderNotePayment{note});
}

SCMoreAction::Options QuickPaymentAppBar::moreOptions() const {
    SCMoreAction::Options options;
    QPointer<OrderPaymentBloc> payment = payment_;
    QPointer<OrderingOrderBloc> order = order_;
    if (!payment) return options;
    const OrderPaymentState& state = payment->state();
    auto getOrder = [payment]() -> Order {
        return payment ? payment->state().order() : Order();
    };
    if (env_.isGranted && env_.isGranted(enumKey(Permission::allowOrderDiscountSurcharge))) {
        SCMoreAdjustmentOption discount;
        discount.getOrder = getOrder;
        discount.env = env_.adjustment;
        // Only what is still to pay may be discounted.
        discount.getDiscountLimit = [payment]() -> double {
            if (!payment) return 0;
            return payment->state().getTotalAmount() - payment->state().oldAmount();
        };
        discount.onApply = [payment](std::optional<OrderAdjustmentConfig> config,
                                     std::optional<QList<DischargeDto>> entries) {
            if (payment) payment->add(OnChangeOrderDiscountPayment{config, entries, {}});
        };
        options.discountOption = discount;
        SCMoreAdjustmentOption surcharge;
        surcharge.getOrder = getOrder;
        surcharge.env = env_.adjustment;
        surcharge.onApply = [payment](std::optional<OrderAdjustmentConfig> config,
                                      std::optional<QList<DischargeDto>> entries) {
            if (payment) payment->add(OnChangeOrderSurchargePayment{config, entries, {}});
        };
        options.surchargeOption = surcharge;
    }
    if (state.typeTaxCalculation == 1 && !state.isHouseHoldTax) {
        SCMoreAdjustmentOption tax;
        tax.getOrder = getOrder;
        tax.env = env_.adjustment;
        tax.onApply = [payment](std::optional<OrderAdjustmentConfig> config,
                                std::optional<QList<DischargeDto>>) {
            if (payment && config) payment->add(OnChangeOrderTaxPayment{config->value});
        };
        options.taxOption = tax;
    }
    options.orderHistoryOption = SCMoreOrderHistoryOption{};
    options.shiftOptions = SCMoreShiftOptions{[order] {
        if (order) order->add(OnChangeShiftInfo{});
    }};
    return options;
}
