#pragma once

// A real order store in a temporary folder behind the processing queue, a code pool that counts,
// and a printer that records what it was asked to print. Shared by the queue, saving, split,
// table and online-order tests.

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/clock.h"
#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_processing.h"
#include "data/entities/order/order_status.h"
#include "data/order/order_code_source.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "domain/order_use_case.h"
#include "network/api_response.h"
#include "services/order_processing_queue.h"
#include "services/order_ticket_printer.h"
#include "services/save_order_helper.h"
#include "sync_wait.h"

class ServicesOrderRemote : public OrderRemote {
public:
    QCoro::Task<ApiResponse> getListOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> addOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> updateOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> deleteOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> updateOrderStatusNumericalOrder(Json) override {
        co_return ApiResponse{};
    }
    QCoro::Task<ApiResponse> syncOrder(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> syncOrderComplete(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> getOrderDetail(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> getExternalOrderDetail(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> cancelOrder(QString, Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> cancelDelivery(QString, Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> updateMultiPayMethods(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> topUpPrepaidCard(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> getListOrder(Json map) override {
        listRequests.push_back(map);
        if (!listOrders) co_return ApiResponse{};
        co_return listOrders(map);
    }
    QCoro::Task<ApiResponse> getOrdersByStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> getOrdersByPaymentStatus(Json) override { co_return ApiResponse{}; }

    // The server's answer to "/api/getListOrder" (it may throw); an empty answer without it.
    std::function<ApiResponse(const Json&)> listOrders;
    std::vector<Json> listRequests;
};

// Codes "CH00001", "CH00002", ... in the save's transaction, so a rolled-back save gives its
// number back; `failOnNext` makes the next code request throw (a store failure mid-save).
class ServicesCodeSource : public OrderCodeSource {
public:
    QString acquireCode() override {
        if (failOnNext || failTimes > 0) {
            failOnNext = false;
            if (failTimes > 0) --failTimes;
            throw std::runtime_error("disk full");
        }
        return QStringLiteral("CH%1").arg(++next, 5, 10, QLatin1Char('0'));
    }
    int next = 0;
    bool failOnNext = false;
    int failTimes = 0;  // the next code requests that throw, like a store busy for a while
};

class ServicesPrinter : public OrderTicketPrinter {
public:
    struct Job {
        OrderPrintKind kind;
        QString tableTo;
        QString mergeCode;
        QStringList lineIds;
    };
    QCoro::Task<OrderPrintOutcome> print(Order order, OrderPrintKind kind, QString tableTo,
                                         QString orderMergeCode) override {
        Job job{kind, tableTo, orderMergeCode, {}};
        for (const OrderItem& line : order.orderItems) job.lineIds << line.orderProductLocalId;
        jobs.push_back(job);
        OrderPrintOutcome outcome;
        outcome.type = OrderPrintOutcome::Type::success;
        outcome.printedLineIds = job.lineIds;
        co_return outcome;
    }
    std::vector<Job> jobs;
};

class OrderServicesTest : public ::testing::Test {
public:
    // The store and the order use case over `folder`, as the program opens them.
    static void openOrders(const QString& folder, std::shared_ptr<ServicesCodeSource> codes,
                           std::shared_ptr<AppDatabase>& database,
                           std::shared_ptr<OrderUseCase>& orders,
                           std::shared_ptr<ServicesOrderRemote> remote = nullptr) {
        database = std::make_shared<AppDatabase>(store::Store::open(folder, store::getStoreModel()),
                                                 [] { return true; });
        auto local = std::make_shared<OrderLocalImpl>(database, [codes] { return codes; });
        auto repository =
            std::make_shared<OrderRepositoryImpl>(remote ? remote : std::make_shared<ServicesOrderRemote>(), local);
        OrderUseCase::Hooks hooks;
        hooks.reportError = [](const QString&, const QString&, const Json&) {};
        hooks.pushOrderStatusSync = [] {};
        hooks.shiftLocalId = [] { return std::optional<std::int64_t>(); };
        orders = std::make_shared<OrderUseCase>(repository, std::move(hooks));
    }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        openOrders(dir_.path(), codes_, database_, orders_, remote_);
        OrderStatus completed;
        completed.statusId = 14;
        completed.name = QStringLiteral("Hoàn thành");
        completed.defaultCompleteFlg = 1;
        OrderStatus fresh;
        fresh.statusId = 16;
        fresh.name = QStringLiteral("Đơn mới");
        fresh.newOrderDefaultFlg = 1;
        orders_->saveAllOrderStatus({completed, fresh});
        queue_ = std::make_unique<OrderProcessingService>(queueEnvironment());
    }

    OrderProcessingService::Environment queueEnvironment() {
        OrderProcessingService::Environment env;
        env.database = database_;
        env.orders = orders_;
        env.isCashier = [this] { return cashier_; };
        env.scheduleSync = [this](const QString& id, int delay) {
            scheduled_.push_back({id, delay});
        };
        int counter = 0;
        env.newLocalId = [counter]() mutable {
            return QStringLiteral("NEW%1").arg(++counter);
        };
        return env;
    }

    static OrderItem line(const QString& orderId, const QString& id, double number,
                          std::int64_t version = 1) {
        OrderItem item(id, orderId, 77, 1, 1, QStringLiteral("Trà đào"));
        item.number = number;
        item.price = 30000;
        item.status = 1;
        item.orderProductVersionCode = version;
        return item;
    }

    static Order order(const QString& id, std::vector<OrderItem> lines, std::int64_t version = 1) {
        Order o(id, 77);
        o.status = 16;
        o.versionCode = version;
        o.orderDate = QStringLiteral("2024-05-01 12:00:00");
        o.synFlag = 1;
        o.tableId = 5;
        o.tableName = QStringLiteral("Bàn 5");
        o.areaName = QStringLiteral("Tầng 1");
        o.orderItems.set(std::move(lines));
        return o;
    }

    // A cashier's saver on the direct road whose server takes every upload as sent.
    std::unique_ptr<SaveOrderHelper> acceptingDirectSaver() {
        SaveOrderHelper::Environment save;
        save.queue = queue_.get();
        save.isCashier = [] { return true; };
        save.acquireCode = [] { return QStringLiteral("CH00077"); };
        save.syncOrderDirectly = [](Order sent) -> QCoro::Task<DirectUploadOutcome> {
            DirectUploadOutcome outcome;
            outcome.isSuccess = true;
            sent.setSyncFlag(SyncFlag::synced);
            outcome.order = sent;
            co_return outcome;
        };
        return std::make_unique<SaveOrderHelper>(std::move(save));
    }

    std::size_t storedJobs() { return database_->box<OrderProcessing>().getAll().size(); }

    // Runs the event loop and moves the virtual clock by `step` until `done` holds; false after
    // 60 s of real time (a wide margin: the work itself takes milliseconds).
    bool driveClock(const std::function<bool()>& done,
                    std::chrono::milliseconds step = std::chrono::milliseconds(100)) {
        QElapsedTimer wall;
        wall.start();
        while (!done()) {
            if (wall.elapsed() > 60'000) return false;
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
            if (done()) return true;
            clock_.advance(step);
        }
        return true;
    }

    ManualClock clock_{QDateTime(QDate(2024, 5, 1), QTime(13, 0))};
    ScopedClockOverride clockOverride_{clock_};
    QTemporaryDir dir_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<ServicesCodeSource> codes_ = std::make_shared<ServicesCodeSource>();
    std::shared_ptr<ServicesOrderRemote> remote_ = std::make_shared<ServicesOrderRemote>();
    std::shared_ptr<OrderUseCase> orders_;
    std::unique_ptr<OrderProcessingService> queue_;
    bool cashier_ = true;
    std::vector<std::pair<QString, int>> scheduled_;
};
