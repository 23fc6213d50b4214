#pragma once

#include <QCoroTask>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/device/shop_device.h"
#include "order_fixture.h"
#include "socket_manager/checkin_request_handler.h"
#include "socket_manager/link_connection.h"
#include "socket_manager/message.h"
#include "socket_manager/pda_request_handler.h"

// A registered client connection that keeps what the cashier sends it.
class RecordingConnection : public LinkConnection {
public:
    explicit RecordingConnection(QString code = QStringLiteral("PDA-1")) : code_(std::move(code)) {}
    QCoro::Task<bool> send(Message message) override {
        sent.push_back(std::move(message));
        co_return true;
    }
    QString deviceCode() const override { return code_; }
    POSDeviceType deviceType() const override { return POSDeviceType::pda; }
    QString describe() const override { return QStringLiteral("test"); }

    std::vector<Message> answers() const {
        std::vector<Message> out;
        for (const auto& m : sent)
            if (m.type != MessageType::pdaNotification) out.push_back(m);
        return out;
    }
    std::vector<Message> notices() const {
        std::vector<Message> out;
        for (const auto& m : sent)
            if (m.type == MessageType::pdaNotification) out.push_back(m);
        return out;
    }

    std::vector<Message> sent;

private:
    QString code_;
};

// The cashier's side of request handling over an in-memory order store and a printer that can
// be stopped: every save, print and code taken is recorded.
struct CashierWorld {
    std::map<QString, Order> orders;
    std::vector<Order> saves;
    std::vector<HandheldPrintJob> prints;
    bool printerStopped = false;
    bool shiftOpen = true;
    int codesTaken = 0;
    std::vector<QString> returnedCodes;
    bool billWhenPayment = false;
    bool kitchenWhenPayment = false;

    PdaRequestHandler::Environment pdaEnvironment() {
        PdaRequestHandler::Environment env;
        env.canOrder = [this]() { return shiftOpen; };
        env.loadOrder = [this](const QString& id) -> std::optional<Order> {
            auto it = orders.find(id);
            if (it == orders.end()) return std::nullopt;
            return it->second;
        };
        env.saveOrder = [this](Order order, OrderProcessingPriority, OrderSource, int) -> QCoro::Task<ProcessResult> {
            saves.push_back(order);
            orders[order.localId] = order;
            co_return ProcessResult{true, MergeResult::success(order), {order}};
        };
        env.recalculate = [](const Order& o) { return o; };
        env.splitOrder = [this](Order order, std::map<std::int64_t, double>)
            -> QCoro::Task<std::optional<std::pair<Order, Order>>> {
            Order second(order.localId + "-split", order.shopId);
            saves.push_back(order);
            saves.push_back(second);
            co_return std::make_pair(order, second);
        };
        env.mergeTable = [this](Order away, Order target) -> QCoro::Task<std::pair<bool, QString>> {
            away.status = 8;
            orders[away.localId] = away;
            orders[target.localId] = target;
            saves.push_back(away);
            saves.push_back(target);
            co_return std::make_pair(true, QString());
        };
        env.isSyncing = [](const QString&) { return false; };
        env.cancelOrder = [this](Order order, QString) -> QCoro::Task<std::pair<std::optional<Order>, QString>> {
            order.status = 5;
            orders[order.localId] = order;
            saves.push_back(order);
            co_return std::make_pair(std::optional<Order>(order), QString());
        };
        env.acquireCode = [this]() { return QStringLiteral("CH%1").arg(++codesTaken, 5, 10, QChar('0')); };
        env.returnCode = [this](const QString& code) {
            // The pool's rule as far as these tests need it: only codes it handed out, once.
            for (int n = 1; n <= codesTaken; ++n) {
                const QString own = QStringLiteral("CH%1").arg(n, 5, 10, QChar('0'));
                if (own == code && std::find(returnedCodes.begin(), returnedCodes.end(), code) == returnedCodes.end()) {
                    returnedCodes.push_back(code);
                    return true;
                }
            }
            return false;
        };
        env.print = [this](HandheldPrintJob job) -> QCoro::Task<HandheldPrintOutcome> {
            prints.push_back(job);
            HandheldPrintOutcome outcome;
            outcome.success = !printerStopped;
            for (const auto& line : job.order.orderItems.items())
                (printerStopped ? outcome.failedItemIds : outcome.printedItemIds).push_back(line.orderProductLocalId);
            co_return outcome;
        };
        env.printBillWhenPayment = [this]() { return billWhenPayment; };
        env.printKitchenWhenPayment = [this](const Order&, const std::optional<Json>&) { return kitchenWhenPayment; };
        return env;
    }

    CheckinRequestHandler::Environment checkinEnvironment(int tableCount = 2) {
        CheckinRequestHandler::Environment env;
        env.canOrder = [this]() { return shiftOpen; };
        env.saveOrder = [this](Order order, OrderProcessingPriority, OrderSource) -> QCoro::Task<ProcessResult> {
            saves.push_back(order);
            orders[order.localId] = order;
            co_return ProcessResult{true, MergeResult::success(order), {order}};
        };
        auto counter = std::make_shared<int>(0);
        env.builder.newLocalOrder = [counter]() {
            Order o(QStringLiteral("checkin-%1").arg(++*counter), order_fixture::kShopId);
            o.codeLocal = QStringLiteral("L%1").arg(*counter);
            return o;
        };
        env.builder.findStaff = [](std::int64_t id) -> std::optional<CheckinOrderBuilder::StaffRef> {
            if (id == 501) return CheckinOrderBuilder::StaffRef{QStringLiteral("Lan")};
            return std::nullopt;
        };
        env.builder.loadTables = [tableCount]() {
            std::vector<CheckinOrderBuilder::TableRef> tables;
            for (int i = 1; i <= tableCount; ++i)
                tables.push_back({OrderTableRef{i, QStringLiteral("Bàn %1").arg(i), 1, QStringLiteral("Tầng 1")}});
            return tables;
        };
        env.builder.busyTableIds = [this]() {
            std::set<std::int64_t> busy;
            for (const auto& [id, o] : orders)
                if (o.tableId) busy.insert(*o.tableId);
            return busy;
        };
        env.builder.makeLine = [](const Order& order, std::int64_t productId, double quantity,
                                  std::optional<std::int64_t> status, const std::vector<std::int64_t>&,
                                  const QDateTime&) -> std::optional<OrderItem> {
            if (productId >= 900) return std::nullopt;
            OrderItem line(order.localId + QStringLiteral("-%1").arg(productId), order.localId, order.shopId,
                           productId, productId, QStringLiteral("Dịch vụ %1").arg(productId));
            line.number = quantity;
            line.status = status;
            return line;
        };
        return env;
    }
};

inline ShopDevice socketTestShopDevice(const QString& code, POSDeviceType type) {
    ShopDevice device;
    device.shopId = order_fixture::kShopId;
    device.deviceCode = code;
    device.deviceType = enumId(type);
    device.name = code;
    return device;
}
