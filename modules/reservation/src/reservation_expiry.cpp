#include "reservation/reservation_expiry.h"

#include <algorithm>

#include "common/json.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/parse_utils.h"
#include "data/reservation/reservation_dtos.h"

std::optional<QDateTime> ReservationExpiry::getEnd(const ReservationMasterDto& b) {
    if (!b.recurringFlg) return b.checkOutDateTime;
    if (!b.recurringDate || b.recurringDate->isEndless()) return std::nullopt;
    const auto last = b.recurringDate->end();
    if (!last) return std::nullopt;
    if (!b.timeFrame) return last;
    return dateAtTime(last->date(), b.timeFrame->end);
}

QList<ReservationMasterDto> ReservationExpiry::endingWithin(
    const QList<ReservationMasterDto>& bookings, const QDateTime& periodStart,
    const QDateTime& periodEnd) {
    const QDateTime from(periodStart.date(), QTime(0, 0));
    const QDateTime to(periodEnd.date().addDays(1), QTime(23, 59, 59, 999));
    QList<QPair<QDateTime, ReservationMasterDto>> kept;
    for (const auto& b : bookings) {
        const auto end = getEnd(b);
        if (end && *end >= from && *end <= to) kept << qMakePair(*end, b);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    QList<ReservationMasterDto> out;
    for (const auto& k : kept) out << k.second;
    return out;
}

std::chrono::minutes ReservationExpiry::checkPeriod(std::chrono::minutes lead) {
    return std::chrono::minutes(lead.count() * 2 / 3);
}

bool ReservationExpiry::isStaleEntry(const QString& entry, const char* key, const QDateTime& now) {
    const Json parsed = Json::parse(entry.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains(key)) return true;
    const auto moment = DateTimeUtils::tryParse(ParseUtils::textForm(parsed[key]));
    if (!moment) return true;
    return *moment < QDateTime(now.date(), QTime(0, 0));
}

QString ReservationExpiry::tablesText(const QList<Table>& tables) {
    if (tables.isEmpty()) return {};
    QStringList names;
    for (const auto& t : tables) names << t.name.value_or(QString());
    QString text = names.join(QStringLiteral(", "));
    if (text.size() > 15) {
        text = text.left(15);
        if (text.endsWith(u' ')) text.chop(1);
        text += QStringLiteral("...");
    }
    return QStringLiteral(" (") + text + u')';
}
