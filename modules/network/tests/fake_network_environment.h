#pragma once

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

#include "network/network_environment.h"
#include "network/network_log_entries.h"

// The client's surroundings under the test's control: a fixed clock, a sleeper that returns at
// once and records the delay, preferences in memory, scripted sign-ins and recorded side effects.
class FakeNetworkEnvironment : public NetworkEnvironment {
public:
    QDateTime nowValue =
        QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9), Qt::OffsetFromUTC, 7 * 3600);
    qint64 monotonicValue = 1000;
    std::vector<std::chrono::milliseconds> sleeps;
    std::function<void()> onSleep;  // runs while a sleeper "waits"
    DeviceIdentity identity;
    std::optional<QString> language;
    QHash<QString, QString> preferences;
    Json configDomain;
    std::optional<LoginLocalDto> record;
    int clearRecordCalls = 0;
    std::function<QCoro::Task<bool>(Json)> onUserLogin;
    std::function<QCoro::Task<bool>(Json)> onShopLogin;
    int userLoginCalls = 0;
    int shopLoginCalls = 0;
    int logoutCalls = 0;
    std::vector<AppEnvironment> environmentsSet;
    std::vector<ConnectionKind> connectivity{ConnectionKind::wifi};
    int connectivityCalls = 0;
    int connectivityDelayMs = 0;  // > 0: the check really suspends, as the platform's does
    QStringList loggedErrors;
    std::vector<std::pair<NetworkRequestLogConsoleEntry, NetworkResponseLogConsoleEntry>> console;

    QDateTime now() const override { return nowValue; }
    qint64 monotonicMs() const override { return monotonicValue; }
    QCoro::Task<void> sleep(std::chrono::milliseconds delay) override {
        sleeps.push_back(delay);
        if (onSleep) onSleep();
        co_return;
    }
    DeviceIdentity deviceIdentity() const override { return identity; }
    std::optional<QString> languageCode() const override { return language; }
    std::optional<QString> preferenceString(const QString& key) const override {
        auto it = preferences.find(key);
        if (it == preferences.end()) return std::nullopt;
        return *it;
    }
    Json preferenceMap(const QString& key) const override {
        return key == QLatin1String("configDomain") ? configDomain : Json();
    }
    std::optional<LoginLocalDto> loginLocalData() const override { return record; }
    QCoro::Task<void> clearLoginLocalData() override {
        ++clearRecordCalls;
        record.reset();
        co_return;
    }
    QCoro::Task<bool> userLogin(Json user) override {
        ++userLoginCalls;
        if (!onUserLogin) co_return false;
        co_return co_await onUserLogin(std::move(user));
    }
    QCoro::Task<bool> shopLogin(Json shop) override {
        ++shopLoginCalls;
        if (!onShopLogin) co_return false;
        co_return co_await onShopLogin(std::move(shop));
    }
    void startLogout() override { ++logoutCalls; }
    void setCurrentEnvironment(AppEnvironment environment) override {
        environmentsSet.push_back(environment);
        NetworkEnvironment::setCurrentEnvironment(environment);
    }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        ++connectivityCalls;
        if (connectivityDelayMs > 0) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(connectivityDelayMs));
        }
        // A copy spelled out: g++ 12 moves a member named in co_return.
        co_return std::vector<ConnectionKind>(connectivity);
    }
    void logError(const QString& message, std::exception_ptr) override { loggedErrors << message; }
    bool consoleListening = true;
    bool networkLogListening() const override { return consoleListening; }
    void logNetwork(const NetworkRequestLogConsoleEntry& request,
                    const NetworkResponseLogConsoleEntry& response) override {
        console.emplace_back(request, response);
    }
};
