#pragma once

// The roads of a save, a cancel and a print, faked: a processing queue that stores into the
// world's orders, a print queue that records each job, and a counter computer that answers what
// the test tells it. Each can be told to wait until the test lets it go.

#include <deque>

#include "ordering_order_fixture.h"

struct OrderingSaveCall {
    Order order;
    OrderProcessingPriority priority;
    int delay = 0;
    bool online = false;
};

struct OrderingPrintJob {
    Order order;
    TypePrint kind;
};

struct OrderingRoads {
    OrderingWorld* world;
    bool cashier = true;
    OrderingPrintSwitches switches;
    std::optional<std::int64_t> newStatus = 1;
    // The queue: refuses with this text when set.
    std::optional<QString> refuseSave;
    bool holdSaves = false;
    std::deque<Completer<bool>> heldSaves;
    std::vector<OrderingSaveCall> saves;
    // The printer.
    std::vector<OrderingPrintJob> prints;
    bool holdPrints = false;
    std::deque<Completer<bool>> heldPrints;
    bool printerWorks = true;
    std::vector<QString> printedIds;  // what a kitchen job reports printed
    std::vector<QString> scheduled;
    // The counter computer.
    std::vector<OrderingCashierRequest> requests;
    std::deque<OrderingCashierAnswer> answers;
    std::vector<QString> dialogs;
    int noConnectionDialogs = 0;
    int terminalDialogs = 0;
    std::vector<bool> retryAnswers;
    // Cancel.
    std::set<QString> uploading;
    int cancels = 0;
    bool holdCancels = false;
    std::deque<Completer<bool>> heldCancels;

    void install(OrderingOrderEnvironment& env) {
        env.isCashier = [this] { return cashier; };
        env.newOrderStatusId = [this] { return newStatus; };
        env.printSwitches = [this] { return switches; };
        env.saveOrder = [this](Order order, OrderProcessingPriority priority, OrderSource, int delay,
                               bool online) { return save(std::move(order), priority, delay, online); };
        env.storeOrder = [this](const Order& order) { world->stored[order.localId] = order; };
        env.scheduleSync = [this](const QString& id) { scheduled.push_back(id); };
        env.print = [this](Order order, TypePrint kind) { return print(std::move(order), kind); };
        env.chooseTemplate = [](TypePrint) -> QCoro::Task<OrderingTemplateChoice> {
            co_return OrderingTemplateChoice{false, 9};
        };
        env.sendToCashier = [this](OrderingCashierRequest request) {
            return answer(std::move(request));
        };
        env.showNoConnectionToCashier = [this]() -> QCoro::Task<void> {
            ++noConnectionDialogs;
            co_return;
        };
        env.showErrorDialog = [this](QString, QString message) -> QCoro::Task<void> {
            dialogs.push_back(message);
            co_return;
        };
        env.askRetry = [this](QString, QString message) -> QCoro::Task<bool> {
            dialogs.push_back(message);
            if (retryAnswers.empty()) co_return false;
            const bool again = retryAnswers.front();
            retryAnswers.erase(retryAnswers.begin());
            co_return again;
        };
        env.showTerminalStateDialog = [this](Order) -> QCoro::Task<void> {
            ++terminalDialogs;
            co_return;
        };
        env.waitsForUpload = [this](const QString& id) { return uploading.count(id) > 0; };
        env.cancelOrderRemote = [this](QString id, QString reason,
                                       std::int64_t) -> QCoro::Task<std::optional<Order>> {
            ++cancels;
            if (holdCancels) {
                Completer<bool> gate;
                heldCancels.push_back(gate);
                co_await gate.future();
            }
            Order order = world->stored.count(id) ? world->stored[id] : Order(id, kOrderingShopId);
            order.status = 5;
            order.cancelReason = reason;
            world->stored[id] = order;
            co_return order;
        };
    }

    QCoro::Task<SaveOrderResult> save(Order order, OrderProcessingPriority priority, int delay,
                                      bool online) {
        saves.push_back({order, priority, delay, online});
        if (holdSaves) {
            Completer<bool> gate;
            heldSaves.push_back(gate);
            co_await gate.future();
        }
        if (refuseSave) co_return SaveOrderResult::failure(*refuseSave);
        if (!order.code || order.code->isEmpty()) order.code = QStringLiteral("HD0100");
        world->stored[order.localId] = order;
        co_return SaveOrderResult::success(order);
    }

    QCoro::Task<OrderingPrintOutcome> print(Order order, TypePrint kind) {
        prints.push_back({order, kind});
        if (holdPrints) {
            Completer<bool> gate;
            heldPrints.push_back(gate);
            co_await gate.future();
        }
        OrderingPrintOutcome outcome;
        outcome.success = printerWorks;
        if (printerWorks && kind == TypePrint::kitchen) outcome.itemPrinted = printedIds;
        co_return outcome;
    }

    QCoro::Task<OrderingCashierAnswer> answer(OrderingCashierRequest request) {
        requests.push_back(request);
        if (answers.empty()) co_return OrderingCashierAnswer{OrderingCashierStatus::success, {}, {}};
        OrderingCashierAnswer next = answers.front();
        answers.pop_front();
        co_return next;
    }

    int printsOf(TypePrint kind) const {
        int n = 0;
        for (const OrderingPrintJob& job : prints) n += job.kind == kind;
        return n;
    }
};

// The order machine on the faked roads.
class OrderingRoadsTest : public OrderingOrderTest {
protected:
    OrderingOrderBloc& startOn(const Order& order) {
        OrderingOrderEnvironment env = world.environment(&box);
        roads.install(env);
        bloc = std::make_unique<OrderingOrderBloc>(env, &counter, false, online);
        bloc->savedCallback = [this] { ++savedCalls; };
        OnInitOrderingOrder init;
        init.order = order;
        bloc->add(init);
        orderingDrain();
        world.stored[order.localId] = *bloc->baselineOrder();
        bloc->add(OnToggleOrderReflexing{true});
        orderingDrain();
        return *bloc;
    }
    static void release(std::deque<Completer<bool>>& held) {
        while (!held.empty()) {
            Completer<bool> gate = held.front();
            held.pop_front();
            gate.complete(true);
            orderingDrain();
        }
    }

    OrderingRoads roads{&world};
    bool online = false;
    int savedCalls = 0;
};

inline OrderItem orderingNewLine(const QString& orderId, const QString& id, std::int64_t productId) {
    OrderItem line = orderingSavedLine(orderId, id, productId, 1);
    line.status = -1;
    return line;
}
