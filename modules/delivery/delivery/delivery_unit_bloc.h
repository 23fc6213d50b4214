#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/order/order.h"
#include "delivery/delivery_dtos.h"

// The sender address parts of the shop's account.
struct DeliverySenderAddress {
    QString address;
    QString wardName;
    QString townName;
    QString regionName;
};

struct DeliveryUnitEnvironment {
    std::function<QCoro::Task<DeliverySenderAddress>()> loadSenderAddress;
    // "/api/shipping/estimate-fee" with the request body; the partners in the server's order.
    std::function<QCoro::Task<QList<DeliveryDto>>(Json body)> getListDelivery;
    // The stored branch's address of the current shop; none without a stored branch.
    std::function<std::optional<QString>()> branchAddress;
    std::function<QDateTime()> now;
    std::function<void(const QString&)> showToastError;

    static DeliveryUnitEnvironment standard();
};

struct DeliveryUnitState {
    bool isInit = true;
    Order order;
    QList<DeliveryDto> deliveryPartners;
    bool isGettingDelivery = true;
    std::optional<QString> addressSendingFull;
    std::optional<EstimateFeesDto> deliveryUnitSelected;
    bool hasNoLinkedDeliveryUnit = false;
};

namespace DeliveryUnitEvents {
struct OnInit {};
struct OnGetDeliveries {};
struct OnSelectDeliveryUnit {
    std::optional<EstimateFeesDto> unit;
};
struct OnChangeShippingFee {
    double fee = 0;
};
struct OnConfirm {
    std::function<void(Order)> onDone;
    QString note;
};
}  // namespace DeliveryUnitEvents

// Carrier selection for one delivery order: the linked partners' fee estimates for the order's
// delivery point, one service chosen (or the shop's own delivery), its fee adjustable, and the
// choice written into the order handed back. Stores nothing itself.
class DeliveryUnitBloc : public Bloc<DeliveryUnitState> {
public:
    DeliveryUnitBloc(DeliveryUnitEnvironment environment, Order order, QObject* parent = nullptr);

    // The estimate request for an order (one package, all dimensions 0); none without a
    // delivery point.
    static std::optional<Json> estimateRequest(const Order& order);
    // The order with the chosen service, fee, note and time written in.
    static Order applyChoice(Order order, const EstimateFeesDto& unit, const QString& note,
                             const QString& now, const std::optional<QString>& branchAddress);

private:
    DeliveryUnitEnvironment env_;
};
