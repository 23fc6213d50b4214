#include "data/system/system_repository.h"

#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/entities/order/external_order_notification.h"
#include "data/entities/order/push_notification.h"
#include "data/store/store.h"
#include "network/api_response.h"
#include "network/error_handler.h"
#include "network/models/model_parse_error.h"
#include "network/models/system_info_response.h"

#include <QCoro/QCoroTask>

namespace {

namespace SystemAlertQuery = ExternalOrderNotificationQuery;

QList<ExternalOrderNotification> systemRows(std::vector<ExternalOrderNotification> rows) {
    return QList<ExternalOrderNotification>(std::make_move_iterator(rows.begin()),
                                            std::make_move_iterator(rows.end()));
}

}  // namespace

SystemLocalImpl::SystemLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

void SystemLocalImpl::insertExternalOrderNotification(ExternalOrderNotification notification) {
    database_->box<ExternalOrderNotification>().put(notification);
}

void SystemLocalImpl::insertExternalOrderNotifications(
    std::vector<ExternalOrderNotification> notifications) {
    database_->box<ExternalOrderNotification>().putMany(notifications);
}

std::optional<ExternalOrderNotification> SystemLocalImpl::loadExternalOrderNotificationById(
    const QString& orderId) {
    return database_->box<ExternalOrderNotification>().query(SystemAlertQuery::orderId.equals(orderId)).findFirst();
}

void SystemLocalImpl::removeExternalOrderNotificationById(const QString& orderId) {
    database_->box<ExternalOrderNotification>().query(SystemAlertQuery::orderId.equals(orderId)).remove();
}

void SystemLocalImpl::removeExternalOrderNotificationsByIds(const std::vector<std::int64_t>& ids) {
    database_->box<ExternalOrderNotification>().removeMany(ids);
}

QList<ExternalOrderNotification> SystemLocalImpl::loadAllExternalOrderNotifications() {
    return systemRows(database_->box<ExternalOrderNotification>().getAll());
}

QList<ExternalOrderNotification> SystemLocalImpl::loadUnshownExternalOrderNotifications() {
    return systemRows(
        database_->box<ExternalOrderNotification>().query(SystemAlertQuery::isShow.equals(false)).find());
}

QList<ExternalOrderNotification> SystemLocalImpl::loadShowedExternalOrderNotifications(
    const QString& from, const QString& to) {
    return systemRows(database_->box<ExternalOrderNotification>()
                          .query(SystemAlertQuery::isShow.equals(true) && SystemAlertQuery::bookingTime.notEquals(QString()) &&
                                 SystemAlertQuery::bookingTime.greaterOrEqual(from) &&
                                 SystemAlertQuery::bookingTime.lessOrEqual(to))
                          .find());
}

void SystemLocalImpl::removeExpiredPickupNotifications(const QString& now) {
    // The order's refreshed status says whether it still waits for the shop (0 or 1); the row's
    // own `status` is always 0 and would keep every reminder forever.
    database_->box<ExternalOrderNotification>()
        .query(SystemAlertQuery::isPickup.equals(true) && SystemAlertQuery::bookingTime.notEquals(QString()) &&
               SystemAlertQuery::bookingTime.lessThan(now) && SystemAlertQuery::orderStatus.notEquals(std::int64_t(0)) &&
               SystemAlertQuery::orderStatus.notEquals(std::int64_t(1)))
        .remove();
}

void SystemLocalImpl::removeAllExternalOrderNotification() {
    database_->box<ExternalOrderNotification>().removeAll();
}

void SystemLocalImpl::removeAllPushNotification() {
    database_->box<PushNotification>().removeAll();
}

store::BoxNotifier* SystemLocalImpl::externalOrderNotificationChanges() {
    return database_->store().notifier(ExternalOrderNotification::storeEntity().entityId);
}

SystemRepositoryImpl::SystemRepositoryImpl(std::shared_ptr<SystemRemoteImpl> remote,
                                           std::shared_ptr<SystemLocalImpl> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<void> SystemRepositoryImpl::pushSyncDataByType(Json map) {
    std::optional<QString> token;
    if (pushToken_) token = co_await pushToken_();
    map["not_push_for_id"] = token ? Json(token->toStdString()) : Json();
    co_await remote_->pushSyncDataByType(std::move(map));
}

QCoro::Task<QString> SystemRepositoryImpl::getZentilSharedKey(Json map) {
    const ApiResponse answer = co_await remote_->getZentilSharedKey(std::move(map));
    co_return ParseUtils::getString(answer.data).value_or(QString());
}

QCoro::Task<SystemInfoResponse> SystemRepositoryImpl::getSystemInfo() {
    const ApiResponse answer = co_await remote_->getSystemInfo();
    if (!answer.data.is_object()) throw ModelParseError(QStringLiteral("SystemInfoResponse"), QString(), QStringLiteral("the feed holds no object"));
    co_return SystemInfoResponse::fromJson(answer.data);
}

QCoro::Task<ApiResponse> SystemRepositoryImpl::getCurrentTimezoneInfo(QString timeZone) {
    co_return co_await remote_->getCurrentTimezoneInfo(std::move(timeZone));
}

QCoro::Task<bool> SystemRepositoryImpl::tickets(Json map) {
    const ApiResponse answer = co_await remote_->tickets(std::move(map));
    co_return !answer.data.is_null();
}

QCoro::Task<QString> SystemRepositoryImpl::uploadFileToS3(QString filePath) {
    const ApiResponse answer = co_await remote_->uploadFileToS3(std::move(filePath));
    const QString address = answer.data.is_object() && answer.data.contains("file_url")
                                ? ParseUtils::getString(answer.data.at("file_url")).value_or(QString())
                                : QString();
    // Without an address the file is nowhere a ticket could point to: a ticket sent with an
    // empty address would tell the shop its data went out when it did not.
    if (address.trimmed().isEmpty()) {
        throw ErrorHandler(Failure{-1,
                                   QStringLiteral("The server kept no address for the uploaded file"),
                                   true, nullptr});
    }
    co_return address;
}

QCoro::Task<void> SystemRepositoryImpl::createActivityLog(Json map) {
    co_await remote_->createActivityLog(std::move(map));
}

QCoro::Task<void> SystemRepositoryImpl::sendLogToLark(Json card) {
    co_await remote_->sendLogToLark(std::move(card));
}

QCoro::Task<QString> SystemRepositoryImpl::getAppcastXML() {
    const ApiResponse answer = co_await remote_->getAppcastXML();
    co_return ParseUtils::getString(answer.data).value_or(QString());
}

namespace {

Json systemObjectData(const ApiResponse& answer, const char* what) {
    if (!answer.data.is_object()) {
        throw ModelParseError(QString::fromLatin1(what), QString(), QStringLiteral("the answer holds no object"));
    }
    return answer.data;
}

}  // namespace

QCoro::Task<Json> SystemRepositoryImpl::getTotalNotificationUnread(Json map) {
    const ApiResponse answer = co_await remote_->getTotalNotificationUnread(std::move(map));
    co_return systemObjectData(answer, "TotalNotificationUnreadDto");
}

QCoro::Task<Json> SystemRepositoryImpl::getListNotification(Json map) {
    const ApiResponse answer = co_await remote_->getListNotification(std::move(map));
    co_return systemObjectData(answer, "PagedList<NotificationDto>");
}

QCoro::Task<bool> SystemRepositoryImpl::readNotification(Json map) {
    const ApiResponse answer = co_await remote_->readNotification(std::move(map));
    co_return !answer.data.is_null();
}

QCoro::Task<QList<Json>> SystemRepositoryImpl::getAccountShopByAccountId(Json map) {
    const ApiResponse answer = co_await remote_->getAccountShopByAccountId(std::move(map));
    if (!answer.data.is_array() && !answer.data.is_string()) co_return QList<Json>{};
    try {
        co_return ParseUtils::getListMap(answer.data).value_or(QList<Json>{});
    } catch (const std::exception&) {
        co_return QList<Json>{};
    }
}

QCoro::Task<bool> SystemRepositoryImpl::updatePushOptionsAccount(Json map) {
    const ApiResponse answer = co_await remote_->updatePushOptionsAccount(std::move(map));
    co_return !answer.data.is_null();
}
