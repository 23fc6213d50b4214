#include "common/utils/date_time_utils.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QRegularExpression>
#include <cmath>
#include <map>
#include <memory>

#include "common/clock.h"
#include "common/utils/text_ref.h"

namespace {

icu::UnicodeString dateTimeToIcu(const QString& s) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

QString dateTimeFromIcu(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// CLDR pattern letters that ICU formats; any other ASCII letter is literal text, as it is for
// the patterns the system writes ("yyyy-MM-ddTHH:mm"), so it is quoted before ICU sees it.
QString dateTimeIcuPattern(const QString& pattern) {
    static const QString fieldLetters = QStringLiteral("GyYuUrQqMLlwWdDFgEecabBhHKkjJCmsSAzZOvVXx");
    QString out;
    out.reserve(pattern.size() + 4);
    bool inQuote = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            out += c;
            continue;
        }
        const bool asciiLetter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                 (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!inQuote && asciiLetter && !fieldLetters.contains(c)) {
            out += QLatin1Char('\'');
            out += c;
            out += QLatin1Char('\'');
        } else {
            out += c;
        }
    }
    return out;
}

icu::Locale dateTimeLocaleOf(const QString& language) {
    static const QStringList known = {QStringLiteral("vi"), QStringLiteral("en"),
                                      QStringLiteral("ja"), QStringLiteral("ko"),
                                      QStringLiteral("zh")};
    const QString lang = known.contains(language) ? language : QStringLiteral("vi");
    // ASCII digits in every language.
    return icu::Locale((lang + QStringLiteral("@numbers=latn")).toLatin1().constData());
}

// Formatters are costly to build; keep one per language and pattern.
icu::SimpleDateFormat* dateTimeFormatter(const QString& language, const QString& pattern) {
    thread_local std::map<QString, std::unique_ptr<icu::SimpleDateFormat>> cache;
    const QString cacheKey = language + QLatin1Char('\x1f') + pattern;
    auto it = cache.find(cacheKey);
    if (it != cache.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    auto fmt = std::make_unique<icu::SimpleDateFormat>(dateTimeToIcu(dateTimeIcuPattern(pattern)),
                                                       dateTimeLocaleOf(language), status);
    if (U_FAILURE(status)) return nullptr;
    if (cache.size() > 256) cache.clear();
    return cache.emplace(cacheKey, std::move(fmt)).first->second.get();
}

// A local date-time from a calendar date and a wall-clock time. A time the clock skips (the hour
// lost when daylight-saving time starts) exists on no clock: it is read with the offset in force
// before the jump, so it lands as far after the jump as it was meant to be after the last valid
// minute (02:30 on a night that jumps from 02:00 to 03:00 is 03:30), never an invalid value.
QDateTime dateTimeAtLocal(const QDate& date, const QTime& time) {
    QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid() || !date.isValid() || !time.isValid()) return local;
    const QDateTime asUtc(date, time, Qt::UTC);
    const int offsetBefore = asUtc.addSecs(-86400).toLocalTime().offsetFromUtc();
    return asUtc.addSecs(-offsetBefore).toLocalTime();
}

// A local date-time from calendar fields, normalising values out of range (hour 24 is the
// next day's midnight).
QDateTime dateTimeLocal(const QDate& date, qint64 hour, qint64 minute, qint64 second = 0,
                        qint64 ms = 0) {
    constexpr qint64 dayMs = 86400000;
    const qint64 total = ((hour * 60 + minute) * 60 + second) * 1000 + ms;
    qint64 days = total / dayMs;
    qint64 rem = total % dayMs;
    if (rem < 0) {
        rem += dayMs;
        --days;
    }
    return dateTimeAtLocal(date.addDays(days), QTime::fromMSecsSinceStartOfDay(int(rem)));
}

QString dateTimeOffsetText(int offsetSeconds, bool withColon) {
    if (offsetSeconds == 0) return QStringLiteral("Z");
    const QChar sign = offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int total = std::abs(offsetSeconds) / 60;
    return QString(sign) + QStringLiteral("%1").arg(total / 60, 2, 10, QLatin1Char('0')) +
           (withColon ? QStringLiteral(":") : QString()) +
           QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> dateTimeParseIso(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{4})-?([0-9]{2})-?([0-9]{2})"
                       "(?:[ T]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
                       "( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(),
                     m.capturedView(3).toInt());
    if (!date.isValid()) return std::nullopt;
    const int hour = m.capturedView(4).isEmpty() ? 0 : m.capturedView(4).toInt();
    const int minute = m.capturedView(5).isEmpty() ? 0 : m.capturedView(5).toInt();
    const int second = m.capturedView(6).isEmpty() ? 0 : m.capturedView(6).toInt();
    int ms = 0;
    if (!m.capturedView(7).isEmpty()) {
        const QString fraction = (m.captured(7) + QStringLiteral("00")).left(3);
        ms = fraction.toInt();
    }
    const QTime time(hour, minute, second, ms);
    if (!time.isValid()) return std::nullopt;
    if (m.capturedView(8).isEmpty()) return dateTimeAtLocal(date, time);
    int offset = 0;
    if (!m.capturedView(9).isEmpty()) {
        const int oh = m.capturedView(10).toInt();
        const int om = m.capturedView(11).isEmpty() ? 0 : m.capturedView(11).toInt();
        if (oh > 23 || om > 59) return std::nullopt;
        offset = (oh * 60 + om) * 60 * (m.capturedView(9) == QLatin1String("-") ? -1 : 1);
    }
    return QDateTime(date, time, Qt::UTC).addSecs(-offset);
}

std::optional<QDateTime> dateTimeParsePattern(const QString& text, const QString& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat fmt(dateTimeToIcu(dateTimeIcuPattern(pattern)), icu::Locale::getEnglish(),
                              status);
    if (U_FAILURE(status)) return std::nullopt;
    // Read in a fixed zone and rebuild the fields as local time, whatever ICU's own zone is.
    fmt.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    fmt.setLenient(true);
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), status));
    if (U_FAILURE(status)) return std::nullopt;
    cal->clear();
    cal->set(1970, 0, 1, 0, 0, 0);
    icu::ParsePosition pos(0);
    fmt.parse(dateTimeToIcu(text), *cal, pos);
    if (pos.getIndex() == 0 || pos.getErrorIndex() >= 0) return std::nullopt;
    const int32_t year = cal->get(UCAL_EXTENDED_YEAR, status);
    const int32_t month = cal->get(UCAL_MONTH, status) + 1;
    const int32_t day = cal->get(UCAL_DATE, status);
    const int32_t hour = cal->get(UCAL_HOUR_OF_DAY, status);
    const int32_t minute = cal->get(UCAL_MINUTE, status);
    const int32_t second = cal->get(UCAL_SECOND, status);
    const int32_t ms = cal->get(UCAL_MILLISECOND, status);
    if (U_FAILURE(status)) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return dateTimeLocal(date, hour, minute, second, ms);
}

}  // namespace

std::optional<QDateTime> DateTimeUtils::tryParse(const std::optional<QString>& text,
                                                 const std::optional<QString>& format) {
    if (!text) return std::nullopt;
    if (format) return dateTimeParsePattern(*text, *format);
    return dateTimeParseIso(*text);
}

QString DateTimeUtils::formatServer(const std::optional<QDateTime>& date) {
    if (!date || !date->isValid()) return QString();
    return date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DateTimeUtils::reformatDateTimeString(const std::optional<QString>& text,
                                              const QString& pattern) {
    if (!text || text->trimmed().isEmpty()) return QString();
    const std::optional<QDateTime> date = tryParse(*text);
    if (!date) return QString();
    return toStringWithFormat(*date, pattern);
}

int DateTimeUtils::daysBetween(const QDateTime& from, const QDateTime& to) {
    const QDateTime a = dateTimeAtLocal(from.date(), QTime(0, 0));
    const QDateTime b = dateTimeAtLocal(to.date(), QTime(0, 0));
    const qint64 hours = a.msecsTo(b) / 3600000;
    return int(std::round(double(hours) / 24.0));
}

QString DateTimeUtils::toStringWithFormat(const QDateTime& date, const QString& pattern) {
    if (!date.isValid()) return QString();
    icu::SimpleDateFormat* fmt = dateTimeFormatter(Texts::language(), pattern);
    if (!fmt) return QString();
    // The date's own zone, as an offset, so the fields read as the date reads.
    fmt->adoptTimeZone(
        new icu::SimpleTimeZone(date.offsetFromUtc() * 1000, icu::UnicodeString(u"local")));
    icu::UnicodeString out;
    fmt->format(static_cast<UDate>(date.toMSecsSinceEpoch()), out);
    return dateTimeFromIcu(out);
}

QDateTime DateTimeUtils::toBeginningOfDay(const QDateTime& date) {
    return dateTimeAtLocal(date.date(), QTime(0, 0));
}

QDateTime DateTimeUtils::toEndOfDay(const QDateTime& date) {
    return dateTimeAtLocal(date.date(), QTime(23, 59, 59, 999));
}

QDateTime DateTimeUtils::toBeginningOfWeek(const QDateTime& date) {
    return dateTimeAtLocal(date.date().addDays(1 - date.date().dayOfWeek()), QTime(0, 0));
}

QDateTime DateTimeUtils::toBeginningOfMonth(const QDateTime& date) {
    const QDate d = date.date();
    return dateTimeAtLocal(QDate(d.year(), d.month(), 1), QTime(0, 0));
}

QDateTime DateTimeUtils::toEndOfMonth(const QDateTime& date) {
    const QDate d = date.date();
    return dateTimeAtLocal(QDate(d.year(), d.month(), d.daysInMonth()), QTime(0, 0));
}

QDateTime DateTimeUtils::withTime(const QDateTime& date, const std::optional<TimeOfDay>& time) {
    const int hour = time ? time->hour : date.time().hour();
    const int minute = time ? time->minute : date.time().minute();
    return dateTimeLocal(date.date(), hour, minute);
}

bool DateTimeUtils::isSameDateWith(const QDateTime& a, const QDateTime& b) {
    return a.date() == b.date();
}

QDateTime DateTimeUtils::ceilToHour(const QDateTime& date) {
    const QTime t = date.time();
    if (t.minute() == 0 && t.second() == 0 && t.msec() == 0) return date;
    return dateTimeLocal(date.date(), t.hour() + 1, 0);
}

QDateTime DateTimeUtils::roundToNextInterval(const QDateTime& date, std::chrono::minutes interval) {
    const auto step = interval.count();
    if (step < 1) return date;
    const QTime t = date.time();
    const qint64 r = (t.hour() * 60 + t.minute()) % step;
    if (r == 0 && t.second() == 0 && t.msec() == 0) return date;
    const qint64 add = r != 0 ? step - r : 0;
    return dateTimeLocal(date.date(), t.hour(), t.minute() + add);
}

int DateTimeUtils::differenceInMonths(const QDateTime& a, const QDateTime& b) {
    return (a.date().year() - b.date().year()) * 12 + (a.date().month() - b.date().month());
}

std::optional<std::chrono::milliseconds> DateTimeUtils::differenceSafe(
    const QDateTime& a, const std::optional<QDateTime>& b) {
    if (!b) return std::nullopt;
    return std::chrono::milliseconds(b->msecsTo(a));
}

QString DateTimeUtils::describeDurationFromNow(const QDateTime& date, bool shortForm,
                                               bool showAdverb,
                                               const std::optional<QDateTime>& now) {
    const QDateTime current = now.value_or(Clock::instance().now());
    const qint64 span = std::abs(current.msecsTo(date));
    const qint64 days = span / 86400000;
    const qint64 hours = (span / 3600000) % 24;
    const qint64 minutes = (span / 60000) % 60;
    QString text;
    if (days >= 1) {
        text += shortForm ? QString::number(days) + QLatin1Char('d')
                          : Texts::message({"nDays", "{n} ngày"}, {{"n", QString::number(days)}});
    }
    if (hours > 0) {
        text += QLatin1Char(' ');
        text += shortForm ? Texts::message({"nHoursShort", "{n}h"}, {{"n", QString::number(hours)}})
                          : Texts::message({"nHours", "{n} giờ"}, {{"n", QString::number(hours)}});
    }
    if (minutes > 0 && days == 0) {
        text += QLatin1Char(' ');
        text += shortForm
                    ? Texts::message({"nMinutesShort", "{n}m"}, {{"n", QString::number(minutes)}})
                    : Texts::message({"nMinutes", "{n} phút"}, {{"n", QString::number(minutes)}});
    }
    while (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
    if (text.isEmpty()) return Texts::text({"justNow", "Bây giờ"});
    if (!showAdverb) return text;
    if (date > current) return Texts::message({"durationLeft", "Còn {text}"}, {{"text", text}});
    return Texts::message({"durationAgo", "{text} trước"}, {{"text", text}});
}

QDateTime DateTimeUtils::toLocalKeepTime(const QDateTime& date) {
    return dateTimeAtLocal(date.date(), date.time());
}

QDateTime DateTimeUtils::toUtcKeepTime(const QDateTime& date) {
    return QDateTime(date.date(), date.time(), Qt::UTC);
}

QString DateTimeUtils::toCompactIso8601String(const QDateTime& date) {
    return date.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           dateTimeOffsetText(date.offsetFromUtc(), false);
}

QString DateTimeUtils::getStandardTimeZoneOffset(const QDateTime& date) {
    return dateTimeOffsetText(date.offsetFromUtc(), true);
}

QString UseCaseParamMixin::formatDateTimeServer(const std::optional<QDateTime>& date,
                                                bool withTime) {
    if (!date || !date->isValid()) return QString();
    return date->toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                   : QStringLiteral("yyyy-MM-dd"));
}
