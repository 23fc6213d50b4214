#pragma once

// A serving board over an in-memory order store: commits call the watchers as the order box
// would, the counter computer's save can be held open, and the handheld link records what it
// was sent.

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/clock.h"
#include "common/completer.h"
#include "data/entities/order/order_item_attributes.h"
#include "order_serving/order_serving_bloc.h"
#include "resources/app_locale.h"
#include "resources/s.h"

namespace serving_fakes {

// The board's toasts and labels are Vietnamese texts.
inline void loadTexts() {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
}

inline constexpr std::int64_t kNew = 1001;
inline constexpr std::int64_t kInProgress = 1002;
inline constexpr std::int64_t kCompleted = 1009;

inline std::vector<OrderStatus> shopStatuses(bool withNew = true) {
    auto make = [](std::int64_t id, const char* name) {
        OrderStatus s;
        s.statusId = id;
        s.name = QString::fromUtf8(name);
        return s;
    };
    std::vector<OrderStatus> out;
    if (withNew) {
        OrderStatus fresh = make(kNew, "Mới");
        fresh.newOrderDefaultFlg = 1;
        fresh.color = QStringLiteral("#112233");
        out.push_back(fresh);
    }
    OrderStatus cooking = make(kInProgress, "Đang nấu");
    cooking.startingServiceFlg = 1;
    out.push_back(cooking);
    OrderStatus done = make(kCompleted, "Xong");
    done.defaultCompleteFlg = 1;
    out.push_back(done);
    return out;
}

inline OrderItem line(const QString& orderId, const QString& id, std::int64_t productId,
                      std::optional<std::int64_t> status, double number = 1) {
    OrderItem l(id, orderId, 1, productId, productId, QStringLiteral("Món %1").arg(productId));
    l.status = status;
    l.number = number;
    l.unitId = 1;
    l.orderProductVersionCode = 1;
    return l;
}

inline Order order(const QString& localId, std::int64_t status, std::vector<OrderItem> lines,
                   std::optional<QString> orderDate = QStringLiteral("2024-01-01 08:00:00")) {
    Order o(localId, 1);
    o.code = QStringLiteral("C-") + localId;
    o.status = status;
    o.orderDate = orderDate;
    o.versionCode = 1;
    o.orderItems.set(std::move(lines));
    return o;
}

struct FakeServingWorld {
    std::map<QString, Order> stored;
    std::vector<OrderStatus> statuses = shopStatuses();
    std::vector<std::function<void()>> watchers;
    bool cashier = true;
    // When set, every save waits for it before it stores.
    std::shared_ptr<Completer<void>> holdSaves;
    std::optional<QString> refuseSaveWith;
    std::vector<Order> saved;
    std::vector<DataFromPDA> sentToCashier;
    std::function<MessageResponse(const DataFromPDA&)> cashierAnswer = [](const DataFromPDA&) {
        MessageResponse r;
        r.status = SocketStatus::success;
        return r;
    };
    std::vector<QString> toasts;
    int noConnectionDialogs = 0;

    void put(Order o) {
        stored[o.localId] = std::move(o);
        for (auto& w : watchers) w();
    }

    static bool hidden(const Order& o) {
        return o.status == 5 || o.status == 8 || o.status == kCompleted;
    }

    OrderServingEnvironment environment() {
        OrderServingEnvironment env;
        env.loadAllOrderStatuses = [this] { return statuses; };
        env.loadOrders = [this](const LoadOrdersParam&) {
            std::vector<Order> out;
            for (const auto& [id, o] : stored) {
                if (!hidden(o)) out.push_back(o.clone());
            }
            return out;
        };
        env.loadOrder = [this](const QString& id) -> std::optional<Order> {
            auto it = stored.find(id);
            if (it == stored.end()) return std::nullopt;
            return it->second.clone();
        };
        env.saveOrderLocally = [this](const Order& o) { put(o.clone()); };
        env.watchOrders = [this](QObject* context, std::function<void()> onChange) {
            QPointer<QObject> alive(context);
            watchers.push_back([alive, onChange] {
                if (alive) onChange();
            });
        };
        env.isCashier = [this] { return cashier; };
        env.saveOrder = [this](Order o) { return save(this, std::move(o)); };
        env.sendToCashier = [this](DataFromPDA request) { return send(this, std::move(request)); };
        env.showNoConnectionToCashier = [this]() -> QCoro::Task<void> {
            ++noConnectionDialogs;
            co_return;
        };
        env.showToastError = [this](const QString& text) { toasts.push_back(text); };
        return env;
    }

    static QCoro::Task<SaveOrderResult> save(FakeServingWorld* world, Order o) {
        if (auto gate = world->holdSaves) co_await gate->future();
        if (world->refuseSaveWith) co_return SaveOrderResult::failure(*world->refuseSaveWith);
        world->saved.push_back(o.clone());
        world->put(o.clone());
        co_return SaveOrderResult::success(std::move(o));
    }

    static QCoro::Task<MessageResponse> send(FakeServingWorld* world, DataFromPDA request) {
        world->sentToCashier.push_back(request);
        co_return world->cashierAnswer(request);
    }
};

inline const OrderItem* findLine(const Order& o, const QString& id) {
    for (const OrderItem& l : o.orderItems) {
        if (l.orderProductLocalId == id) return &l;
    }
    return nullptr;
}

}  // namespace serving_fakes
