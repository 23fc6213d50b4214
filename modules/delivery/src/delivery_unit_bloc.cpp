#include "delivery/delivery_unit_bloc.h"

#include <QCoro/QCoroTask>

#include "data/entities/order/order_delivery.h"
#include "data/entities/order/order_info_ext.h"
#include "common/services/log_utils.h"
#include "resources/s.h"


namespace {

constexpr std::int64_t kUnitOwnCarrier = 2;

}  // namespace

std::optional<Json> DeliveryUnitBloc::estimateRequest(const Order& order) {
    const std::optional<OrderDelivery> record = order.getOrderDelivery();
    if (!record || !record->lat || !record->lng) return std::nullopt;
    Json package{{"name", ""},
                 {"description", ""},
                 {"quantity", OrderInfoExt::totalQuanity(order)},
                 {"price", order.grandTotal},
                 {"dimensions", Json{{"height", 0}, {"width", 0}, {"depth", 0}, {"weight", 0}}}};
    return Json{{"is_new_address", record->isNewAddress},
                {"address", record->shippingAddress.toStdString()},
                {"latitude", *record->lat},
                {"longitude", *record->lng},
                {"total", OrderInfoExt::remainingAmount(order)},
                {"packages", Json::array({package})}};
}

Order DeliveryUnitBloc::applyChoice(Order order, const EstimateFeesDto& unit, const QString& note,
                                    const QString& now, const std::optional<QString>& branchAddress) {
    OrderDelivery record = order.getOrderDelivery().value_or(OrderDelivery{});
    order.type = unit.deliveryPartnerId == kUnitOwnCarrier ? 4 : 5;
    order.deliveryExternalAppIdentifyId = unit.deliveryPartnerId;
    order.deliveryExternalServiceId = unit.serviceId;
    order.deliveryExternalServiceName = unit.serviceName;
    record.deliveryTime = now;
    record.note = note;
    if (branchAddress) record.receiptAddress = *branchAddress;
    record.deliveryUnitName = unit.serviceName;
    record.deliveryId = unit.serviceId;
    record.shippingFee = unit.estimateFee.value_or(0);
    order.orderDelivery = record.toString();
    return order;
}

DeliveryUnitBloc::DeliveryUnitBloc(DeliveryUnitEnvironment environment, Order order, QObject* parent)
    : Bloc<DeliveryUnitState>(DeliveryUnitState{.order = std::move(order)}, parent),
      env_(std::move(environment)) {
    using namespace DeliveryUnitEvents;
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OnInit>([this](const OnInit&, Emitter<DeliveryUnitState>& emitter) -> QCoro::Task<void> {
        try {
            const DeliverySenderAddress sender =
                env_.loadSenderAddress ? co_await env_.loadSenderAddress() : DeliverySenderAddress{};
            QString full = sender.address;
            for (const QString& part : {sender.wardName, sender.townName, sender.regionName})
                if (!part.isEmpty()) full += QStringLiteral(", ") + part;
            DeliveryUnitState next = state();
            next.isInit = false;
            next.addressSendingFull = full;
            emitter(std::move(next));
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
    });
    on<OnGetDeliveries>([this](const OnGetDeliveries&, Emitter<DeliveryUnitState>& emitter) -> QCoro::Task<void> {
        DeliveryUnitState busy = state();
        busy.isGettingDelivery = true;
        busy.deliveryPartners.clear();
        emitter(std::move(busy));
        try {
            const std::optional<Json> body = estimateRequest(state().order);
            QList<DeliveryDto> partners;
            if (body && env_.getListDelivery) partners = co_await env_.getListDelivery(*body);
            for (DeliveryDto& partner : partners) {
                for (EstimateFeesDto& fee : partner.estimateFees)
                    if (fee.serviceId) fee.deliveryPartnerId = partner.deliveryPartnerId;
            }
            std::optional<EstimateFeesDto> selected;
            const QString wanted = state().order.deliveryExternalServiceId.value_or(QString());
            if (!wanted.isEmpty()) {
                for (const DeliveryDto& partner : partners) {
                    for (const EstimateFeesDto& fee : partner.estimateFees) {
                        if (!selected && fee.serviceId == wanted) selected = fee;
                    }
                }
            }
            bool ownOnly = !partners.isEmpty();
            for (const DeliveryDto& partner : partners)
                if (partner.deliveryPartnerId != kUnitOwnCarrier) ownOnly = false;
            DeliveryUnitState next = state();
            next.deliveryPartners = partners;
            next.deliveryUnitSelected = selected;
            next.hasNoLinkedDeliveryUnit = ownOnly;
            emitter(std::move(next));
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        DeliveryUnitState done = state();
        done.isGettingDelivery = false;
        emitter(std::move(done));
    });
    on<OnSelectDeliveryUnit>([this](const OnSelectDeliveryUnit& event, Emitter<DeliveryUnitState>& emitter) {
        DeliveryUnitState next = state();
        next.deliveryUnitSelected = event.unit;
        emitter(std::move(next));
    });
    on<OnChangeShippingFee>([this](const OnChangeShippingFee& event, Emitter<DeliveryUnitState>& emitter) {
        if (!state().deliveryUnitSelected) return;
        DeliveryUnitState next = state();
        next.deliveryUnitSelected->estimateFee = event.fee;
        emitter(std::move(next));
    });
    on<OnConfirm>([this](const OnConfirm& event, Emitter<DeliveryUnitState>&) {
        if (!state().deliveryUnitSelected) return;
        const QDateTime now = env_.now ? env_.now() : QDateTime::currentDateTime();
        const Order chosen = applyChoice(state().order, *state().deliveryUnitSelected, event.note,
                                         now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                         env_.branchAddress ? env_.branchAddress() : std::nullopt);
        if (event.onDone) event.onDone(chosen);
    });
}
