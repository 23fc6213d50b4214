#include "domain/order_cycle_use_case.h"

#include "common/clock.h"
#include "common/enums/enum_table.h"
#include "common/utils/date_time_utils.h"
#include "network/models/model_parse_error.h"

#include <QCoro/QCoroTask>

namespace {

OrderCycleResponse orderCycleWithRule(OrderCycleResponse response) {
    if (!response.ruleEvent) {
        throw ModelParseError(QStringLiteral("OrderCycleMasterDto"), QStringLiteral("rule_event"),
                              QStringLiteral("is missing"));
    }
    return response;
}

}  // namespace

OrderCycleOrderDto OrderCycleOrderDto::fromModel(const RecurringOrderResponse& response) {
    OrderCycleOrderDto dto;
    dto.id = response.id.value_or(QString());
    if (response.paymentStatus) {
        dto.paymentStatus =
            enumFromId<PaymentStatusEnum>(*response.paymentStatus).value_or(PaymentStatusEnum::unpaid);
    }
    dto.paidTotal = response.paidTotal;
    dto.grandTotal = response.grandTotal;
    return dto;
}

OrderCycleDto OrderCycleDto::fromResponse(const OrderCycleByDateResponse& response,
                                          const QDateTime& now) {
    OrderCycleDto dto;
    dto.startDate = DateTimeUtils::tryParse(response.dtstart).value_or(now);
    dto.nextStartDate = DateTimeUtils::tryParse(response.dtstartNext);
    if (!response.info) return dto;
    const OrderCycleResponse& info = *response.info;
    dto.id = info.id.value_or(0);
    dto.customerId = info.customerId;
    if (!dto.customerId && info.customer) dto.customerId = info.customer->id;
    if (info.customer) {
        dto.customerName = info.customer->name;
        dto.customerPhone = info.customer->tel;
    }
    dto.products = info.products.value_or(QList<RecurringProductResponse>{});
    dto.note = info.note.value_or(QString());
    if (info.orders && !info.orders->isEmpty()) dto.order = OrderCycleOrderDto::fromModel(info.orders->front());
    dto.relationId = info.relationId;
    return dto;
}

OrderCycleUseCase::OrderCycleUseCase(std::shared_ptr<OrderCycleRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<QList<OrderCycleDto>> OrderCycleUseCase::getOrderCycles(GetOrderCyclesParam param) {
    param.byDate = true;
    const QList<OrderCycleByDateResponse> list = co_await repository_->getOrderCyclesByDate(param.toMap());
    const QDateTime now = Clock::instance().now();
    QList<OrderCycleDto> cycles;
    for (const OrderCycleByDateResponse& item : list) cycles.push_back(OrderCycleDto::fromResponse(item, now));
    co_return cycles;
}

QCoro::Task<OrderCycleResponse> OrderCycleUseCase::getOrderCycleMasterById(std::int64_t id, Json body) {
    co_return orderCycleWithRule(co_await repository_->getOrderCycleById(id, std::move(body)));
}

QCoro::Task<OrderCycleResponse> OrderCycleUseCase::createOrderCycle(Json master) {
    co_return co_await repository_->createOrderCycle(std::move(master));
}

QCoro::Task<OrderCycleResponse> OrderCycleUseCase::updateOrderCycle(std::int64_t id, Json master) {
    co_return co_await repository_->updateOrderCycle(id, std::move(master));
}

QCoro::Task<bool> OrderCycleUseCase::deleteOrderCycle(std::int64_t id, Json body) {
    co_return co_await repository_->deleteOrderCycle(id, std::move(body));
}
