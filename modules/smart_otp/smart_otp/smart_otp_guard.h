#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "common/enums/permission.h"
#include "common/json.h"
#include "data/entities/shop/smart_otp_setting_dto.h"

struct ShopOptions;
class QWidget;

namespace QCoro {
template <typename T>
class Task;
}

// What the guard reads and calls outside itself; tests replace it.
struct SmartOtpGuardEnvironment {
    // The local shop settings record (the default record while none is stored).
    std::function<ShopOptions()> shopOptions;
    // Downloads the shop settings once and stores them.
    std::function<QCoro::Task<void>()> syncShopOptions;
    // Sends changes of the shop settings, then downloads them again.
    std::function<QCoro::Task<void>(Json)> updateShopOptions;
    // Edits the local record only.
    std::function<void(const std::function<ShopOptions(const ShopOptions&)>&)> saveShopOptions;
    std::function<std::optional<std::int64_t>()> shopId;
    // Tells the shop's other devices to download the sale settings again; not awaited.
    std::function<void()> announceSaleSettings;
    // Whether the signed-in user holds the permission.
    std::function<bool(Permission)> hasPermission;
    // Opens the code entry on the context's navigator; true only when it closed with true.
    std::function<QCoro::Task<bool>(QWidget*)> openVerification;

    static SmartOtpGuardEnvironment standard();
};

// The gate in front of the sensitive cashier actions, the shop's code key and the codes already
// used on this device. Everything runs on the UI thread.
class SmartOtpGuard {
public:
    static constexpr char kVerificationRoute[] = "/smart_otp_verification_page";
    // Every device of every shop puts this before its raw key; changing it breaks the codes
    // between devices of different versions.
    static constexpr char kKeyPrefix[] = "ZFNBOTP";
    static constexpr int kRawKeyLength = 24;

    // Replaces the surroundings (tests); an empty value restores the standard ones.
    static void setEnvironment(std::optional<SmartOtpGuardEnvironment> environment);

    static SmartOtpSettingDto setting();
    // Whether a code may stand in for the missing permission now.
    static bool isActionEnabled(SmartOtpAction action);

    // True when the action may go ahead: the user holds every permission in `required` (the
    // action's own one when empty), or the action is guarded and a manager's code was accepted on
    // the code entry page. Switching codes off for an action never lets a user without the
    // permission through: it only means no code is offered.
    static QCoro::Task<bool> verifyIfNeeded(QWidget* context, SmartOtpAction action,
                                            QList<Permission> required = {});

    static void markOtpUsed(const QString& code, const QDateTime& validUntil);
    static bool isOtpUsed(const QString& code);
    // Forgets the used codes (tests).
    static void clearUsedOtps();

    // The trimmed raw key of the local record, "" when the shop has none.
    static QString rawTimebaseOtpSecretKey();
    // The raw key, created and sent to the server when the shop has none. A key another device
    // made meanwhile wins over the one made here.
    static QCoro::Task<QString> ensureTimebaseOtpSecretKey();
    static QString buildOtpSecretKey(const QString& raw);
    // 24 characters drawn uniformly from the 62 letters and digits by the system's secure
    // generator.
    static QString generateRawSecretKey();

    // The surroundings in force.
    static const SmartOtpGuardEnvironment& environment();

private:
    static void removeExpiredUsedOtps(const QDateTime& now);
};
