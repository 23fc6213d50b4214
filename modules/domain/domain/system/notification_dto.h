#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The notification centre's unread counters.
struct TotalNotificationUnreadDto {
    std::int64_t cntNotificationsOperationSystem = 0;
    std::int64_t cntNotifications = 0;

    static TotalNotificationUnreadDto fromJson(const Json& json);
    bool operator==(const TotalNotificationUnreadDto&) const = default;
};

// One notification of the notification centre; a value, `markRead` makes a changed copy.
struct NotificationDto {
    std::optional<QString> id;
    std::optional<QString> type;
    std::optional<QString> notifiableType;
    std::optional<std::int64_t> notifiableId;
    std::optional<QString> data;  // the content as JSON text ("title", "msg", "push_type")
    std::optional<QString> readAt;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<std::int64_t> pushType;
    std::optional<std::int64_t> accountId;
    std::optional<std::int64_t> shopId;

    static NotificationDto fromJson(const Json& json);
    // This notification read now (local time, "yyyy-MM-dd HH:mm:ss").
    NotificationDto markRead() const;
    // A sample row shown while the list loads.
    static NotificationDto fake();
    bool operator==(const NotificationDto&) const = default;
};

// One shop of the account with the push options chosen for it.
struct NotificationAccountDto {
    std::optional<std::int64_t> shopId;
    std::optional<QString> pushOptions;       // JSON array text, e.g. "[1,3]"
    std::optional<QString> pushOptionsExtra;  // JSON object text, e.g. {"qr_table_area": [..]}

    static NotificationAccountDto fromJson(const Json& json);
    bool operator==(const NotificationAccountDto&) const = default;
};
