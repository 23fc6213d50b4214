#include "delivery/delivery_detail_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "data/entities/order/order_delivery.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/payment_method_dto.h"
#include "domain/order_engine/order_recalculation.h"
#include "common/services/log_utils.h"
#include "resources/s.h"


namespace {

constexpr std::int64_t kDetailDelivering = 6;

bool detailHasPartner(const Order& order) {
    return order.deliveryExternalAppIdentifyId && *order.deliveryExternalAppIdentifyId != 2;
}

}  // namespace

std::optional<QUrl> DeliveryDetailBloc::trackingUrl(const QString& link) {
    // The link comes from the carrier through the server: only a secure web address is opened,
    // and in the system browser, never a script, file or app address inside the application.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

Order DeliveryDetailBloc::reCalculateOrder(const Order& source, const OrderMoneyContext& context) {
    Order order = source.clone();
    std::optional<OrderDelivery> record = order.getOrderDelivery();
    auto store = [&order](const std::optional<OrderDelivery>& r) {
        if (r) order.orderDelivery = r->toString();
        else order.orderDelivery.reset();
    };
    if (detailHasPartner(order) && order.isPaid()) {
        if (record) record->cod = record->shippingFee;
        store(record);
        return recalculate(order, context);
    }
    if (detailHasPartner(order) && OrderPaymentMethodExt::getPaymentMethods(order).isEmpty()) {
        order.shippingPrice = 0;
        order = recalculate(order, context);
        if (record) record->cod = order.grandTotal + record->shippingFee;
        store(record);
        return order;
    }
    order.shippingPrice = record ? record->shippingFee : 0;
    if (record) record->cod = 0;
    store(record);
    return recalculate(order, context);
}

DeliveryDetailBloc::DeliveryDetailBloc(DeliveryDetailEnvironment environment, QObject* parent)
    : Bloc<DeliveryDetailState>(DeliveryDetailState{}, parent), env_(std::move(environment)) {
    using namespace DeliveryDetailEvents;
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OnDeliveryDetailInit>([this](const OnDeliveryDetailInit& event, E& emitter) {
        DeliveryDetailState next;
        next.order = event.order;
        next.deliveredStatusId = env_.deliveredStatusId ? env_.deliveredStatusId() : std::nullopt;
        next.completedStatusId = env_.completedStatusId ? env_.completedStatusId() : std::nullopt;
        emitter(std::move(next));
        watch_.reset();
        if (!env_.watchOrder) return;
        QPointer<DeliveryDetailBloc> self(this);
        watch_ = env_.watchOrder(event.order.localId, [self](Order stored) {
            if (!self || self->isClosed()) return;
            const Order& shown = self->state().order;
            if (stored.versionCode == shown.versionCode && stored.status == shown.status) return;
            self->add(OnOrderUpdated{std::move(stored)});
        });
    });
    on<OnOrderUpdated>([this](const OnOrderUpdated& event, E& emitter) { show(emitter, event.order); });

    on<OnDeliveryDetailConfirmUnit>([this](const OnDeliveryDetailConfirmUnit&, E& emitter) -> QCoro::Task<void> {
        if (env_.showLoading) env_.showLoading();
        try {
            std::optional<Order> loaded = env_.loadOrder ? env_.loadOrder(state().order.localId) : std::nullopt;
            if (loaded) {
                Order order = *loaded;
                const QString now = nowText();
                order.versionCode += 1;
                order.lastUpdateLocal = now;
                order.lastUpdate = now;
                order.status = kDetailDelivering;
                order.synFlag = 1;
                if (detailHasPartner(order) && order.isPaid() && !OrderInfoExt::isCod(order))
                    order.createShippingPayment = 1;
                const SaveOrderResult result = co_await env_.saveOrder(order);
                if (!result.isSuccess || !result.order) {
                    if (env_.showToastError) env_.showToastError(S::current().deliveryUpdateFailed());
                } else {
                    show(emitter, *result.order);
                    const std::optional<OrderDelivery> record = result.order->getOrderDelivery();
                    const QString link = record ? record->sharedLink.value_or(QString()) : QString();
                    if (!link.isEmpty()) {
                        if (const std::optional<QUrl> url = trackingUrl(link); url && env_.openTrackingLink)
                            env_.openTrackingLink(*url);
                    }
                    if (env_.showToastSuccess) env_.showToastSuccess(S::current().deliveryUpdated());
                }
            }
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        if (env_.closeLoading) env_.closeLoading();
    });

    on<OnDeliveryDetailUpdateCarrier>([this](const OnDeliveryDetailUpdateCarrier& event, E& emitter)
                                          -> QCoro::Task<void> {
        if (env_.showLoading) env_.showLoading();
        try {
            Order order = reCalculateOrder(event.order, env_.moneyContext ? env_.moneyContext() : OrderMoneyContext{});
            const QString now = nowText();
            order.versionCode += 1;
            order.lastUpdateLocal = now;
            order.lastUpdate = now;
            order.synFlag = 1;
            const SaveOrderResult result = co_await env_.saveOrder(order);
            if (!result.isSuccess || !result.order) {
                if (env_.showToastError) env_.showToastError(S::current().deliveryUpdateFailed());
            } else {
                show(emitter, *result.order);
                if (env_.showToastSuccess) env_.showToastSuccess(S::current().deliveryUpdated());
            }
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        if (env_.closeLoading) env_.closeLoading();
    });

    on<OnDeliveryDetailComplete>([this](const OnDeliveryDetailComplete& event, E& emitter) -> QCoro::Task<void> {
        if (env_.showLoading) env_.showLoading();
        try {
            const OrderMoneyContext context = env_.moneyContext ? env_.moneyContext() : OrderMoneyContext{};
            const bool zeroTax = context.shopOptions.typeTaxCalculation == 1 || context.shopOptions.notTaxable;
            std::optional<Order> source = event.order;
            if (!source && env_.loadOrder) source = env_.loadOrder(state().order.localId);
            if (source) {
                Order order = *source;
                const QString now = nowText();
                order.versionCode += 1;
                if (env_.cashier) {
                    const auto [id, name] = env_.cashier();
                    order.cashierId = id;
                    order.cashierName = name;
                }
                order.lastUpdateLocal = now;
                order.lastUpdate = now;
                order.synFlag = 1;
                order.status = state().completedStatusId;
                std::vector<OrderItem> items = order.orderItems.items();
                for (OrderItem& line : items) {
                    const std::int64_t s = line.status.value_or(-1);
                    if (s == 2 || s == 5 || s == 8) continue;
                    line.status = state().completedStatusId;
                    line.orderProductVersionCode += 1;
                    if (zeroTax) line.productTaxPrice = 0;
                }
                order.orderItems.set(std::move(items));
                const SaveOrderResult result = co_await env_.saveOrder(order);
                if (result.isSuccess && result.order) show(emitter, *result.order);
            }
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        if (env_.closeLoading) env_.closeLoading();
    });

    on<OnCancelOrder>([this](const OnCancelOrder&, E&) -> QCoro::Task<void> {
        const std::optional<Order> loaded = env_.loadOrder ? env_.loadOrder(state().order.localId) : std::nullopt;
        if (!loaded) co_return;
        const Permission needed =
            loaded->isPaid() ? Permission::editCancelOrderAfterPrintPayment : Permission::cancelUnpaidOrder;
        if (env_.isGranted && !env_.isGranted(needed)) {
            if (env_.showToastError) env_.showToastError(S::current().noPermissionCancelOrder());
            co_return;
        }
        if (loaded->status == kDetailDelivering) {
            if (env_.showToastError) env_.showToastError(S::current().cannotCancelDeliveringOrder());
            co_return;
        }
        if (!env_.confirmCancel) co_return;
        QPointer<DeliveryDetailBloc> self(this);
        const std::optional<DeliveryCancelChoice> choice = co_await env_.confirmCancel();
        if (!self || isClosed() || !choice) co_return;
        if (env_.showLoading) env_.showLoading();
        try {
            if (env_.cancelOrder) co_await env_.cancelOrder(loaded->localId, choice->reason, loaded->shopId);
            // The whole order is cancelled: its ticket is the cancelled bill, not a cancelled line.
            if (choice->print && env_.print) env_.print(*loaded, TypePrint::cancelBill);
            if (env_.leave) env_.leave();
            if (env_.showToastSuccess) env_.showToastSuccess(S::current().cancelOrderSuccess());
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        if (env_.closeLoading) env_.closeLoading();
    });
}

QString DeliveryDetailBloc::nowText() const {
    const QDateTime now = env_.now ? env_.now() : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void DeliveryDetailBloc::show(E& emitter, Order order) {
    DeliveryDetailState next = state();
    next.order = std::move(order);
    next.orderVersion = state().orderVersion + 1;
    emitter(std::move(next));
}
