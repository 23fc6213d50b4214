#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

#include "common/completer.h"
#include "common/di/service_locator.h"
#include "common/json.h"
#include "common/session/common_func.h"
#include "common/session/login_service.h"
#include "common/session/session_preferences.h"
#include "common/session/session_ui.h"
#include "common/session/sign_out_participants.h"
#include "common/session/toast_notifier.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"

// Fakes of the services the session code reaches through the container. Every call is written
// to one shared log, so a test can check what happened and in which order.
namespace session_fakes {

using CallLog = std::shared_ptr<QStringList>;

class Account : public UserAccount {
public:
    explicit Account(std::optional<QStringList> keys, std::optional<std::int64_t> business = {})
        : keys_(std::move(keys)), business_(business) {}
    std::optional<QStringList> permissionKeys() const override { return keys_; }
    std::optional<std::int64_t> businessAreas() const override { return business_; }
    bool sameAs(const UserAccount& other) const override {
        return other.permissionKeys() == keys_ && other.businessAreas() == business_;
    }

private:
    std::optional<QStringList> keys_;
    std::optional<std::int64_t> business_;
};

class Preferences : public SessionPreferences {
public:
    explicit Preferences(CallLog log) : log_(std::move(log)) {}
    QHash<QString, Json> values;
    std::optional<Completer<void>> clearGate;  // holds clear() until completed

    std::optional<std::int64_t> getInt(const QString& key) const override {
        const auto it = values.find(key);
        if (it == values.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<std::int64_t>();
    }
    std::optional<bool> getBool(const QString& key) const override {
        const auto it = values.find(key);
        if (it == values.end() || !it->is_boolean()) return std::nullopt;
        return it->get<bool>();
    }
    std::optional<QString> getString(const QString& key) const override {
        const auto it = values.find(key);
        if (it == values.end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    }
    QCoro::Task<bool> setString(const QString& key, const QString& value) override {
        values[key] = value.toStdString();
        co_return true;
    }
    QCoro::Task<bool> remove(const QString& key) override {
        values.remove(key);
        co_return true;
    }
    QCoro::Task<void> clear() override {
        log_->push_back(QStringLiteral("preferences.clear"));
        if (clearGate) co_await clearGate->future();
        for (const char* key : {"accessToken", "accountId"})
            values.remove(QString::fromLatin1(key));
    }
    QCoro::Task<void> clearLoginLocalData() override {
        log_->push_back(QStringLiteral("preferences.clearLoginLocalData"));
        values.remove(QStringLiteral("loginLocalData"));
        values.remove(QStringLiteral("isLoginLocal"));
        co_return;
    }

private:
    CallLog log_;
};

class Login : public LoginService {
public:
    explicit Login(CallLog log) : log_(std::move(log)) {}
    std::optional<LoginDeviceInfo> loginDevice;
    QList<SelectableDevice> selectable;
    bool failListing = false;

    std::optional<LoginDeviceInfo> getLoginDevice() const override { return loginDevice; }
    std::optional<LoginDeviceInfo> getMasterDevice() const override { return std::nullopt; }
    QCoro::Task<bool> logout() override {
        log_->push_back(QStringLiteral("server.logout"));
        co_return true;
    }
    QCoro::Task<bool> checkLoginSessionEnded() override { co_return false; }
    QCoro::Task<QList<SelectableDevice>> getSelectableDevicesForCurrentApp() override {
        log_->push_back(QStringLiteral("devices.list"));
        if (failListing) throw std::runtime_error("no connection");
        co_return selectable;
    }
    QCoro::Task<void> createDeviceAndLogin() override {
        log_->push_back(QStringLiteral("devices.create"));
        loginDevice = LoginDeviceInfo{0, QStringLiteral("NEW"), std::nullopt};
        co_return;
    }
    QCoro::Task<void> deviceLoginAuthen(const SelectableDevice& device) override {
        log_->push_back(QStringLiteral("devices.signIn ") + device.deviceCode);
        loginDevice = LoginDeviceInfo{0, device.deviceCode, std::nullopt};
        co_return;
    }

private:
    CallLog log_;
};

class Ui : public SessionUi, public ToastNotifier {
public:
    explicit Ui(CallLog log) : log_(std::move(log)) {}
    QObject* page = nullptr;  // the root navigator's page; none when null

    QObject* currentContext() override { return page; }
    void showLoading(QObject*) override { log_->push_back(QStringLiteral("ui.showLoading")); }
    void closeLoading() override { log_->push_back(QStringLiteral("ui.closeLoading")); }
    QCoro::Task<void> showSystemNotice(QObject*, const QString& message) override {
        log_->push_back(QStringLiteral("ui.notice ") + message);
        co_return;
    }
    QCoro::Task<void> showSelectDevice(QObject*, const QList<SelectableDevice>& devices,
                                       std::function<void(const SelectableDevice&)>) override {
        log_->push_back(QStringLiteral("ui.selectDevice %1").arg(devices.size()));
        co_return;
    }
    QCoro::Task<bool> showLogoutDialog(QObject*) override {
        log_->push_back(QStringLiteral("ui.logoutDialog"));
        co_return true;
    }
    QCoro::Task<std::optional<bool>> showCloseShiftDialog(QObject*) override {
        log_->push_back(QStringLiteral("ui.closeShiftDialog"));
        co_return std::nullopt;
    }
    void showToastError(const QString& message) override {
        log_->push_back(QStringLiteral("toast.error ") + message);
    }
    void showToastSuccess(const QString& message) override {
        log_->push_back(QStringLiteral("toast.success ") + message);
    }

private:
    CallLog log_;
};

class Participants : public OrderCodeSync,
                     public BackgroundServiceControl,
                     public DeviceLinkControl,
                     public ApiBaseAddress,
                     public ErrorChatLog {
public:
    explicit Participants(CallLog log) : log_(std::move(log)) {}

    QCoro::Task<void> updateCurrentCodeToServer() override {
        log_->push_back(QStringLiteral("orderCode.upload"));
        co_return;
    }
    void stopSystemService() override {
        // Recorded with the state it finds: sign-out must have forgotten the user by now.
        log_->push_back(UserManager::instance().user() ? QStringLiteral("system.stop (user set)")
                                                       : QStringLiteral("system.stop"));
    }
    void stopOrderProcessing() override { log_->push_back(QStringLiteral("orderProcessing.stop")); }
    void disposeOrderSync() override { log_->push_back(QStringLiteral("orderSync.dispose")); }
    QCoro::Task<void> disconnectShopEvents() override {
        log_->push_back(QStringLiteral("shopEvents.disconnect"));
        co_return;
    }
    QCoro::Task<void> disconnectCashierPusher() override {
        log_->push_back(QStringLiteral("cashierPusher.disconnect"));
        co_return;
    }
    QCoro::Task<void> stopCashierServer() override {
        log_->push_back(QStringLiteral("cashierServer.stop"));
        co_return;
    }
    QCoro::Task<void> disconnectPdaPusher(bool userInitiated) override {
        log_->push_back(QStringLiteral("pdaPusher.disconnect userInitiated=%1").arg(userInitiated));
        co_return;
    }
    void disconnectPdaSocket() override { log_->push_back(QStringLiteral("pdaSocket.disconnect")); }
    void restoreBaseUrlSystem() override { log_->push_back(QStringLiteral("api.restore")); }
    void sendError(const QString& title, const QString&, const Json& details) override {
        log_->push_back(QStringLiteral("chat.error ") + title + QStringLiteral(" source=") +
                        QString::fromStdString(details.value("source", "")));
    }

private:
    CallLog log_;
};

// Registers every fake in a fresh container; undoes it all at the end.
struct Session {
    CallLog log = std::make_shared<QStringList>();
    std::shared_ptr<Preferences> preferences = std::make_shared<Preferences>(log);
    std::shared_ptr<Login> login = std::make_shared<Login>(log);
    std::shared_ptr<Ui> ui = std::make_shared<Ui>(log);
    std::shared_ptr<Participants> participants = std::make_shared<Participants>(log);
    QObject rootPage;

    Session() {
        resetGlobals();
        auto& locator = ServiceLocator::instance();
        locator.registerSingleton<SessionPreferences>(preferences);
        locator.registerSingleton<LoginService>(login);
        locator.registerSingleton<SessionUi>(ui);
        locator.registerSingleton<ToastNotifier>(ui);
        locator.registerSingleton<OrderCodeSync>(participants);
        locator.registerSingleton<BackgroundServiceControl>(participants);
        locator.registerSingleton<DeviceLinkControl>(participants);
        locator.registerSingleton<ApiBaseAddress>(participants);
        locator.registerSingleton<ErrorChatLog>(participants);
        ui->page = &rootPage;
    }
    ~Session() { resetGlobals(); }

    static void resetGlobals() {
        ServiceLocator::instance().reset();
        CommonFunc::resetForTests();
        UserManager::instance().clear();
        ShiftManager::instance().resetForTests();
    }

    void signIn(std::optional<std::int64_t> deviceType) {
        preferences->values[QStringLiteral("accessToken")] = "token-1";
        preferences->values[QStringLiteral("accountId")] = 42;
        login->loginDevice =
            deviceType ? std::optional(LoginDeviceInfo{*deviceType, "C01", 0}) : std::nullopt;
        UserManager::instance().setUser(std::make_shared<Account>(QStringList{"view_orders"}));
    }
};

}  // namespace session_fakes
