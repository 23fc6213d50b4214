#pragma once

#include <QCoro/QCoroTask>

#include <set>

#include "common/json.h"
#include "data/entities/shop/shop_options.h"
#include "smart_otp/smart_otp_guard.h"

// The guard's surroundings in memory: the local record, the server's copy of the two one-time
// code fields, the user's permissions and a scripted code entry page.
struct SmartOtpFakeShop {
    ShopOptions local;
    QString serverKey;
    // A key another device stores on the server while this one's update is on its way.
    std::optional<QString> keyArrivingDuringUpdate;
    bool updateFails = false;
    std::set<Permission> permissions;
    // What the code entry page closes with; none: it is never expected to open.
    bool pageAccepts = false;
    int pagesOpened = 0;
    int updatesSent = 0;
    int announcements = 0;
    Json lastUpdate;

    SmartOtpGuardEnvironment environment() {
        SmartOtpGuardEnvironment e;
        e.shopOptions = [this] { return local; };
        e.syncShopOptions = [this]() -> QCoro::Task<void> {
            local.timebaseOtpSecretKey = serverKey;
            co_return;
        };
        e.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            ++updatesSent;
            lastUpdate = changes;
            if (updateFails) throw std::runtime_error("no network");
            serverKey = QString::fromStdString(changes.value("timebase_otp_secret_key", std::string()));
            if (keyArrivingDuringUpdate) serverKey = *keyArrivingDuringUpdate;
            local.timebaseOtpSecretKey = serverKey;
            co_return;
        };
        e.saveShopOptions = [this](const std::function<ShopOptions(const ShopOptions&)>& edit) {
            local = edit(local);
        };
        e.shopId = [] { return std::optional<std::int64_t>(77); };
        e.announceSaleSettings = [this] { ++announcements; };
        e.hasPermission = [this](Permission p) { return permissions.count(p) > 0; };
        e.openVerification = [this](QWidget*) -> QCoro::Task<bool> {
            ++pagesOpened;
            co_return pageAccepts;
        };
        return e;
    }
};
