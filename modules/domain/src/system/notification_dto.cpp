#include "domain/system/notification_dto.h"

#include "common/clock.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/parse_utils.h"

namespace {

const Json* notificationField(const Json& json, const char* key) {
    if (!json.is_object()) return nullptr;
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

std::optional<QString> notificationText(const Json& json, const char* key) {
    const Json* value = notificationField(json, key);
    return value ? ParseUtils::getString(*value) : std::nullopt;
}

std::optional<std::int64_t> notificationInt(const Json& json, const char* key) {
    const Json* value = notificationField(json, key);
    return value ? ParseUtils::getInt(*value) : std::nullopt;
}

QString notificationNow() {
    return DateTimeUtils::formatServer(Clock::instance().now().toLocalTime());
}

}  // namespace

TotalNotificationUnreadDto TotalNotificationUnreadDto::fromJson(const Json& json) {
    TotalNotificationUnreadDto dto;
    dto.cntNotificationsOperationSystem =
        notificationInt(json, "cnt_notifications_operation_system").value_or(0);
    dto.cntNotifications = notificationInt(json, "cnt_notifications").value_or(0);
    return dto;
}

NotificationDto NotificationDto::fromJson(const Json& json) {
    NotificationDto dto;
    dto.id = notificationText(json, "id");
    dto.type = notificationText(json, "type");
    dto.notifiableType = notificationText(json, "notifiable_type");
    dto.notifiableId = notificationInt(json, "notifiable_id");
    dto.data = notificationText(json, "data");
    dto.readAt = notificationText(json, "read_at");
    dto.createdAt = notificationText(json, "created_at");
    dto.updatedAt = notificationText(json, "updated_at");
    dto.pushType = notificationInt(json, "push_type");
    dto.accountId = notificationInt(json, "account_id");
    dto.shopId = notificationInt(json, "shop_id");
    return dto;
}

NotificationDto NotificationDto::markRead() const {
    NotificationDto copy = *this;
    copy.readAt = notificationNow();
    return copy;
}

NotificationDto NotificationDto::fake() {
    NotificationDto dto;
    const Json content = Json{{"title", "Đơn hàng mẫu"}, {"push_type", 1}, {"msg", "ĐH TH000001 đã thanh toán"}};
    dto.data = QString::fromStdString(content.dump());
    dto.pushType = 1;
    dto.createdAt = notificationNow();
    dto.updatedAt = dto.createdAt;
    return dto;
}

NotificationAccountDto NotificationAccountDto::fromJson(const Json& json) {
    NotificationAccountDto dto;
    dto.shopId = notificationInt(json, "shop_id");
    dto.pushOptions = notificationText(json, "push_options");
    dto.pushOptionsExtra = notificationText(json, "push_options_extra");
    return dto;
}
