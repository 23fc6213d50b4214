#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "common/enums/order_enums.h"
#include "common/json.h"
#include "data/order_cycle/order_cycle_repository.h"
#include "network/models/order_cycle_response.h"

// The order made for one occurrence of a cycle.
struct OrderCycleOrderDto {
    QString id;
    PaymentStatusEnum paymentStatus = PaymentStatusEnum::unpaid;
    std::optional<double> paidTotal;
    std::optional<double> grandTotal;

    // A payment status that names no status reads as unpaid.
    static OrderCycleOrderDto fromModel(const RecurringOrderResponse& response);
};

// One occurrence of a cycle in a date-range list.
struct OrderCycleDto {
    std::int64_t id = 0;
    QDateTime startDate;
    std::optional<QDateTime> nextStartDate;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    QList<RecurringProductResponse> products;
    QString note;
    std::optional<OrderCycleOrderDto> order;
    std::optional<std::int64_t> relationId;

    // `now` stands in for a missing or unreadable start.
    static OrderCycleDto fromResponse(const OrderCycleByDateResponse& response, const QDateTime& now);
};

// The order-cycle screens' data access; nothing of a cycle is stored on the device.
class OrderCycleUseCase {
public:
    explicit OrderCycleUseCase(std::shared_ptr<OrderCycleRepository> repository);

    // Always a by-date query, whatever `param.byDate` says.
    QCoro::Task<QList<OrderCycleDto>> getOrderCycles(GetOrderCyclesParam param);
    // A cycle without "rule_event" throws ModelParseError.
    QCoro::Task<OrderCycleResponse> getOrderCycleMasterById(std::int64_t id, Json body);
    QCoro::Task<OrderCycleResponse> createOrderCycle(Json master);
    QCoro::Task<OrderCycleResponse> updateOrderCycle(std::int64_t id, Json master);
    QCoro::Task<bool> deleteOrderCycle(std::int64_t id, Json body);

private:
    std::shared_ptr<OrderCycleRepository> repository_;
};
