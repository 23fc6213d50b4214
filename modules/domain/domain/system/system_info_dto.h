#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct ApiResponse;
struct AppInfoResponse;
struct EmergencyResponse;
struct SystemInfoResponse;

// One application of the operators' feed.
struct AppInfoDto {
    QString appId;
    QString title;

    static AppInfoDto fromResponse(const AppInfoResponse& response);
    bool operator==(const AppInfoDto&) const = default;
};

// Which background loops must restart after a new notice.
struct EmergencyRestartInfo {
    bool restartCheckMaxCntTimer = false;
    bool restartOperationTimer = false;
    bool startScriptMaxCnt = false;
    bool operator==(const EmergencyRestartInfo&) const = default;
};

// The operators' emergency notice with the tuning of the background checks; immutable.
struct EmergencyDto {
    // This application's number in the notice's "noti_app".
    static constexpr std::int64_t kThisApp = 2;
    // The notice kind shown only beside the e-invoice partner it names.
    static constexpr std::int64_t kEInvoicePushType = 5;

    std::int64_t pushType = 0;
    QString title;
    QString titleEn;
    QString message;
    QString messageEn;
    std::int64_t isUpdateApp = 0;
    std::int64_t typeShop = -1;
    std::int64_t maxErrCnt = 5;
    std::int64_t validSynCheck = 60;  // seconds, this shop's batch included
    QDateTime lastUpdate;
    QString shopIds;
    std::int64_t syncFlg = 1;
    std::int64_t operatingSystem = 0;
    QString link;
    std::int64_t updatedJson = 300;
    std::int64_t timeSync = 3;
    std::int64_t numberBatch = 0;
    std::int64_t numberShop = 10;
    bool restartCheckMaxCntTimer = false;
    bool restartOperationTimer = false;
    bool startScriptMaxCnt = false;
    QList<std::int64_t> notiApp;
    QList<std::int64_t> partnerEInvoiceIds;

    // The notice in force before the feed was first read.
    static EmergencyDto defaultValue();
    // `shopId` spreads the shops' upload checks over `numberShop` periods a minute apart.
    static EmergencyDto fromResponse(const EmergencyResponse& response,
                                     std::optional<std::int64_t> shopId);
    static EmergencyDto fromResponse(const EmergencyResponse& response);
    static std::int64_t calculateNumberBatch(std::int64_t numberShop,
                                             std::optional<std::int64_t> shopId);

    // Platform, shop and application filters all pass for this installation.
    bool isApplyToCurrentContext(std::optional<std::int64_t> shopId) const;
    bool isApplyToCurrentContext() const;
    bool hasMessage() const { return !message.isEmpty(); }
    // Called on the new notice with the one in force and the count of failed uploads.
    EmergencyRestartInfo getRestartInfo(const EmergencyDto& previous, std::int64_t errorCount) const;
    EmergencyDto copyWithRestartInfo(const EmergencyRestartInfo& info) const;
    // The shop's default e-invoice partner (when it has one) is among the notice's partners.
    bool containsEInvoiceExternalAppIdentifyId(std::int64_t defaultPartnerId) const;
    bool containsEInvoiceExternalAppIdentifyId() const;

    bool operator==(const EmergencyDto&) const = default;
};

// The operators' feed as the rest of the system sees it.
struct SystemInfoDto {
    QList<AppInfoDto> apps;
    EmergencyDto emergency;

    static SystemInfoDto fromResponse(const SystemInfoResponse& response);
};

// The server's current time in one zone. The time keeps its microseconds: the server may send
// them, and the epoch milliseconds round towards the past.
struct CurrentTimezoneInfoDto {
    QString rawDateTime;
    QString timeZone;
    QString dayOfWeek;
    std::optional<std::int64_t> epochMicros;  // `dateTime`; none when it does not parse

    static CurrentTimezoneInfoDto fromJson(const Json& json);
    std::optional<QDateTime> dateTime() const;
    std::optional<std::int64_t> serverEpochMs() const;
    std::optional<QString> serverUtcIso8601() const;
    Json toJson() const;
};

struct CurrentTimezoneInfoResponseDto {
    QString status;
    QString message;
    std::optional<CurrentTimezoneInfoDto> data;

    static CurrentTimezoneInfoResponseDto fromApiResponse(const ApiResponse& response);
    Json toJson() const;
};
