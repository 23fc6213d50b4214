#include "local_cloud/local_cloud.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

// The server's clock of the second system family: the current time in the asked zone. Tests
// move the server's clock against the machine's with the state "systemClock"."offsetMs".
namespace local_cloud {
namespace {

// "GMT+07:00", "GMT-3", "GMT+0530" as seconds east of UTC; none for anything else.
std::optional<int> systemClockOffsetSeconds(const QString& zone) {
    static const QRegularExpression pattern(QStringLiteral(R"(^GMT([+-])(\d{1,2}):?(\d{2})?$)"));
    const QRegularExpressionMatch match = pattern.match(zone.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    if (hours > 14 || minutes > 59) return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return match.captured(1) == QLatin1String("-") ? -seconds : seconds;
}

CloudAnswer systemClockTimezone(LocalCloud& cloud, const CloudRequest& request) {
    const QString zone = request.query.queryItemValue(QStringLiteral("timezone"), QUrl::FullyDecoded);
    const std::optional<int> offset = systemClockOffsetSeconds(zone);
    if (!offset) return CloudAnswer::error(400, 400, QStringLiteral("timezone is not valid"));
    const Json& state = cloud.state("systemClock");
    const qint64 shift = state.is_object() ? state.value("offsetMs", qint64(0)) : 0;
    const QDateTime now = QDateTime::currentDateTimeUtc().addMSecs(shift).toOffsetFromUtc(*offset);
    return CloudAnswer::ok(Json{{"dateTime", now.toString(Qt::ISODateWithMs).toStdString()},
                                {"timeZone", zone.toStdString()},
                                {"dayOfWeek", now.toString(QStringLiteral("dddd")).toStdString()}});
}

}  // namespace

void addSystemClockEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/get-timezone"), &systemClockTimezone);
}

}  // namespace local_cloud
