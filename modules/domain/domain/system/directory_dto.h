#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One warehouse of the shop.
struct FacilityDto {
    std::int64_t id = 0;
    QString name;
    QString address;
    QString code;
    QString regdate;
    bool isDefaultWebsale = false;

    static FacilityDto fromResponse(const Json& json);
    // The row a warehouse list shows while its data loads, dated `now`.
    static FacilityDto fake(const QDateTime& now = QDateTime::currentDateTime());
    // How many placeholder rows a loading warehouse list shows.
    static constexpr int kLoadingRows = 15;
    bool operator==(const FacilityDto&) const = default;
};

// One bank of the public VietQR bank directory.
struct BankDto {
    QString name;
    QString bin;
    QString shortName;

    static BankDto fromJson(const Json& json);
    bool operator==(const BankDto&) const = default;
};

// The marketplace's connection link and how many minutes it stays valid.
struct MarketplaceDto {
    QString link;
    std::int64_t expiresIn = 0;

    static MarketplaceDto fromJson(const Json& json);
    bool operator==(const MarketplaceDto&) const = default;
};
