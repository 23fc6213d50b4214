#pragma once

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <variant>

#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/store/store_model.h"
#include "domain/order_use_case.h"
#include "network/api_response.h"
#include "network/error_handler.h"
#include "resources/app_locale.h"
#include "resources/s.h"

// A remote whose upload, completion and detail calls answer from scripts: an answer's data or a
// failure code the client would throw.
class UploadScriptRemote : public OrderRemote {
public:
    using Step = std::variant<Json, qint64>;  // data, or the failure's error code

    QCoro::Task<ApiResponse> getListOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> addOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> updateOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> deleteOrderStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> updateOrderStatusNumericalOrder(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> syncOrder(Json request) override { return next(uploads, std::move(request)); }
    QCoro::Task<ApiResponse> syncOrderComplete(Json request) override {
        return next(completions, std::move(request));
    }
    QCoro::Task<ApiResponse> getOrderDetail(Json request) override { return next(details, std::move(request)); }
    QCoro::Task<ApiResponse> getExternalOrderDetail(Json request) override {
        return next(details, std::move(request));
    }
    QCoro::Task<ApiResponse> cancelOrder(QString, Json query) override { return next(cancels, std::move(query)); }
    QCoro::Task<ApiResponse> cancelDelivery(QString, Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> updateMultiPayMethods(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> topUpPrepaidCard(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> getListOrder(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> getOrdersByStatus(Json) override { co_return ApiResponse{}; }
    QCoro::Task<ApiResponse> getOrdersByPaymentStatus(Json) override { co_return ApiResponse{}; }

    std::deque<Step> uploads, completions, details, cancels;
    std::vector<Json> sent;

private:
    QCoro::Task<ApiResponse> next(std::deque<Step>& script, Json request) {
        sent.push_back(std::move(request));
        if (script.empty()) throw ErrorHandler(Failure{-7, QStringLiteral("unscripted")});
        Step step = script.front();
        script.pop_front();
        if (const qint64* code = std::get_if<qint64>(&step)) {
            throw ErrorHandler(Failure{*code, QStringLiteral("scripted failure")});
        }
        ApiResponse answer;
        answer.data = std::get<Json>(step);
        co_return answer;
    }
};

// A real store, the scripted remote and a use case whose upload effects are recorded.
class UploadOutcomeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale{"vi", std::nullopt});
        ASSERT_TRUE(dir_.isValid());
        database_ = std::make_shared<AppDatabase>(
            store::Store::open(dir_.path(), store::getStoreModel()), [] { return true; });
        auto local = std::make_shared<OrderLocalImpl>(database_, [] { return nullptr; });
        orders_ = std::make_unique<OrderUseCase>(
            std::make_shared<OrderRepositoryImpl>(remote_, local));
        OrderUseCase::UploadHooks& hooks = orders_->uploadHooks();
        hooks.deviceCode = [] { return QStringLiteral("quay01"); };
        hooks.shopId = [] { return std::optional<std::int64_t>(1001); };
        hooks.deviceId = []() -> QCoro::Task<QString> { co_return QStringLiteral("pc-7"); };
        hooks.effects.notify = [this](SyncNotice notice) { notices_.push_back(std::move(notice)); };
        hooks.effects.scheduleSync = [this](const QString& id, std::chrono::seconds delay) {
            schedules_.push_back({id, delay});
        };
        hooks.effects.countGivenUpUpload = [this] { ++givenUp_; };
        hooks.effects.signOut = [this] { ++signOuts_; };
    }

    // The stored order "L1", code "HD1", version 3, waiting for upload, with one paid line.
    Order storedOrder(std::int64_t fails = 0) {
        Order order(QStringLiteral("L1"), 1001);
        order.code = QStringLiteral("HD1");
        order.status = 1;
        order.versionCode = 3;
        order.synFlag = 1;
        order.localCountFail = fails;
        order.paymentStatus = 2;
        order.paidTotal = 50000;
        order.multipayMethod = QStringLiteral(R"([{"asset_id":5001,"amount":50000}])");
        order.logOrder = QStringLiteral(R"([{"action":"pay"}])");
        order.orderDate = QStringLiteral("2024-05-20 08:00:00");
        OrderItem line(QStringLiteral("P1"), QStringLiteral("L1"), 1001, 7, 70, QStringLiteral("Trà"));
        order.orderItems.set({line});
        return orders_->saveOrder(order);
    }

    // The server's copy of "L1" as an answer carries it.
    static Json serverOrder(std::int64_t version, std::int64_t status, std::int64_t paymentStatus) {
        return Json{{"id", "L1"}, {"shop_id", 1001}, {"code", "HD1"}, {"version_code", version},
                    {"status", status}, {"payment_status", paymentStatus}};
    }
    static Json serverLines() {
        return Json::array({Json{{"id", "P1"}, {"order_id", "L1"}, {"shop_id", 1001}, {"product_id", 7}}});
    }

    struct ScheduleCall {
        QString localId;
        std::chrono::seconds delay;
    };

    QTemporaryDir dir_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<UploadScriptRemote> remote_ = std::make_shared<UploadScriptRemote>();
    std::unique_ptr<OrderUseCase> orders_;
    std::vector<SyncNotice> notices_;
    std::vector<ScheduleCall> schedules_;
    int givenUp_ = 0;
    int signOuts_ = 0;
};
