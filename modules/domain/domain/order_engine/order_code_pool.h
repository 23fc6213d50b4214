#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/session/sign_out_participants.h"
#include "data/app_migration.h"
#include "data/order/order_code_source.h"
#include "domain/login_use_case.h"

struct Device;
struct OrderCode;
class AppDatabase;

namespace QCoro {
template <typename T>
class Task;
}

// The order codes of the cashier device: a prefix ("CH" unless the device sets one) and a running
// number of five digits, reset every day, month or year by the device's setting, with codes
// given back handed out again first, oldest first; or, with random codes on, the prefix and 8
// random characters. Handhelds and shops that do not let the device number orders get "".
//
// The state is the one stored `OrderCode` record; every change is one store write, joining the
// caller's transaction when there is one (the order save asks for its code inside its own).
//
// After 99999 the numbering starts again at 00001 at once, within the same day or month: the
// counter is reset (reserved codes dropped, a new reset date) as if the period had ended, so a
// shop that takes more than 99999 orders in one period sees codes repeat.
class OrderCodePool : public OrderCodeSource, public LoginOrderCodePool, public OrderCodeSync {
public:
    static constexpr std::int64_t kMaxCode = 99999;

    struct Hooks {
        // The registered AppDatabase unless given.
        std::shared_ptr<AppDatabase> database;
        // CommonFunc::isCashier unless given.
        std::function<bool()> isCashier;
        // The shop option "orderCodeBy" (1: the device numbers orders); the stored options'.
        std::function<std::int64_t()> orderCodeBy;
        // The login device and its local save; LoginUseCase's unless given.
        std::function<std::optional<Device>()> loginDevice;
        std::function<void(const Device&)> saveDevice;
        // The preference "_keyHasUpdateDevice"; the registered AppPreferences' unless given.
        std::function<std::optional<bool>()> hasUpdatedDevice;
        std::function<void(bool)> setHasUpdatedDevice;
        // Sends the device's setting (JSON text) as "order_code_setting" of the device; true
        // when the server took it. None: nothing is sent and the preference stays false.
        std::function<QCoro::Task<bool>(Device device, QString settingJson)> updateDevice;
        // 8 characters of 0-9 and A-Z; CommonFunc::generateRandomId unless given.
        std::function<QString(const QString& seed)> randomCharacters;
    };

    explicit OrderCodePool(Hooks hooks = {});
    ~OrderCodePool() override;

    // A new code, or "" when this device makes none.
    QString acquireCode() override;
    // Takes a code back to hand out again. Only a code of this pool's current period is taken:
    // the current prefix and a number it has handed out since the last reset, not listed yet
    // and on no stored order. Anything else (a foreign, stale, repeated or used code, a random
    // code) is ignored, so a peer cannot make the pool hand out a code twice. Returns whether
    // the code was taken.
    bool returnCode(const QString& code);
    // The migration's codes from the older preferences: this device's own list, taken as it
    // was (only a code already listed is skipped).
    void restoreReturnedCode(const QString& code);
    std::int64_t getCurrentOrderCode();
    // A negative code is stored as 0; the reserved codes stay.
    void setCurrentOrderCode(std::int64_t code);
    void setCurrentOrderCode(std::int64_t code, std::optional<QString> lastResetDate) override;
    std::optional<State> state() override;
    void clearData() override;
    // Sign-out: sends the current counter as the setting's "total_order" (not with random codes).
    QCoro::Task<void> updateCurrentCodeToServer() override;

    // The reset-date text of a moment: "yyyy-MM-dd HH:mm:ss.zzz".
    static QString resetDateText(const QDateTime& moment);
    // Whether the period of `lastResetDate` has ended at `now` (1 daily, 2 monthly, 3 yearly,
    // others daily); a missing or unreadable date always has.
    static bool periodEnded(const std::optional<QString>& lastResetDate, std::int64_t resetBy,
                            const QDateTime& now);

private:
    AppDatabase& database();
    OrderCode load();
    void store(OrderCode& record);
    bool mayNumber();
    void sendSetting(Device device, QString settingJson);

    Hooks hooks_;
    std::shared_ptr<bool> alive_;
};

// The pool as the one-time migration of the older preferences sees it.
class OrderCodePoolMigration : public AppMigration::OrderCodePoolAccess {
public:
    explicit OrderCodePoolMigration(OrderCodePool& pool) : pool_(pool) {}
    void setCurrentOrderCode(int64_t code) override { pool_.setCurrentOrderCode(code); }
    void returnCode(const QString& code) override { pool_.restoreReturnedCode(code); }

private:
    OrderCodePool& pool_;
};
