#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/enums/enum_table.h"

struct BannerResponse;

// Banner vocabularies. Their codes come from the server's banner records and are frozen.
enum class BannerType { banner, content };
template <>
struct EnumTable<BannerType> {
    static constexpr std::string_view typeName = "BannerType";
    static constexpr std::array rows = {EnumIdRow<BannerType>{BannerType::banner, "banner", 1},
                                        EnumIdRow<BannerType>{BannerType::content, "content", 2}};
};
enum class BannerViewMode { detail, webview };
template <>
struct EnumTable<BannerViewMode> {
    static constexpr std::string_view typeName = "BannerViewMode";
    static constexpr std::array rows = {
        EnumIdRow<BannerViewMode>{BannerViewMode::detail, "detail", 1},
        EnumIdRow<BannerViewMode>{BannerViewMode::webview, "webview", 2}};
};
enum class BannerVisibility { hidden, visible };
template <>
struct EnumTable<BannerVisibility> {
    static constexpr std::string_view typeName = "BannerVisibility";
    static constexpr std::array rows = {
        EnumIdRow<BannerVisibility>{BannerVisibility::hidden, "hidden", 0},
        EnumIdRow<BannerVisibility>{BannerVisibility::visible, "visible", 1}};
};
// The screen places a banner can be shown in ("display_location" holds their ids).
enum class BannerPlacement { home, feature };
template <>
struct EnumTable<BannerPlacement> {
    static constexpr std::string_view typeName = "BannerPlacement";
    static constexpr std::array rows = {
        EnumIdRow<BannerPlacement>{BannerPlacement::home, "home", 1},
        EnumIdRow<BannerPlacement>{BannerPlacement::feature, "feature", 2}};
};

// One shop-facing banner. Its links and HTML come from the server and are outside input: the
// carousel opens them only through BannerLinks.
struct BannerDto {
    QString url;
    QString title;
    QString description;  // may be HTML
    QString secondaryUrl;
    QString buttonName;
    BannerVisibility visibility = BannerVisibility::hidden;
    QList<std::int64_t> displayLocation;
    BannerViewMode viewMode = BannerViewMode::webview;
    std::optional<QString> mobileImageUrl;
    std::optional<QString> largeImageUrl;
    BannerType type = BannerType::banner;
    std::optional<QString> colorBackground;
    std::optional<QString> description2;  // the content card's HTML
    std::optional<QString> iconBanner;

    // A code outside the known members is refused (std::invalid_argument): the list then shows
    // no banners rather than a misread one.
    static BannerDto fromResponse(const BannerResponse& response);

    bool operator==(const BannerDto&) const = default;
};
