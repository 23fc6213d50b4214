#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "common/models/paged_list.h"
#include "common/session/sign_out_participants.h"
#include "common/sync/sync_service.h"
#include "data/entities/order/external_order_notification.h"
#include "domain/system/directory_dto.h"
#include "domain/system/notification_dto.h"

class ActivityLogParam;
class FeedbackRequest;
class GetListOrderParam;
class QObject;
class SingleFlight;
class SystemRepositoryImpl;
struct CurrentTimezoneInfoResponseDto;
struct LarkParam;
struct Order;
struct PushSyncDataParam;
struct SystemInfoDto;

// The system services: which sync operation a changed kind of data calls for, asking the server
// to notify the other devices, the wallet's shared key, the operators' feed and server clock,
// support tickets and uploads, activity logs, error cards to the operators' chat, the update
// feed, and the stored alerts of orders that came from outside the till.
class SystemUseCase : public SyncService, public ErrorChatLog {
public:
    // What the alert rules reach beyond this use case. Left empty, each takes the container's
    // order and setting use cases; no outside order counts as confirmable on its own until the
    // online-order service installs its rule.
    struct Environment {
        std::function<std::optional<Order>(const QString& localId)> loadOrder;
        std::function<QCoro::Task<PagedList<Order>>(GetListOrderParam)> getListOrder;
        std::function<void(Order)> saveOrder;
        // The shop's refresh minutes of outside orders.
        std::function<std::int64_t()> refreshMinutes;
        std::function<bool(const ExternalOrderNotification&)> isAutoConfirmable;
        // Logs a failure the user is not shown (and reports it to telemetry).
        std::function<void(std::exception_ptr)> logQuietly;
        // Logs a failure the usual way (shown as an error message where it is fit for users).
        std::function<void(std::exception_ptr)> logError;
        // Keeps a preference text.
        std::function<QCoro::Task<void>(QString key, QString value)> storeText;
        // The signed-in account's id (0 when nobody is signed in) and the open-cash text.
        std::function<std::int64_t()> accountId;
        // The current shop's id (0 when none).
        std::function<std::int64_t()> shopId;
        std::function<QString()> openCashText;
        // Asks the cashier whether this device's database may go to the support team; no
        // answer (nobody to ask) is a no.
        std::function<QCoro::Task<bool>()> confirmDatabaseUpload;
        // The local database file.
        std::function<QString()> databasePath;
        // Keeps a preference list of texts.
        std::function<QCoro::Task<void>(QString key, QStringList value)> storeTextList;
    };

    // A notice younger than this is left to the push that made it.
    static constexpr std::int64_t kBadgeFreshMs = 60'000;
    // One order is asked of the server at most once per this long.
    static constexpr std::int64_t kBadgeRecheckMs = 300'000;
    static constexpr std::int64_t kBadgePageSize = 20;

    explicit SystemUseCase(std::shared_ptr<SystemRepositoryImpl> repository,
                           Environment environment = {});
    ~SystemUseCase() override;

    void setAutoConfirmableCheck(std::function<bool(const ExternalOrderNotification&)> check);

    // --- sync notices ---
    // The operation that downloads the kind again, bound to the owner the container holds now;
    // empty for no kind, for kinds without an operation and for owners not registered.
    SyncOperation handleSyncNotification(SyncDataType type) override;
    SyncOperation handleSyncNotification(std::optional<SyncDataType> type);
    // The download a kind calls for, as "Owner.operation"; none for kinds without one.
    static std::optional<QString> syncDownloadName(SyncDataType type);
    // One operation per download for a set of kinds, in the order of the first kind naming it.
    QList<SyncOperation> handleSyncNotifications(const QList<SyncDataType>& types) override;
    QCoro::Task<void> pushSyncDataByType(PushSyncDataParam param);
    // Downloads the shared key and keeps it in the secret store; an empty answer keeps the old.
    QCoro::Task<void> syncZentilSharedKey();
    QCoro::Task<QString> getZentilSharedKey(Json map);

    // --- operators' feed and server clock ---
    QCoro::Task<SystemInfoDto> getSystemInfo();
    QCoro::Task<CurrentTimezoneInfoResponseDto> getCurrentTimezoneInfo(QString timeZone);

    // --- tickets, uploads, activity log, update feed ---
    QCoro::Task<bool> tickets(Json map);
    QCoro::Task<QString> uploadFileToS3(QString filePath);
    QCoro::Task<void> createActivityLog(const ActivityLogParam& param);
    // Never fails: a failure is logged.
    QCoro::Task<void> logOpenCashDrawer();
    QCoro::Task<QString> getAppcastXML();
    // The server asked for this device's data: once the cashier agrees, a copy of the local
    // database without its secrets is uploaded and `ticket` is sent naming it. False when the
    // cashier declined; a failed copy, upload or ticket fails the task.
    QCoro::Task<bool> sendLocalDatabase(FeedbackRequest ticket);

    // --- notification centre and push settings ---
    QCoro::Task<TotalNotificationUnreadDto> getTotalNotificationUnread(Json map);
    QCoro::Task<PagedList<NotificationDto>> getListNotifications(Json map);
    // Whether the server confirmed; false when its answer has no data.
    QCoro::Task<bool> readNotification(Json map);
    QCoro::Task<QList<NotificationAccountDto>> getAccountShopByAccountId(Json map);
    QCoro::Task<bool> updatePushOptionsAccount(Json map);
    // Keeps the push options the account chose for the current shop ("pushOptions"). Fails,
    // leaving the stored options, when the server lists no entry for the current shop.
    QCoro::Task<void> syncAccountPushOptions();

    // --- error cards ---
    QCoro::Task<void> sendLogToLark(LarkParam param);
    // A red card, sent without waiting; its failure is dropped.
    void sendError(const QString& title, const QString& message, const Json& details) override;

    // --- outside-order alerts ---
    void insertExternalOrderNotification(ExternalOrderNotification notification);
    std::optional<ExternalOrderNotification> loadExternalOrderNotificationById(const QString& orderId);
    void removeExternalOrderNotificationById(const QString& orderId);
    QList<ExternalOrderNotification> loadAllExternalOrderNotifications();
    QList<ExternalOrderNotification> loadUnshownExternalOrderNotifications();
    QList<ExternalOrderNotification> loadShownExternalOrderNotificationsInRange(const QDateTime& from,
                                                                               const QDateTime& to);
    void removeExpiredPickupNotifications();
    // Deletes the alert when its order is done with, else keeps it as shown.
    void processExternalOrderNotification(const QString& orderId);
    // The user opened the order from its alert.
    void hideExternalOrderNotification(const QString& orderId);
    // The user closed the alert panel: every alert is deleted or kept as shown.
    void removeAllExternalOrderNotification(std::int64_t refreshMinutes);
    void clearExternalOrderNotification();
    void removeAllPushNotification();
    // Calls `onRows` with every row now and after every change, until `context` goes.
    QMetaObject::Connection watchExternalOrderNotifications(
        QObject* context, std::function<void(const QList<ExternalOrderNotification>&)> onRows);
    // Asks the server about pending outside orders the device may have missed; never fails.
    QCoro::Task<void> reconcileExternalOrderNotificationsForBadge();

    // --- the account page ---
    // Deletes the signed-in account on the server: the typed user name and password, this
    // installation's device id ("" without one) and the login device's code when there is one.
    // A refusal fails; only after it returns may the page sign out.
    QCoro::Task<void> deactivateAccount(QString username, QString password);
    // --- bank links, the bank directory and the marketplace ---
    // The bank's own refusals come back inside the object ("errorCode" other than "000"); only
    // the server's failures fail the task.
    QCoro::Task<Json> registerBidv(Json map);
    QCoro::Task<Json> confirmOTPBIDV(Json map);
    // The banks of the public VietQR directory; empty when it lists none.
    QCoro::Task<QList<BankDto>> getListBank();
    QCoro::Task<MarketplaceDto> marketplaceConnect();

    // The body of deactivateAccount without the general keys, public for its tests.
    static Json deactivateAccountBody(const QString& username, const QString& password,
                                      const std::optional<QString>& deviceId,
                                      const std::optional<QString>& loginDeviceCode);

    // The rules, public for their tests.
    static bool shouldRemoveExternalOrderNotification(const ExternalOrderNotification& n,
                                                      std::int64_t refreshMinutes,
                                                      const QDateTime& now);
    static bool shouldReconcileExternalOrderNotificationForBadge(const ExternalOrderNotification& n);

private:
    void syncExternalOrderNotificationStatus(ExternalOrderNotification& n) const;
    bool canVerifyExternalOrderNotification(const ExternalOrderNotification& n, std::int64_t nowMs) const;
    bool isAutoConfirmable(const ExternalOrderNotification& n) const;

    std::shared_ptr<SystemRepositoryImpl> repository_;
    Environment env_;
    // Order id -> when the badge check last asked the server about it (ms since the epoch).
    QHash<QString, std::int64_t> externalOrderVerifiedAt_;
    // Download name -> the one run of it at a time.
    QHash<QString, std::shared_ptr<SingleFlight>> syncFlights_;
    bool reconciling_ = false;
};
