#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "data/base_param.h"

struct ApiResponse;
struct OrderCycleByDateResponse;
struct OrderCycleResponse;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The list query of order cycles ("/api/v2/order-cycles"): the date range and optional filters;
// empty entries are left out.
class GetOrderCyclesParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;

    QDateTime dateFrom;
    QDateTime dateTo;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> customerId;
    std::optional<QString> keyword;
    std::optional<std::int64_t> relationId;
    bool byDate = false;
};

// The order-cycle calls of the cloud service; a cycle's own path is the list path, "/" and its id.
class OrderCycleRemote {
public:
    virtual ~OrderCycleRemote() = default;
    virtual QCoro::Task<ApiResponse> getOrderCycles(Json query) = 0;
    virtual QCoro::Task<ApiResponse> getOrderCycleById(std::int64_t id, Json body) = 0;
    virtual QCoro::Task<ApiResponse> createOrderCycle(Json json) = 0;
    virtual QCoro::Task<ApiResponse> updateOrderCycle(std::int64_t id, Json json) = 0;
    // True when the answer's data is not null.
    virtual QCoro::Task<bool> deleteOrderCycle(std::int64_t id, Json body) = 0;
};

class OrderCycleRemoteImpl : public OrderCycleRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit OrderCycleRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getOrderCycles(Json query) override;
    QCoro::Task<ApiResponse> getOrderCycleById(std::int64_t id, Json body) override;
    QCoro::Task<ApiResponse> createOrderCycle(Json json) override;
    QCoro::Task<ApiResponse> updateOrderCycle(std::int64_t id, Json json) override;
    QCoro::Task<bool> deleteOrderCycle(std::int64_t id, Json body) override;

private:
    RestApiClient& client();
    ClientSource client_;
};

// Reads the cycle answers. A one-cycle, create or change answer whose data is no object throws
// ModelParseError; a list answer without a list gives an empty list.
class OrderCycleRepository {
public:
    virtual ~OrderCycleRepository() = default;
    virtual QCoro::Task<QList<OrderCycleByDateResponse>> getOrderCyclesByDate(Json query) = 0;
    virtual QCoro::Task<OrderCycleResponse> getOrderCycleById(std::int64_t id, Json body) = 0;
    virtual QCoro::Task<OrderCycleResponse> createOrderCycle(Json json) = 0;
    virtual QCoro::Task<OrderCycleResponse> updateOrderCycle(std::int64_t id, Json json) = 0;
    virtual QCoro::Task<bool> deleteOrderCycle(std::int64_t id, Json body) = 0;
};

class OrderCycleRepositoryImpl : public OrderCycleRepository {
public:
    explicit OrderCycleRepositoryImpl(std::shared_ptr<OrderCycleRemote> remote);
    QCoro::Task<QList<OrderCycleByDateResponse>> getOrderCyclesByDate(Json query) override;
    QCoro::Task<OrderCycleResponse> getOrderCycleById(std::int64_t id, Json body) override;
    QCoro::Task<OrderCycleResponse> createOrderCycle(Json json) override;
    QCoro::Task<OrderCycleResponse> updateOrderCycle(std::int64_t id, Json json) override;
    QCoro::Task<bool> deleteOrderCycle(std::int64_t id, Json body) override;

private:
    std::shared_ptr<OrderCycleRemote> remote_;
};
