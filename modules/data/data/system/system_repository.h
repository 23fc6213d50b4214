#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

struct ApiResponse;
struct ExternalOrderNotification;
struct SystemInfoResponse;
class AppDatabase;
class QObject;
class RestApiClient;
namespace store {
class BoxNotifier;
}
namespace QCoro {
template <typename T>
class Task;
}

// The system service's calls: sync notices to the other devices, the wallet's shared key, the
// operators' feed, support tickets, uploads, activity logs, error reports and the update feed.
// Addresses that are no part of the cloud service (the chat webhook, the update feed) are
// deployment settings and go with each request, so no shared family's address is changed.
class SystemRemoteImpl {
public:
    using ClientSource = std::function<RestApiClient&()>;
    using SettingSource = std::function<QString(const QString& key)>;
    // The deployment settings that hold the outside addresses.
    static constexpr const char* kLarkWebhookSetting = "lark_webhook_url";
    static constexpr const char* kAppcastSetting = "update_feed_url";
    static constexpr const char* kBankDirectorySetting = "vietqr_bank_directory_url";

    explicit SystemRemoteImpl(ClientSource client = {}, SettingSource settings = {});
    virtual ~SystemRemoteImpl() = default;

    // POST "/api/pushSyncDataByType" under the general body. A transport failure becomes a
    // failure with code 500 whose message carries the server's answer.
    virtual QCoro::Task<ApiResponse> pushSyncDataByType(Json map);
    // POST "/api/momoGetKeyZentilShared" under the general parameters.
    virtual QCoro::Task<ApiResponse> getZentilSharedKey(Json map);
    // GET of the operators' feed (the operation family).
    virtual QCoro::Task<ApiResponse> getSystemInfo();
    // GET "/get-timezone?timezone=..." (second system family).
    virtual QCoro::Task<ApiResponse> getCurrentTimezoneInfo(QString timeZone);
    virtual QCoro::Task<ApiResponse> tickets(Json map);
    // A multipart upload of the file's content with the general fields and "module" "reviews".
    virtual QCoro::Task<ApiResponse> uploadFileToS3(QString filePath);
    virtual QCoro::Task<ApiResponse> createActivityLog(Json map);
    // POSTs the card to the webhook of the setting; refused without a usable address.
    virtual QCoro::Task<ApiResponse> sendLogToLark(Json card);
    virtual QCoro::Task<ApiResponse> getAppcastXML();

    // --- notification centre and push settings ---
    // GET "/api/countUnreadNotifications" with the general body as the request body.
    virtual QCoro::Task<ApiResponse> getTotalNotificationUnread(Json map);
    // GET "/api/zentil-notification" with the general body as the request body.
    virtual QCoro::Task<ApiResponse> getListNotification(Json map);
    // POST "/api/markAsReadNotifications" under the general body.
    virtual QCoro::Task<ApiResponse> readNotification(Json map);
    // POST "/api/getAccountShopByAccountId"; the map is the whole body.
    virtual QCoro::Task<ApiResponse> getAccountShopByAccountId(Json map);
    // POST "/api/updatePushOptionsAccount"; the map is the whole body.
    virtual QCoro::Task<ApiResponse> updatePushOptionsAccount(Json map);

    // --- the account page ---
    // POST "/api/system/deactiveAccount" on the custom family at the system service's address
    // (given with the call, so the family's shared address is left alone), the general body
    // under the map.
    virtual QCoro::Task<ApiResponse> deactiveAccount(Json map);

    // --- bank links, the bank directory and the marketplace ---
    // POST "/api/bidv/registerVA" and "/api/bidv/confirmVA" under the general parameters.
    virtual QCoro::Task<ApiResponse> registerBidv(Json map);
    virtual QCoro::Task<ApiResponse> confirmOTPBIDV(Json map);
    // GET "banks" on the custom family, whose address becomes the bank directory's.
    virtual QCoro::Task<ApiResponse> getListBank();
    // POST "/api/marketplace/connect" with the general body alone.
    virtual QCoro::Task<ApiResponse> marketplaceConnect();

private:
    RestApiClient& client() const;
    QString setting(const char* key) const;
    ClientSource client_;
    SettingSource settings_;
};

// The stored alerts of outside orders and the stored push messages.
class SystemLocalImpl {
public:
    explicit SystemLocalImpl(std::shared_ptr<AppDatabase> database);
    virtual ~SystemLocalImpl() = default;

    void insertExternalOrderNotification(ExternalOrderNotification notification);
    void insertExternalOrderNotifications(std::vector<ExternalOrderNotification> notifications);
    std::optional<ExternalOrderNotification> loadExternalOrderNotificationById(const QString& orderId);
    void removeExternalOrderNotificationById(const QString& orderId);
    void removeExternalOrderNotificationsByIds(const std::vector<std::int64_t>& ids);
    // Every row in ascending id.
    QList<ExternalOrderNotification> loadAllExternalOrderNotifications();
    QList<ExternalOrderNotification> loadUnshownExternalOrderNotifications();
    // Shown rows booked between the two "yyyy-MM-dd HH:mm:ss" texts, both ends included.
    QList<ExternalOrderNotification> loadShowedExternalOrderNotifications(const QString& from,
                                                                           const QString& to);
    // Pick-up rows booked before `now` whose order no longer waits for the shop.
    void removeExpiredPickupNotifications(const QString& now);
    void removeAllExternalOrderNotification();
    void removeAllPushNotification();
    store::BoxNotifier* externalOrderNotificationChanges();

private:
    std::shared_ptr<AppDatabase> database_;
};

class SystemRepositoryImpl {
public:
    using PushTokenSource = std::function<QCoro::Task<std::optional<QString>>()>;

    SystemRepositoryImpl(std::shared_ptr<SystemRemoteImpl> remote,
                         std::shared_ptr<SystemLocalImpl> local);
    virtual ~SystemRepositoryImpl() = default;

    // Where this device's push token comes from; without one the sender is named by null.
    void setPushTokenSource(PushTokenSource source) { pushToken_ = std::move(source); }

    // Adds "not_push_for_id" (this device's push token or null) and sends the map.
    QCoro::Task<void> pushSyncDataByType(Json map);
    // The answer's data as text; the empty text without one.
    QCoro::Task<QString> getZentilSharedKey(Json map);
    // Fails unless the data is an object with a usable "emergency".
    QCoro::Task<SystemInfoResponse> getSystemInfo();
    QCoro::Task<ApiResponse> getCurrentTimezoneInfo(QString timeZone);
    // Whether the answer carried data.
    QCoro::Task<bool> tickets(Json map);
    // The uploaded file's address; fails when the answer names none.
    QCoro::Task<QString> uploadFileToS3(QString filePath);
    QCoro::Task<void> createActivityLog(Json map);
    QCoro::Task<void> sendLogToLark(Json card);
    // The feed's text; the empty text without one.
    QCoro::Task<QString> getAppcastXML();

    // The answer's data as an object; fails when it is none.
    QCoro::Task<Json> getTotalNotificationUnread(Json map);
    QCoro::Task<Json> getListNotification(Json map);
    // Whether the answer carried data.
    QCoro::Task<bool> readNotification(Json map);
    // The objects of the answer's list (or of the JSON text of one); empty for anything else.
    QCoro::Task<QList<Json>> getAccountShopByAccountId(Json map);
    QCoro::Task<bool> updatePushOptionsAccount(Json map);
    // Fails as the client does; the answer is not read.
    QCoro::Task<void> deactiveAccount(Json map);

    // The answer's data as an object; an empty object when it is none (the bank's own refusals
    // travel inside it).
    QCoro::Task<Json> registerBidv(Json map);
    QCoro::Task<Json> confirmOTPBIDV(Json map);
    // The objects of the directory's list; empty when the data is missing or no list.
    QCoro::Task<QList<Json>> getListBank();
    // The answer's data; fails when it is not an object.
    QCoro::Task<Json> marketplaceConnect();

    std::shared_ptr<SystemLocalImpl> local() const { return local_; }

private:
    std::shared_ptr<SystemRemoteImpl> remote_;
    std::shared_ptr<SystemLocalImpl> local_;
    PushTokenSource pushToken_;
};
