#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "delivery/ordering_delivery_bloc.h"
#include "order_payment/bloc/order_payment_ports.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

inline constexpr std::int64_t kDeliveryShop = 7;

inline Product deliveryProduct(std::int64_t id, double price) {
    Product product = Product::create();
    product.productId = id;
    product.productName = QStringLiteral("Món %1").arg(id);
    product.price = price;
    product.productType = 1;
    return product;
}

inline Asset deliveryFund(std::int64_t id, std::int64_t type, std::optional<std::int64_t> wallet = {}) {
    Asset fund;
    fund.assetId = id;
    fund.name = QStringLiteral("Quỹ %1").arg(id);
    fund.shopId = kDeliveryShop;
    fund.type = type;
    fund.eWalletType = wallet;
    return fund;
}

inline Customer deliveryCustomer(std::int64_t id) {
    Customer c;
    c.id = id;
    c.name = QStringLiteral("Khách %1").arg(id);
    c.tel = QStringLiteral("090000000%1").arg(id);
    return c;
}

// Lets every queued event and what it queues run.
inline void deliveryDrain(const BlocBase& bloc) {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        widget_test::spinUntil([&] { return !bloc.isProcessing(); });
    }
}

// A provider page that takes the money at once and counts how often it was asked to.
struct DeliveryFakeProviderPage : PaymentProviderPage {
    int shown = 0;
    ProviderPageOutcome::Kind answer = ProviderPageOutcome::Kind::success;
    QCoro::Task<ProviderPageOutcome> show(Order, Asset, double, QString, bool) override {
        ++shown;
        ProviderPageOutcome outcome;
        outcome.kind = answer;
        outcome.transactionId = QStringLiteral("tx-%1").arg(shown);
        co_return outcome;
    }
};

// The outside world of the delivery order machine, recorded.
struct DeliveryWorld {
    QStringList toasts;
    QSet<Permission> denied;
    std::vector<Asset> funds{deliveryFund(1, 1), deliveryFund(2, 2)};
    std::vector<Order> saves;
    int failSaves = 0;
    std::optional<Json> kept;
    std::vector<Order> opened;
    std::vector<std::pair<TypePrint, std::int64_t>> prints;
    std::vector<std::pair<std::map<std::int64_t, double>, bool>> stock;
    bool agreeDebit = true;
    bool agreePartial = true;
    std::optional<std::int64_t> newStatus = 1;
    DeliveryFakeProviderPage provider;
    int localIds = 0;

    OrderingDeliveryEnvironment environment() {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        OrderingDeliveryEnvironment env;
        env.session = [this] {
            OrderSession session;
            session.shopId = kDeliveryShop;
            session.accountId = 5;
            session.accountName = QStringLiteral("thu ngân");
            session.now = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
            session.newLocalId = [this] { return QStringLiteral("id-%1").arg(++localIds); };
            session.newCodePart = [](const QString& seed) { return seed; };
            return session;
        };
        env.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(9, 30)); };
        env.checkAndNoti = [this](Permission p) {
            if (!denied.contains(p)) return true;
            toasts << QStringLiteral("denied");
            return false;
        };
        env.showToastError = [this](const QString& text) { toasts << text; };
        env.newOrderStatusId = [this] { return newStatus; };
        env.assets = [this] { return funds; };
        env.saveOrder = [this](Order order, bool online) -> QCoro::Task<SaveOrderResult> {
            EXPECT_TRUE(online);
            saves.push_back(order);
            if (failSaves > 0) {
                --failSaves;
                co_return SaveOrderResult::failure(QStringLiteral("server down"));
            }
            Order stored = order;
            stored.code = QStringLiteral("HD%1").arg(saves.size());
            co_return SaveOrderResult::success(stored);
        };
        env.providerPage = &provider;
        env.askPartialPayment = [this](double, double) -> QCoro::Task<bool> { co_return agreePartial; };
        env.askDebit = [this](QString, double) -> QCoro::Task<bool> { co_return agreeDebit; };
        env.selectCustomer = []() -> QCoro::Task<std::optional<Customer>> {
            co_return std::optional<Customer>(deliveryCustomer(42));
        };
        env.print = [this](Order order, TypePrint kind, std::optional<Json>) {
            prints.emplace_back(kind, order.paidType.value_or(0));
        };
        env.commitStock = [this](std::map<std::int64_t, double> changes, bool saved) {
            stock.emplace_back(std::move(changes), saved);
        };
        env.keepTakenPayment = [this](const Json& record) { kept = record; };
        env.loadTakenPayment = [this] { return kept; };
        env.clearTakenPayment = [this] { kept.reset(); };
        env.openDetail = [this](const Order& order) { opened.push_back(order); };
        return env;
    }
};
