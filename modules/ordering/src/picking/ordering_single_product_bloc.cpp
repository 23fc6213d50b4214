#include "ordering/picking/ordering_single_product_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <algorithm>
#include <memory>

#include "common/utils/decimal.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/order_recalculation.h"
#include "ordering/order/ordering_order_state.h"

namespace {

// The order's main line: the first that is no child and not cancelled or moved away.
OrderItem* singleProductMainLine(Order& order) {
    for (OrderItem& line : order.orderItems.edit()) {
        if (!OrderingLines::isChild(line) && !OrderingLines::isRemoved(line)) return &line;
    }
    return nullptr;
}

}  // namespace

OrderingSingleProductBloc::OrderingSingleProductBloc(OrderingSingleProductEnvironment env,
                                                     QObject* parent)
    : Bloc<OrderingSingleProductState>(
          [&env] {
              OrderingSingleProductState initial;
              initial.orderState = newOrderState(env);
              return initial;
          }(),
          parent),
      env_(std::move(env)) {
    on<Event::OnInitOrderingSingleProduct>(&OrderingSingleProductBloc::onInit);
    on<Event::OnSelectProduct>(&OrderingSingleProductBloc::onSelectProduct);
    on<Event::OnUpdateQuantityOrAmount>(&OrderingSingleProductBloc::onUpdateQuantityOrAmount);
    on<Event::OnChangeSaleType>(&OrderingSingleProductBloc::onChangeSaleType);
    on<Event::OnChangeTable>(&OrderingSingleProductBloc::onChangeTable);
    on<Event::OnChangeCustomer>(&OrderingSingleProductBloc::onChangeCustomer);
    on<Event::OnChangeShiftInfo>(&OrderingSingleProductBloc::onChangeShiftInfo);
    on<Event::OnPaymentSuccess>(&OrderingSingleProductBloc::onPaymentSuccess);
}

ObjectState<Order> OrderingSingleProductBloc::newOrderState(
    const OrderingSingleProductEnvironment& env) {
    ObjectState<Order> holder;
    Order order;
    if (env.session) {
        try {
            order = CreateOrderHelper::newLocalOrder(env.session());
        } catch (const std::exception&) {
            // Without a signed-in shop there is nothing to sell; an empty order keeps the page up.
        }
    }
    holder.data = std::make_shared<Order>(std::move(order));
    return holder;
}

ObjectState<Order> OrderingSingleProductBloc::changeOrder(
    const std::function<void(Order&)>& change) const {
    return state().orderState.update([&](const std::shared_ptr<Order>& current) {
        auto copy = std::make_shared<Order>(*current);
        change(*copy);
        if (env_.moneyContext) *copy = recalculate(*copy, env_.moneyContext());
        return copy;
    });
}

void OrderingSingleProductBloc::clearTypedText() {
    if (typedText_.isEmpty()) return;
    typedText_.clear();
    emit typedTextChanged(typedText_);
}

void OrderingSingleProductBloc::setTypedText(const QString& text) {
    if (text == typedText_) return;
    typedText_ = text;
    emit typedTextChanged(typedText_);
    if (!state().currentUnit || text.isEmpty()) return;
    add(Event::OnUpdateQuantityOrAmount{NumberFormatUtils::parseDouble(text).value_or(0), false});
}

void OrderingSingleProductBloc::onInit(const Event::OnInitOrderingSingleProduct&, Emit& emitter) {
    std::vector<Product> products = env_.loadProducts ? env_.loadProducts() : std::vector<Product>{};
    std::vector<double> amounts = env_.denominations ? env_.denominations() : std::vector<double>{};
    std::sort(amounts.begin(), amounts.end(), std::greater<>());
    if (amounts.empty()) amounts = OrderingSingleProductState::defaultAmounts();
    emitter(state().copyWith({.isInit = false,
                              .products = std::move(products),
                              .amount = std::move(amounts),
                              .rebuildProducts = true}));
}

void OrderingSingleProductBloc::onSelectProduct(const Event::OnSelectProduct& event,
                                                Emit& emitter) {
    clearTypedText();
    const Product& product = event.product;
    const std::optional<std::int64_t> wanted = event.setup ? event.setup->unitId : product.unitId;
    std::optional<UnitProduct> unit;
    for (const UnitProduct& candidate : product.units) {
        if (candidate.unitId == wanted) {
            unit = candidate;
            break;
        }
    }
    if (!unit && !product.units.empty()) unit = product.units[0];

    childPerMain_.clear();
    const OrderSession who = env_.session ? env_.session() : OrderSession{};
    ObjectState<Order> holder;
    try {
        holder = changeOrder([&](Order& order) {
            OrderItem line = OrderItemFactory::create(product, order.localId, who);
            if (event.setup) line = OrderItemFactory::applySpec(line, *event.setup, product, who);
            std::vector<OrderItem> lines;
            for (const OrderItem& child : line.comboChild) lines.push_back(child);
            lines.push_back(line);
            order.orderItems.set(std::move(lines));
        });
    } catch (const std::exception&) {
        return;  // no shop signed in: nothing can be sold
    }
    if (const OrderItem* main = singleProductMainLine(*holder.data); main && main->number > 0) {
        for (const OrderItem& line : holder.data->orderItems) {
            if (OrderingLines::isChild(line))
                childPerMain_[line.orderProductLocalId] = line.number / main->number;
        }
    }
    emitter(state().copyWith({.orderState = holder,
                              .currentUnit = unit,
                              .rebuildProducts = true,
                              .rebuildBody = true}));
}

void OrderingSingleProductBloc::onUpdateQuantityOrAmount(
    const Event::OnUpdateQuantityOrAmount& event, Emit& emitter) {
    if (!state().currentUnit) return;
    double quantity = 0;
    if (event.value == 0) {
        clearTypedText();
    } else if (!state().byUnit) {
        const double price = state().currentUnit->price.value_or(0);
        // Without a price no amount of money makes a quantity.
        if (price == 0) return;
        const double money = event.add ? state().order().grandTotal + event.value : event.value;
        quantity = (Decimal::fromDouble(money) / Decimal::fromDouble(price)).toDouble();
    } else {
        Order copy = state().order();
        const OrderItem* main = singleProductMainLine(copy);
        const double current = main ? main->number : 0;
        quantity = event.add ? current + event.value : event.value;
    }
    if (quantity < 0) quantity = 0;
    bool found = false;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        OrderItem* main = singleProductMainLine(order);
        if (!main) return;
        found = true;
        main->number = quantity;
        const QString mainId = main->orderProductLocalId;
        for (OrderItem& line : order.orderItems.edit()) {
            if (line.orderProductParentId.value_or(QString()) != mainId) continue;
            const auto per = childPerMain_.find(line.orderProductLocalId);
            if (per != childPerMain_.end()) line.number = per->second * quantity;
        }
    });
    if (!found) return;
    emitter(state().copyWith(
        {.orderState = holder, .rebuildBody = true, .rebuildActionBar = true}));
}

void OrderingSingleProductBloc::onChangeSaleType(const Event::OnChangeSaleType&, Emit& emitter) {
    emitter(state().copyWith({.byUnit = !state().byUnit, .rebuildBody = true}));
}

void OrderingSingleProductBloc::onChangeTable(const Event::OnChangeTable& event, Emit& emitter) {
    const Table& table = event.table;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        order.areaId = table.areaId;
        order.areaName = table.areaName;
        order.tableId = table.tableId;
        order.tableName = table.name;
    });
    emitter(state().copyWith({.table = std::optional<Table>(table), .orderState = holder}));
}

void OrderingSingleProductBloc::onChangeCustomer(const Event::OnChangeCustomer& event,
                                                 Emit& emitter) {
    const std::optional<OrderCustomer>& customer = event.customer;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        order.customerId = customer ? std::optional(customer->id) : std::nullopt;
        order.customerName = customer ? std::optional(customer->name) : std::nullopt;
        order.customeEmail = customer ? customer->email : std::nullopt;
        order.customerPhoneNumber = customer ? customer->phoneNumber : std::nullopt;
        order.customerAddress = customer ? customer->address : std::nullopt;
    });
    emitter(state().copyWith({.customer = customer, .orderState = holder}));
}

void OrderingSingleProductBloc::onChangeShiftInfo(const Event::OnChangeShiftInfo&,
                                                  Emit& emitter) {
    const std::optional<OrderShift> shift =
        env_.currentShift ? env_.currentShift() : std::nullopt;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        order.shiftId = shift ? shift->id : std::nullopt;
        order.shiftName = shift ? std::optional(shift->name) : std::nullopt;
        order.shiftLocalId = shift ? shift->localId : std::nullopt;
    });
    emitter(state().copyWith({.orderState = holder}));
}

void OrderingSingleProductBloc::onPaymentSuccess(const Event::OnPaymentSuccess&, Emit& emitter) {
    clearTypedText();
    childPerMain_.clear();
    emitter(state().copyWith({.customer = std::optional<OrderCustomer>(),
                              .table = std::optional<Table>(),
                              .byUnit = false,
                              .orderState = newOrderState(env_),
                              .currentUnit = std::optional<UnitProduct>(),
                              .rebuildProducts = true,
                              .rebuildBody = true,
                              .rebuildActionBar = true}));
}

QCoro::Task<void> OrderingSingleProductBloc::navigateToPayment() {
    // One checkout per order: the flag is set before anything can wait and held until the
    // checkout has closed.
    if (paying_ || isClosed()) co_return;
    if (env_.canOrder && !env_.canOrder()) co_return;
    if (env_.checkPermission && !env_.checkPermission(Permission::payInvoice)) co_return;
    if (!env_.openCheckout || state().getTotalQuantity() <= 0) co_return;
    paying_ = true;
    QPointer<OrderingSingleProductBloc> self(this);
    // Named before the await: g++ 12 destroys temporaries of a co_await expression twice.
    const Order copy = state().order();
    const std::optional<OrderCustomer> customer = state().customer;
    const std::function<void()> onSuccess = [self] {
        if (self) self->add(Event::OnPaymentSuccess{});
    };
    try {
        co_await env_.openCheckout(copy, customer, onSuccess);
    } catch (...) {
        if (self) self->paying_ = false;
        throw;
    }
    if (self) paying_ = false;
}
