// The delivery order machine: start-up, lines, customer, address, order type, shipping fee and
// carrier, order-level adjustments. Payment and saving are in ordering_delivery_payment.cpp.

#include "delivery/ordering_delivery_bloc.h"

#include <QCoro/QCoroTask>

#include "common/enums/order_enums.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/order_recalculation.h"
#include "network/error_handler.h"
#include "resources/s.h"
#include "services/stock/product_stock_service.h"


namespace {

constexpr std::int64_t kDeliveryPickUpType = 2;
constexpr std::int64_t kDeliveryShopType = 4;
constexpr std::int64_t kDeliveryOwnCarrier = 2;

Order deliveryInitialOrder(const OrderingDeliveryEnvironment& env) {
    if (env.session) {
        try {
            return CreateOrderHelper::newLocalOrder(env.session());
        } catch (const std::exception&) {
            // No shop yet: the screen still opens; saving will refuse the order.
        }
    }
    return Order{};
}

}  // namespace

QString DeliveryAddress::fullAddress() const {
    QStringList parts;
    for (const QString& part : {street, ward, province}) {
        if (!part.trimmed().isEmpty()) parts << part.trimmed();
    }
    return parts.join(QStringLiteral(", "));
}

double OrderingDeliveryState::getTotalAmount() const {
    if (order.partnerDiscountCreateDebtFlg.value_or(-1) == 0)
        return order.grandTotal - order.partnerDiscount;
    return order.grandTotal;
}

double OrderingDeliveryState::addedAmount() const {
    double sum = 0;
    for (const PaymentMethodDto& line : addedMethods) sum += line.pay;
    return sum;
}

QList<std::int64_t> OrderingDeliveryState::assetIds() const {
    QList<std::int64_t> ids;
    for (const PaymentMethodDto& line : addedMethods) {
        if (!ids.contains(line.assetId)) ids << line.assetId;
    }
    if (currentAsset && !ids.contains(currentAsset->assetId)) ids << currentAsset->assetId;
    return ids;
}

bool OrderingDeliveryState::isDelivery() const {
    return order.type.value_or(kDeliveryShopType) != kDeliveryPickUpType;
}

namespace OrderingDeliveryRules {

std::map<std::int64_t, double> stockOfLines(const Order& order, bool newLines) {
    std::map<std::int64_t, double> out;
    for (const OrderItem& line : order.orderItems) {
        const std::int64_t status = line.status.value_or(-1);
        if (status == 5 || status == 8) continue;
        if ((status == -1) != newLines) continue;
        // Two lines of one product both leave the shelf: their quantities add up.
        for (const auto& [product, quantity] : ProductStockUtils::countProductOfOrderItem(line, -1))
            out[product] += quantity;
    }
    return out;
}

}  // namespace OrderingDeliveryRules

OrderingDeliveryBloc::OrderingDeliveryBloc(OrderingDeliveryEnvironment environment, QObject* parent)
    : Bloc<OrderingDeliveryState>(OrderingDeliveryState{}, parent), env_(std::move(environment)) {
    using namespace OrderingDeliveryEvents;
    OrderingDeliveryState initial;
    initial.order = deliveryInitialOrder(env_);
    // The state is set through the first event; the constructor only prepares the order.
    on<OnInitDelivery>([this, initial](const OnInitDelivery&, E& emitter) {
        OrderingDeliveryState next = state();
        Order order = initial.order;
        order.type = kDeliveryShopType;
        order.shippingPrice = 0;
        order.orderDelivery = freshRecord(order, order.customerAddress.value_or(QString()), true).toString();
        applyDefaultDeliveryPartner(order);
        if (env_.moneyContext) {
            const ShopOptions options = env_.moneyContext().shopOptions;
            next.typeTaxCalculation = options.typeTaxCalculation;
            next.isHouseHoldTax = options.houseHoldTax;
        }
        next.assetModelsBank.clear();
        if (env_.assets) {
            for (const Asset& fund : env_.assets()) {
                const std::int64_t type = fund.type.value_or(0);
                if (type == 1 || type == 2) next.assetModelsBank.push_back(fund);
            }
        }
        next.order = std::move(order);
        next.orderVersion = state().orderVersion + 1;
        // Money taken for an order whose save never succeeded: the screen comes back with that
        // order and payment, ready to be saved without charging again.
        if (env_.loadTakenPayment) {
            if (std::optional<Json> kept = env_.loadTakenPayment(); kept && kept->is_object()) {
                try {
                    next.order = Order::fromJson(QString::fromStdString((*kept)["order"].get<std::string>()));
                    next.addedMethods.clear();
                    for (const Json& line : (*kept)["methods"]) next.addedMethods << PaymentMethodDto::fromJson(line);
                    next.currentAsset.reset();
                    next.paymentType = OrderDeliveryPaymentType::bankTransfer;
                    next.holdsTakenPayment = true;
                    if (kept->contains("customer") && (*kept)["customer"].is_object())
                        next.customer = Customer::fromJson((*kept)["customer"]);
                } catch (const std::exception&) {
                    toastError(S::current().errorHasOccurred());
                }
            }
        }
        emitter(std::move(next));
    });

    on<OnChangeOrderItemDelivery>([this](const OnChangeOrderItemDelivery& event, E& emitter) {
        if (state().holdsTakenPayment) return;
        OrderingDeliveryState next = state();
        Order order = next.order;
        std::vector<OrderItem> lines;
        std::vector<DeliveryPickedProduct> picks = event.items;
        const OrderSession session = env_.session ? env_.session() : OrderSession{};
        for (DeliveryPickedProduct& pick : picks) {
            OrderItem line = OrderItemFactory::create(pick.product, order.localId, session);
            line = OrderItemFactory::applySpec(line, pick.spec, pick.product, session);
            pick.lineLocalId = line.orderProductLocalId;
            lines.push_back(std::move(line));
        }
        order.orderItems.set(std::move(lines));
        order = recalc(autoApply(order, next.customer));
        next.orderItemRaw = std::move(picks);
        emitOrder(emitter, std::move(order), std::move(next));
        if (currentAmount_ > state().order.grandTotal) setCurrentAmount(state().order.grandTotal);
        if (state().order.type.value_or(kDeliveryShopType) != kDeliveryPickUpType)
            calculateShippingFee(emitter);
    });

    on<OnUpdateOrderItemDelivery>(
        [this](const OnUpdateOrderItemDelivery& event, E& emitter) { return onUpdateItem(event, emitter); });

    on<OnDeleteOrderItemDelivery>([this](const OnDeleteOrderItemDelivery& event, E&) {
        std::vector<DeliveryPickedProduct> picks = state().orderItemRaw;
        // The pick that made this very line; two lines of one product are told apart by it.
        const auto it = std::find_if(picks.begin(), picks.end(), [&](const DeliveryPickedProduct& p) {
            return p.lineLocalId == event.line.orderProductLocalId;
        });
        if (it == picks.end()) return;
        picks.erase(it);
        add(OnChangeOrderItemDelivery{std::move(picks)});
    });

    on<OnChangeCustomerDelivery>([this](const OnChangeCustomerDelivery& event, E& emitter) {
        OrderingDeliveryState next = state();
        const std::optional<Customer> previous = next.customer;
        Order order = next.order;
        const bool pickUp = order.type.value_or(kDeliveryShopType) == kDeliveryPickUpType;
        order.type = pickUp ? kDeliveryPickUpType : kDeliveryShopType;
        const std::optional<Customer>& c = event.customer;
        order.customerId = c ? c->id : std::nullopt;
        order.customerName = c ? c->name : std::nullopt;
        order.customeEmail = c ? c->email : std::nullopt;
        order.customerPhoneNumber = c ? c->tel : std::nullopt;
        order.customerAddress = c ? c->address : std::nullopt;
        order.shippingPrice = 0;
        order.orderDelivery = pickUp ? QStringLiteral("{}") : freshRecord(order, QString(), true).toString();
        applyDefaultDeliveryPartner(order);
        if (!c) {
            // The member-card discount belongs to the customer who left.
            QList<DischargeDto> kept;
            for (const DischargeDto& entry : OrderExtraDiscountSurchargeExt::getExtraDiscounts(order))
                if (entry.type != 100) kept << entry;
            OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, kept);
            // Points belong to the customer who left.
            add(OnRemoveAssetByTypeDelivery{3});
            next.customerLoyalty.reset();
        }
        order = recalc(autoApply(order, c));
        next.customer = c;
        next.userAddress.reset();
        next.deliveryLat.reset();
        next.deliveryLng.reset();
        emitOrder(emitter, std::move(order), std::move(next));
        updateRemainAmount();
        calculateShippingFee(emitter);
        Q_UNUSED(previous);
    });

    on<OnSaveAddressDelivery>([this](const OnSaveAddressDelivery& event, E& emitter) {
        OrderingDeliveryState next = state();
        Order order = next.order;
        order.type = kDeliveryShopType;
        order.shippingPrice = 0;
        OrderDelivery record = freshRecord(order, event.address.fullAddress(), true);
        record.lat = event.lat;
        record.lng = event.lng;
        order.orderDelivery = record.toString();
        applyDefaultDeliveryPartner(order);
        next.userAddress = event.address;
        next.deliveryLat = event.lat;
        next.deliveryLng = event.lng;
        emitOrder(emitter, std::move(order), std::move(next));
        calculateShippingFee(emitter);
    });

    // Searches as the address form asks; they neither wait for each other nor hold up the order.
    on<OnGetAddressAutocomplete>(
        [this](const OnGetAddressAutocomplete& event, E& emitter) -> QCoro::Task<void> {
            QList<AddressAutocompleteDto> found;
            std::optional<Failure> failure;
            try {
                if (env_.addressAutocomplete) {
                    Json query{{"query", event.text.toStdString()}, {"limit", 5}};
                    found = co_await env_.addressAutocomplete(std::move(query));
                }
            } catch (const ErrorHandler& e) {
                failure = e.failure;
            } catch (...) {
            }
            if (event.onResult) event.onResult(found);
            if (!failure) co_return;
            if (!failure->errorMessage.isEmpty()) toastError(failure->errorMessage);
            if (failure->errorCode == 429) {
                // The search service refuses for a while: the classic picker for the rest of the screen.
                OrderingDeliveryState next = state();
                next.useClassicAddressPicker = true;
                emitter(std::move(next));
            }
        },
        BlocConcurrency::concurrent());

    on<OnChangeOrderTypeDelivery>([this](const OnChangeOrderTypeDelivery& event, E& emitter) {
        OrderingDeliveryState next = state();
        Order order = next.order;
        order.type = event.type;
        emitOrder(emitter, std::move(order), std::move(next));
        add(OnRemoveOrderShippingDelivery{event.type == kDeliveryPickUpType
                                              ? std::nullopt
                                              : std::optional<std::int64_t>(kDeliveryShopType)});
    });

    on<OnChangeNoteDelivery>([this](const OnChangeNoteDelivery& event, E& emitter) {
        OrderingDeliveryState next = state();
        Order order = next.order;
        order.note = event.note;
        emitOrder(emitter, std::move(order), std::move(next));
    });

    on<OnUpdateOrderShippingDelivery>([this](const OnUpdateOrderShippingDelivery& event, E& emitter) {
        emitOrder(emitter, event.order, state());
        calculateShippingFee(emitter);
    });

    on<OnRemoveOrderShippingDelivery>([this](const OnRemoveOrderShippingDelivery& event, E& emitter) {
        OrderingDeliveryState next = state();
        Order order = next.order;
        if (event.type) order.type = *event.type;
        if (order.type.value_or(kDeliveryShopType) == kDeliveryPickUpType) {
            order.orderDelivery = QStringLiteral("{}");
        } else {
            OrderDelivery record = freshRecord(
                order, next.userAddress ? next.userAddress->fullAddress() : QString(), next.userAddress.has_value());
            record.lat = next.deliveryLat;
            record.lng = next.deliveryLng;
            order.orderDelivery = record.toString();
        }
        applyDefaultDeliveryPartner(order);
        emitOrder(emitter, std::move(order), std::move(next));
        calculateShippingFee(emitter);
    });

    on<OnChangeOrderShippingPrice>([this](const OnChangeOrderShippingPrice& event, E& emitter) {
        OrderingDeliveryState next = state();
        Order order = next.order;
        if (!order.deliveryExternalAppIdentifyId) order.deliveryExternalAppIdentifyId = kDeliveryOwnCarrier;
        if (!order.deliveryExternalServiceId)
            order.deliveryExternalServiceId = deliveryName(ExternalAppType::userSystem);
        if (!order.deliveryExternalServiceName)
            order.deliveryExternalServiceName = deliveryName(ExternalAppType::userSystem);
        if (std::optional<OrderDelivery> record = order.getOrderDelivery()) {
            record->shippingFee = event.fee;
            order.orderDelivery = record->toString();
        }
        order.type = kDeliveryShopType;
        emitOrder(emitter, std::move(order), std::move(next));
        calculateShippingFee(emitter);
    });

    on<OnChangePaymentMethodDelivery>([this](const OnChangePaymentMethodDelivery& event, E& emitter) {
        if (event.paymentType == state().paymentType || state().holdsTakenPayment) return;
        OrderingDeliveryState next = state();
        next.paymentType = event.paymentType;
        emitter(std::move(next));
        calculateShippingFee(emitter);
    });

    on<OnChangeOrderDiscountDelivery>([this](const OnChangeOrderDiscountDelivery& event, E& emitter) {
        if (env_.checkAndNoti && !env_.checkAndNoti(Permission::allowOrderDiscountSurcharge)) return;
        OrderingDeliveryState next = state();
        Order order = next.order;
        OrderExtraDiscountSurchargeExt::addExtraDiscounts(order, QList<DischargeDto>(event.entries.begin(), event.entries.end()), true);
        emitOrder(emitter, recalc(order), std::move(next));
        if (state().order.type.value_or(kDeliveryShopType) != kDeliveryPickUpType) calculateShippingFee(emitter);
    });

    on<OnChangeOrderSurchargeDelivery>([this](const OnChangeOrderSurchargeDelivery& event, E& emitter) {
        if (env_.checkAndNoti && !env_.checkAndNoti(Permission::allowOrderDiscountSurcharge)) return;
        OrderingDeliveryState next = state();
        Order order = next.order;
        OrderExtraDiscountSurchargeExt::addExtraSurcharges(order, QList<DischargeDto>(event.entries.begin(), event.entries.end()));
        emitOrder(emitter, recalc(order), std::move(next));
        calculateShippingFee(emitter);
    });

    on<OnChangeOrderTaxDelivery>([this](const OnChangeOrderTaxDelivery& event, E& emitter) {
        OrderingDeliveryState next = state();
        Order order = next.order;
        order.taxPercent = event.percent;
        emitOrder(emitter, recalc(order), std::move(next));
        calculateShippingFee(emitter);
    });

    registerPaymentHandlers();
}

Order OrderingDeliveryBloc::recalc(const Order& order) const {
    return recalculate(order, env_.moneyContext ? env_.moneyContext() : OrderMoneyContext{});
}

Order OrderingDeliveryBloc::autoApply(const Order& order, const std::optional<Customer>& customer) const {
    return env_.autoApplyPromotion ? env_.autoApplyPromotion(order, customer, state().offAutoIds) : order;
}

void OrderingDeliveryBloc::emitOrder(E& emitter, Order order, OrderingDeliveryState next) {
    next.order = std::move(order);
    next.orderVersion = state().orderVersion + 1;
    emitter(std::move(next));
}

OrderDelivery OrderingDeliveryBloc::freshRecord(const Order& order, const QString& address, bool isNew) const {
    OrderDelivery record;
    record.receiverName = order.customerName.value_or(QString());
    record.receiverTel = order.customerPhoneNumber.value_or(QStringLiteral("0"));
    record.shippingAddress = address;
    record.isNewAddress = isNew;
    return record;
}

void OrderingDeliveryBloc::applyDefaultDeliveryPartner(Order& order) const {
    if (order.type.value_or(kDeliveryShopType) == kDeliveryPickUpType) {
        order.deliveryExternalAppIdentifyId.reset();
        order.deliveryExternalServiceId.reset();
        order.deliveryExternalServiceName.reset();
        return;
    }
    order.deliveryExternalAppIdentifyId = kDeliveryOwnCarrier;
    order.deliveryExternalServiceId = deliveryName(ExternalAppType::userSystem);
    order.deliveryExternalServiceName = deliveryName(ExternalAppType::userSystem);
}

void OrderingDeliveryBloc::calculateShippingFee(E& emitter) {
    OrderingDeliveryState next = state();
    Order order = next.order;
    std::optional<OrderDelivery> record = order.getOrderDelivery();
    const std::int64_t carrier = order.deliveryExternalAppIdentifyId.value_or(0);
    if (next.paymentType == OrderDeliveryPaymentType::bankTransfer) {
        order.shippingPrice = record ? record->shippingFee : 0;
        if (record) {
            record->cod = 0;
            order.orderDelivery = record->toString();
        } else {
            order.orderDelivery.reset();
        }
        order = recalc(order);
    } else if (order.deliveryExternalAppIdentifyId && carrier != kDeliveryOwnCarrier && record) {
        // A partner collects the goods and its fee on delivery; the fee stays out of the total.
        order.shippingPrice = 0;
        order = recalc(order);
        double paid = 0;
        for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(order)) paid += line.pay;
        record->cod = order.grandTotal - paid + record->shippingFee;
        order.orderDelivery = record->toString();
    } else {
        order.shippingPrice = record ? record->shippingFee : 0;
        order = recalc(order);
    }
    emitOrder(emitter, std::move(order), std::move(next));
    if (state().paymentType == OrderDeliveryPaymentType::bankTransfer && state().currentAsset)
        updateRemainAmount();
}

void OrderingDeliveryBloc::setCurrentAmount(double amount) {
    const OrderingDeliveryState& s = state();
    const double remaining = std::max(0.0, s.getTotalAmount() - s.addedAmount());
    if (amount > remaining) {
        currentAmount_ = remaining;
        changeAmount_ = 0;
        return;
    }
    currentAmount_ = amount;
    changeAmount_ = std::max(0.0, s.addedAmount() + amount - s.getTotalAmount());
}

void OrderingDeliveryBloc::updateRemainAmount() {
    setCurrentAmount(state().remainAmount());
}

QString OrderingDeliveryBloc::nowText() const {
    const QDateTime now = env_.now ? env_.now() : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void OrderingDeliveryBloc::toastError(const QString& text) const {
    if (env_.showToastError) env_.showToastError(text);
}

bool OrderingDeliveryBloc::isValidField() const {
    const OrderingDeliveryState& s = state();
    if (!s.customer) {
        toastError(S::current().pleaseInputCustomer());
        return false;
    }
    if (OrderInfoExt::isDelivery(s.order) && (!s.userAddress || s.userAddress->isBlank())) {
        toastError(S::current().pleaseInputDeliveryAddress());
        return false;
    }
    if (s.paymentType != OrderDeliveryPaymentType::cod && !s.currentAsset && s.addedMethods.isEmpty()) {
        toastError(S::current().pleaseSelectAsset());
        return false;
    }
    return true;
}

QCoro::Task<void> OrderingDeliveryBloc::onUpdateItem(OrderingDeliveryEvents::OnUpdateOrderItemDelivery event, E& emitter) {
    if (env_.canOrder && !env_.canOrder()) co_return;
    if (state().holdsTakenPayment) co_return;
    const Order& current = state().order;
    const auto& lines = current.orderItems.items();
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const OrderItem& l) { return l.orderProductLocalId == event.line.orderProductLocalId; });
    if (found == lines.end()) co_return;
    // A line discount is an order adjustment like any other: the same right as on the order
    // screen, asked before anything changes.
    const bool discountChanged = found->discountPrice != event.line.discountPrice ||
                                 found->discountPercent != event.line.discountPercent;
    if (discountChanged && env_.checkAndNoti &&
        !env_.checkAndNoti(Permission::allowOrderDiscountSurcharge))
        co_return;
    OrderingDeliveryState next = state();
    Order order = next.order;
    OrderItem line = event.line;
    if (event.spec && event.product) {
        const OrderSession session = env_.session ? env_.session() : OrderSession{};
        line = OrderItemFactory::applySpec(line, *event.spec, *event.product, session);
        for (DeliveryPickedProduct& pick : next.orderItemRaw) {
            if (pick.lineLocalId == line.orderProductLocalId) {
                pick.product = *event.product;
                pick.spec = *event.spec;
            }
        }
    }
    std::vector<OrderItem> edited = order.orderItems.items();
    for (OrderItem& l : edited) {
        if (l.orderProductLocalId == line.orderProductLocalId) l = line;
    }
    order.orderItems.set(std::move(edited));
    emitOrder(emitter, recalc(autoApply(order, next.customer)), std::move(next));
}
