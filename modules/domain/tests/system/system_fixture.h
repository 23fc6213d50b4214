#pragma once

#include "../config_cloud_fixture.h"

#include "common/clock.h"
#include "common/deployment_settings.h"
#include "data/entities/order/order.h"
#include "data/order/server_order_page.h"
#include "data/system/system_repository.h"
#include "domain/system_use_case.h"
#include "sync_wait.h"

#include <QHash>

#include <exception>
#include <vector>

// The system use case over a real store and local_cloud, with the order, setting and log hooks
// replaced by plain records so the alert rules can be driven order by order. The virtual clock
// stands at a fixed local time.
class SystemFixture : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        client_->setBaseUrl(ApiType::systemV2, cloud_.baseUrl());
        Clock::setInstance(&clock_);
        remote_ = std::make_shared<SystemRemoteImpl>(clientSource(), [this](const QString& key) {
            return settings_.value(key);
        });
        repository_ = std::make_shared<SystemRepositoryImpl>(
            remote_, std::make_shared<SystemLocalImpl>(database_));
        useCase_ = std::make_shared<SystemUseCase>(repository_, environment());
    }

    void TearDown() override {
        Clock::setInstance(nullptr);
        ConfigCloudFixture::TearDown();
    }

    SystemUseCase::Environment environment() {
        SystemUseCase::Environment e;
        e.loadOrder = [this](const QString& id) -> std::optional<Order> {
            const auto it = orders_.constFind(id);
            return it == orders_.constEnd() ? std::nullopt : std::optional<Order>(*it);
        };
        e.getListOrder = [this](GetListOrderParam param) -> QCoro::Task<PagedList<Order>> {
            asked_.push_back(param.orderIds.value_or(QStringList()));
            askedPages_.push_back({param.page, param.itemPerPage});
            if (failPages_ > 0) {
                --failPages_;
                throw std::runtime_error("no network");
            }
            PagedList<Order> page;
            if (!pages_.empty()) {
                page = pages_.front();
                pages_.erase(pages_.begin());
            }
            co_return page;
        };
        e.saveOrder = [this](Order order) { orders_.insert(order.localId, order); };
        e.refreshMinutes = [this] { return refreshMinutes_; };
        e.isAutoConfirmable = [this](const ExternalOrderNotification& n) {
            return autoConfirmable_.contains(n.orderId);
        };
        e.logQuietly = [this](std::exception_ptr) { ++quietLogs_; };
        e.logError = [this](std::exception_ptr) { ++shownLogs_; };
        e.storeText = [this](QString key, QString value) -> QCoro::Task<void> {
            stored_.insert(key, value);
            co_return;
        };
        e.accountId = [] { return std::int64_t(77); };
        e.shopId = [this] { return shopId_; };
        e.openCashText = [] { return QStringLiteral("Mở két tiền"); };
        e.confirmDatabaseUpload = [this]() -> QCoro::Task<bool> {
            ++confirmations_;
            co_return cashierAgrees_;
        };
        e.databasePath = [this] { return database_->store().databasePath(); };
        e.storeTextList = [this](QString key, QStringList value) -> QCoro::Task<void> {
            storedLists_.insert(key, value);
            co_return;
        };
        return e;
    }

    static Order order(const QString& localId, std::int64_t status) {
        Order o(localId, 1);
        o.status = status;
        return o;
    }

    // Rethrows what the task throws (QCoro::waitFor alone would wait forever).
    template <class T>
    T run(QCoro::Task<T> task) {
        return syncWait(std::move(task));
    }
    void run(QCoro::Task<void> task) { syncWait(std::move(task)); }

    QDateTime now() const { return clock_.now().toLocalTime(); }

    ManualClock clock_{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
    QHash<QString, QString> settings_;
    std::shared_ptr<SystemRemoteImpl> remote_;
    std::shared_ptr<SystemRepositoryImpl> repository_;
    std::shared_ptr<SystemUseCase> useCase_;
    QHash<QString, Order> orders_;
    std::vector<PagedList<Order>> pages_;
    std::vector<QStringList> asked_;
    // Page number and page size of each request.
    std::vector<std::pair<std::int64_t, std::int64_t>> askedPages_;
    int failPages_ = 0;
    std::int64_t refreshMinutes_ = 15;
    QSet<QString> autoConfirmable_;
    int quietLogs_ = 0;
    int shownLogs_ = 0;
    QHash<QString, QString> stored_;
    QHash<QString, QStringList> storedLists_;
    int confirmations_ = 0;
    bool cashierAgrees_ = false;
};
