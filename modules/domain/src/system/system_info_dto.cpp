#include "domain/system/system_info_dto.h"

#include "common/clock.h"
#include "common/session/common_func.h"
#include "common/utils/parse_utils.h"
#include "domain/e_invoice_manager.h"
#include "network/api_response.h"
#include "network/models/system_info_response.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

// Floor division: a time before 1970 between two milliseconds belongs to the earlier one.
std::int64_t systemInfoFloorDiv(std::int64_t value, std::int64_t by) {
    const std::int64_t q = value / by;
    return (value % by != 0 && value < 0) ? q - 1 : q;
}

// ISO 8601 with up to microseconds and an optional zone (none: local time).
std::optional<std::int64_t> systemInfoParseMicros(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})[T ](\d{2}:\d{2}(?::\d{2})?)(?:[.,](\d{1,9}))?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    QString time = match.captured(2);
    if (time.size() == 5) time += QStringLiteral(":00");
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    const QTime clock = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !clock.isValid()) return std::nullopt;
    QDateTime whole;
    const QString zone = match.captured(4);
    if (zone.isEmpty()) {
        whole = QDateTime(date, clock);
    } else if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
        whole = QDateTime(date, clock, Qt::UTC);
    } else {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        const int seconds = (hours * 3600 + minutes * 60) * (digits.startsWith(QLatin1Char('-')) ? -1 : 1);
        whole = QDateTime(date, clock, QTimeZone(seconds));
    }
    if (!whole.isValid()) return std::nullopt;
    const QString fraction = (match.captured(3) + QStringLiteral("000000")).left(6);
    return whole.toSecsSinceEpoch() * 1'000'000 + fraction.toLongLong();
}

QDateTime systemInfoFromMicros(std::int64_t micros) {
    return QDateTime::fromMSecsSinceEpoch(systemInfoFloorDiv(micros, 1000), Qt::UTC);
}

// "2024-01-02T03:04:05.123Z", with three more digits when the time has microseconds.
QString systemInfoUtcIso(std::int64_t micros) {
    QString text = systemInfoFromMicros(micros).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const std::int64_t rest = micros - systemInfoFloorDiv(micros, 1000) * 1000;
    if (rest != 0) text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

Json systemInfoText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

// Shop ids as the notice lists them: runs of digits, whatever separates them.
QList<std::int64_t> systemInfoShopIds(const QString& text) {
    static const QRegularExpression digits(QStringLiteral(R"(\d+)"));
    QList<std::int64_t> ids;
    auto it = digits.globalMatch(text);
    while (it.hasNext()) ids.push_back(it.next().captured(0).toLongLong());
    return ids;
}

}  // namespace

AppInfoDto AppInfoDto::fromResponse(const AppInfoResponse& response) {
    return AppInfoDto{response.appId, response.title};
}

EmergencyDto EmergencyDto::defaultValue() {
    EmergencyDto dto;
    dto.lastUpdate = Clock::instance().now();
    return dto;
}

std::int64_t EmergencyDto::calculateNumberBatch(std::int64_t numberShop,
                                                std::optional<std::int64_t> shopId) {
    if (numberShop <= 0) return 0;
    const std::int64_t remainder = shopId.value_or(0) % numberShop;
    return remainder < 0 ? remainder + numberShop : remainder;
}

EmergencyDto EmergencyDto::fromResponse(const EmergencyResponse& response) {
    return fromResponse(response, CommonFunc::getShopId());
}

EmergencyDto EmergencyDto::fromResponse(const EmergencyResponse& response,
                                        std::optional<std::int64_t> shopId) {
    EmergencyDto dto;
    dto.pushType = response.pushType;
    dto.title = response.title;
    dto.titleEn = response.titleEn;
    dto.message = response.msg;
    dto.messageEn = response.msgEn;
    dto.isUpdateApp = response.isUpdateApp;
    dto.typeShop = response.typeShop;
    dto.maxErrCnt = response.maxerrCnt;
    dto.lastUpdate = response.lastUpdate;
    dto.shopIds = response.shopId;
    dto.syncFlg = response.syncFlg;
    dto.operatingSystem = response.operatingSystem;
    dto.link = response.link;
    dto.updatedJson = response.updatedJson;
    dto.timeSync = response.timeSync;
    dto.numberShop = response.numberShop;
    dto.numberBatch = calculateNumberBatch(response.numberShop, shopId);
    dto.validSynCheck = response.validsynCheck + dto.numberBatch * 60;
    dto.notiApp = response.notiApp;
    dto.partnerEInvoiceIds = response.partnerEInvoiceIds;
    return dto;
}

bool EmergencyDto::isApplyToCurrentContext() const {
    return isApplyToCurrentContext(CommonFunc::getShopId());
}

bool EmergencyDto::isApplyToCurrentContext(std::optional<std::int64_t> shopId) const {
    if (operatingSystem != 0) return false;
    bool shop = false;
    if (typeShop == -1) {
        shop = true;
    } else if (typeShop == 2) {
        // The listed shops exactly: a notice for shop 123 is not one for shop 12.
        shop = systemInfoShopIds(shopIds).contains(shopId.value_or(0));
    }
    return shop && notiApp.contains(kThisApp);
}

EmergencyRestartInfo EmergencyDto::getRestartInfo(const EmergencyDto& previous,
                                                  std::int64_t errorCount) const {
    EmergencyRestartInfo info;
    // Either change moves the check's period, and the timer only takes a new period when it
    // starts again.
    info.restartCheckMaxCntTimer =
        validSynCheck != previous.validSynCheck || numberShop != previous.numberShop;
    info.restartOperationTimer = updatedJson != previous.updatedJson;
    info.startScriptMaxCnt =
        (errorCount >= maxErrCnt && syncFlg == 1) || (previous.syncFlg == 0 && syncFlg == 1);
    return info;
}

EmergencyDto EmergencyDto::copyWithRestartInfo(const EmergencyRestartInfo& info) const {
    EmergencyDto copy = *this;
    copy.restartCheckMaxCntTimer = info.restartCheckMaxCntTimer;
    copy.restartOperationTimer = info.restartOperationTimer;
    copy.startScriptMaxCnt = info.startScriptMaxCnt;
    return copy;
}

bool EmergencyDto::containsEInvoiceExternalAppIdentifyId(std::int64_t defaultPartnerId) const {
    return defaultPartnerId > 0 && partnerEInvoiceIds.contains(defaultPartnerId);
}

bool EmergencyDto::containsEInvoiceExternalAppIdentifyId() const {
    return containsEInvoiceExternalAppIdentifyId(
        EInvoiceManager::instance().setting().externalAppIdentifyIdDefault);
}

SystemInfoDto SystemInfoDto::fromResponse(const SystemInfoResponse& response) {
    SystemInfoDto dto;
    for (const AppInfoResponse& app : response.app) dto.apps.push_back(AppInfoDto::fromResponse(app));
    dto.emergency = EmergencyDto::fromResponse(response.emergency);
    return dto;
}

CurrentTimezoneInfoDto CurrentTimezoneInfoDto::fromJson(const Json& json) {
    auto text = [&json](const char* key) {
        return json.is_object() && json.contains(key)
                   ? ParseUtils::getString(json.at(key)).value_or(QString())
                   : QString();
    };
    CurrentTimezoneInfoDto dto;
    dto.rawDateTime = text("dateTime");
    dto.timeZone = text("timeZone");
    dto.dayOfWeek = text("dayOfWeek");
    dto.epochMicros = systemInfoParseMicros(dto.rawDateTime);
    return dto;
}

std::optional<QDateTime> CurrentTimezoneInfoDto::dateTime() const {
    if (!epochMicros) return std::nullopt;
    return systemInfoFromMicros(*epochMicros);
}

std::optional<std::int64_t> CurrentTimezoneInfoDto::serverEpochMs() const {
    if (!epochMicros) return std::nullopt;
    return systemInfoFloorDiv(*epochMicros, 1000);
}

std::optional<QString> CurrentTimezoneInfoDto::serverUtcIso8601() const {
    if (!epochMicros) return std::nullopt;
    return systemInfoUtcIso(*epochMicros);
}

Json CurrentTimezoneInfoDto::toJson() const {
    Json json = Json::object();
    json["rawDateTime"] = rawDateTime.toStdString();
    json["timeZone"] = timeZone.toStdString();
    json["dayOfWeek"] = dayOfWeek.toStdString();
    json["dateTime"] = systemInfoText(serverUtcIso8601());
    const auto ms = serverEpochMs();
    json["serverEpochMs"] = ms ? Json(*ms) : Json();
    json["serverUtcIso8601"] = systemInfoText(serverUtcIso8601());
    return json;
}

CurrentTimezoneInfoResponseDto CurrentTimezoneInfoResponseDto::fromApiResponse(
    const ApiResponse& response) {
    CurrentTimezoneInfoResponseDto dto;
    dto.status = response.status.value_or(QString());
    dto.message = response.message.value_or(QString());
    const std::optional<Json> data = ParseUtils::getMap(response.data);
    if (data && data->is_object() && !data->empty()) {
        dto.data = CurrentTimezoneInfoDto::fromJson(*data);
    }
    return dto;
}

Json CurrentTimezoneInfoResponseDto::toJson() const {
    return Json{{"status", status.toStdString()},
                {"message", message.toStdString()},
                {"data", data ? data->toJson() : Json()}};
}
