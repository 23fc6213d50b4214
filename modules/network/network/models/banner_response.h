#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One banner of the application.
struct BannerResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> categoryName;
    std::optional<QString> videoUrl;
    std::optional<QString> imageUrl;
    std::optional<QString> url;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<std::int64_t> sortIndex;
    std::optional<QString> langcode;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> secondaryUrl;
    std::optional<QString> buttonName;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> status;
    QList<std::int64_t> displayLocation;
    std::optional<QString>
        imageUrls;  // JSON text of a list of objects, decoded by the banner mapper
    std::int64_t viewMode = 2;
    std::int64_t typeBanner = 1;
    std::optional<QString> colorBackground;
    std::optional<QString> description2;
    std::optional<QString> iconBanner;

    static BannerResponse fromJson(const Json& json);

    bool operator==(const BannerResponse&) const = default;
};
