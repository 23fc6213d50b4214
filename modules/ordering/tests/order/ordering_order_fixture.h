#pragma once

// A small shop for the order machine's tests: products, tables, a stored-order stand-in with a
// change signal, a customer list, permissions the test can take away, all on a ManualClock and
// a drafts box in a temporary folder. No network, no store.

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/clock.h"
#include "common/completer.h"
#include "data/entities/order/order_item.h"
#include "draftor/draft_box.h"
#include "ordering/order/ordering_order_bloc.h"
#include "resources/app_locale.h"
#include "resources/s.h"

class OrderingStoreSignal : public QObject {
    Q_OBJECT
signals:
    void changed();
};

inline constexpr std::int64_t kOrderingShopId = 77;
inline constexpr std::int64_t kOrderingAccountId = 5;

// The world outside the order machine.
struct OrderingWorld {
    OrderingStoreSignal storeSignal;
    std::map<QString, Order> stored;
    std::map<std::int64_t, Table> tables;
    std::map<std::int64_t, OrderCustomer> customers;
    std::set<QString> denied;
    ShopOptions shop;
    std::vector<QString> toasts;
    int tableLookups = 0;
    // The merge or move in flight waits for the test's answer.
    int tableOperations = 0;
    std::optional<Completer<OrderTableOperationResult>> tableAnswer;
    int nextId = 0;
    std::int64_t shopId = kOrderingShopId;

    void store(Order order) {
        stored[order.localId] = std::move(order);
        emit storeSignal.changed();
    }

    QCoro::Task<OrderTableOperationResult> answerTableOperation() {
        ++tableOperations;
        Completer<OrderTableOperationResult> answer;
        tableAnswer = answer;
        OrderTableOperationResult result = co_await answer.future();
        co_return result;
    }

    OrderingOrderEnvironment environment(DraftBox* box) {
        OrderingOrderEnvironment env;
        env.session = [this] {
            OrderSession session;
            session.shopId = shopId;
            session.accountId = kOrderingAccountId;
            session.accountName = QStringLiteral("Thu ngân");
            session.deviceId = QStringLiteral("device-1");
            session.now = Clock::instance().now();
            session.newLocalId = [this] {
                return QStringLiteral("1000000000000000000000000%1").arg(++nextId, 6, 10,
                                                                         QLatin1Char('0'));
            };
            session.newCodePart = [](const QString&) { return QStringLiteral("ABCDEFGH"); };
            return session;
        };
        env.moneyContext = [] {
            OrderMoneyContext context;
            context.now = Clock::instance().now();
            return context;
        };
        env.shopOptions = [this] { return shop; };
        env.loadTable = [this](std::int64_t id) -> std::optional<Table> {
            ++tableLookups;
            if (auto it = tables.find(id); it != tables.end()) return it->second;
            return std::nullopt;
        };
        env.loadCustomer = [this](std::int64_t id) -> QCoro::Task<std::optional<OrderCustomer>> {
            if (auto it = customers.find(id); it != customers.end()) co_return it->second;
            throw OrderCustomerNotFound();
        };
        env.loadStoredOrder = [this](const QString& id) -> std::optional<Order> {
            if (auto it = stored.find(id); it != stored.end()) return it->second;
            return std::nullopt;
        };
        env.checkPermission = [this](const QString& name) { return !denied.count(name); };
        env.showToastError = [this](const QString& text) { toasts.push_back(text); };
        env.showToastSuccess = [this](const QString& text) { toasts.push_back(text); };
        env.mergeTable = [this](Order, Order, bool) { return answerTableOperation(); };
        env.moveTable = [this](Order, Table, bool) { return answerTableOperation(); };
        env.reflex.subscribeOrderChanges = [this](QObject* context, std::function<void()> fn) {
            return QObject::connect(&storeSignal, &OrderingStoreSignal::changed, context,
                                    std::move(fn));
        };
        env.reflex.queryOrders = [this](const QString& id) {
            std::vector<Order> out;
            if (auto it = stored.find(id); it != stored.end()) out.push_back(it->second);
            return out;
        };
        env.reflex.loadOrder = env.loadStoredOrder;
        env.reflex.showToastSuccess = [this](const QString& text) { toasts.push_back(text); };
        env.draftBox = box;
        return env;
    }
};

inline Product orderingProduct(std::int64_t id, double price = 20000, std::int64_t type = 1) {
    Product product = Product::create();
    product.productId = id;
    product.productName = QStringLiteral("Món %1").arg(id);
    product.price = price;
    product.productType = type;
    return product;
}

// A saved line of order `orderId`.
inline OrderItem orderingSavedLine(const QString& orderId, const QString& id,
                                   std::int64_t productId, double number) {
    OrderItem line(id, orderId, kOrderingShopId, productId, productId,
                   QStringLiteral("Món %1").arg(productId));
    line.number = number;
    line.price = 20000;
    line.productPrice = 20000;
    line.productType = 1;
    line.status = 4;  // ready: saved and no longer pending
    line.orderProductVersionCode = 1;
    return line;
}

inline Order orderingSavedOrder(const QString& id, std::vector<OrderItem> lines) {
    Order order(id, kOrderingShopId);
    order.status = 1;
    order.versionCode = 3;
    order.code = QStringLiteral("HD0001");
    order.personNum = 2;
    order.orderItems.set(std::move(lines));
    return order;
}

// Delivers the queued events (and what they queue) of every state machine.
inline void orderingDrain() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Drains, then deletes what closed routes left for deletion. A test runs outside the
// application's event loop: a deletion asked for from the test's own call stack would otherwise
// wait for whichever nested loop comes next, so "closed" would depend on what else runs.
inline void orderingDrainAndDelete() {
    orderingDrain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class OrderingOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        box.open(dir.path());
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    }

    OrderingOrderBloc& make() {
        bloc = std::make_unique<OrderingOrderBloc>(world.environment(&box), &counter);
        return *bloc;
    }
    OrderingOrderBloc& start(OnInitOrderingOrder init = {}) {
        make().add(std::move(init));
        orderingDrain();
        return *bloc;
    }
    const Order& order() const { return bloc->state().order(); }
    std::vector<OrderItem> lines() const { return order().orderItems.items(); }

    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2024, 5, 1), QTime(12, 0))};
    ScopedClockOverride useClock{clock};
    DraftBox box;
    OrderingWorld world;
    OrderProductCounter counter;
    std::unique_ptr<OrderingOrderBloc> bloc;
};
