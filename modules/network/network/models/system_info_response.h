#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One application of the maker in the operation notice.
struct AppInfoResponse {
    std::int64_t id = 0;
    QString name;
    QString appId;
    QString message;
    QString linkAndroid;
    QString linkIos;
    QString title;
    std::int64_t updateFlg = 0;
    std::int64_t popupFlg = 0;
    QString inviteInfo;
    QString createdAt;
    QString updatedAt;
    QString androidVersion;
    QString iosVersion;

    static AppInfoResponse fromJson(const Json& json);

    bool operator==(const AppInfoResponse&) const = default;
};

// The emergency notice and the upload parameters of the operation notice.
struct EmergencyResponse {
    std::int64_t pushType = 0;
    QString title;
    QString titleEn;
    QString msg;
    QString msgEn;
    std::int64_t isUpdateApp = 0;
    std::int64_t typeShop = 0;
    std::int64_t maxerrCnt = 5;
    std::int64_t validsynCheck = 60;
    QDateTime lastUpdate;  // the current time when absent or no date
    QString shopId;
    std::int64_t syncFlg = 1;
    std::int64_t operatingSystem = 0;
    QString link;
    std::int64_t updatedJson = 300;
    std::int64_t numberShop = 10;
    std::int64_t timeSync = 3;
    QList<std::int64_t> notiApp;
    QList<std::int64_t> partnerEInvoiceIds;

    static EmergencyResponse fromJson(const Json& json);

    bool operator==(const EmergencyResponse&) const = default;
};

// The operation notice file. Reading fails (ModelParseError) without a usable "emergency".
struct SystemInfoResponse {
    QList<AppInfoResponse> app;
    EmergencyResponse emergency;

    static SystemInfoResponse fromJson(const Json& json);

    bool operator==(const SystemInfoResponse&) const = default;
};
