#include "domain/order_engine/hourly_pricing.h"

#include <QTime>
#include <algorithm>

#include "common/utils/parse_utils.h"
#include "data/entities/order/order_item.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/order_engine/order_money_context.h"

namespace {

struct HourlyRateAndName {
    double rate = 0;
    QString name;
};

QDateTime hourlyRoundToMinute(const QDateTime& time) {
    const QTime t = time.time();
    return QDateTime(time.date(), QTime(t.hour(), t.minute()), time.timeSpec());
}

int hourlyMinutesFromMidnight(const QDateTime& time) {
    return time.time().hour() * 60 + time.time().minute();
}

std::int64_t hourlyMinutesBetween(const QDateTime& from, const QDateTime& to) {
    return from.secsTo(to) / 60;
}

// "HH:mm" as minutes of the day; null for any other text.
std::optional<int> hourlyClockMinutes(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QStringList parts = text->trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2) return std::nullopt;
    bool okHours = false, okMinutes = false;
    const int hours = parts[0].toInt(&okHours);
    const int minutes = parts[1].toInt(&okMinutes);
    if (!okHours || !okMinutes || hours < 0 || hours > 24 || minutes < 0 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

// Minutes of one unit of the line's rate: 0 when the unit is not known.
double hourlyUnitLength(const OrderItem& line) {
    const double value = double(line.unitValue.value_or(0));
    return line.unitTime.value_or(0) == 1 ? value * 60 : value;
}

bool hourlyRuleApplies(const PriceAdjustment& rule, const QDateTime& at) {
    if (rule.dayOfWeek && std::find(rule.dayOfWeek->begin(), rule.dayOfWeek->end(),
                                    at.date().dayOfWeek()) == rule.dayOfWeek->end())
        return false;
    const std::int64_t type = rule.timeApplyType.value_or(0);
    if (type == 1) return true;
    if (type != 2) return false;
    const std::optional<int> from = hourlyClockMinutes(rule.timeFrom);
    const std::optional<int> to = hourlyClockMinutes(rule.timeTo);
    // A rule whose bounds cannot be read is skipped rather than guessed at.
    if (!from || !to) return false;
    const int minute = hourlyMinutesFromMidnight(at);
    if (*from < *to) return *from <= minute && minute < *to;
    // A band that ends before it starts runs past midnight (22:00 to 02:00).
    if (*to < *from) return minute >= *from || minute < *to;
    return false;
}

HourlyRateAndName hourlyRateAt(const TimeServiceInfo& info, const OrderItem& line,
                               const QDateTime& at, const OrderMoneyContext& context) {
    const double base = info.policyBasePrice.value_or(line.productPrice);
    for (const PriceAdjustment& rule : info.priceAdjustments) {
        if (!rule.adjustmentPercent && !rule.adjustmentPrice) continue;
        if (!hourlyRuleApplies(rule, at)) continue;
        double rate = rule.adjustmentPercent ? base * (1 + *rule.adjustmentPercent / 100)
                                             : base + *rule.adjustmentPrice;
        if (!(rate > 0)) rate = 0;
        return {rate, rule.name.value_or(QString())};
    }
    return {base, context.basicPriceText};
}

struct HourlyDay {
    const TimeServiceInfo& info;
    const OrderItem& line;
    const OrderMoneyContext& context;
    double unitLength;
};

// The bands of one day's segment; `openingLeft` is what remains of the opening period.
void hourlyBreakdownDay(const HourlyDay& day, const QDateTime& segmentStart,
                        const QDateTime& segmentEnd, std::int64_t& openingLeft,
                        std::vector<BreakdownItem>& bands) {
    const int c = hourlyMinutesFromMidnight(segmentStart);
    int d = hourlyMinutesFromMidnight(segmentEnd);
    if (segmentEnd.date() > segmentStart.date()) d += 1440;
    int e = c;
    while (e < d) {
        if (openingLeft > 0) {
            const int g = int(std::min<std::int64_t>(d - e, openingLeft));
            BreakdownItem band;
            band.startTime = segmentStart.addSecs(qint64(e - c) * 60);
            band.endTime = segmentStart.addSecs(qint64(e - c + g) * 60);
            band.durationMinutes = g;
            // The flat price is charged once; the part of the opening period that runs on past
            // midnight is a band of its own at no further charge.
            const bool continued = openingLeft < std::max<std::int64_t>(0, day.info.openPricingOnTime);
            band.rate = continued ? 0.0 : day.info.openPrice;
            band.price = band.rate;
            band.name = QString::number(day.info.openPricingOnTime) + QLatin1Char(' ') +
                        day.context.firstMinutesText;
            band.isOpenDoorPrice = true;
            band.roundedDuration = g;
            band.roundedPrice = band.price;
            bands.push_back(band);
            openingLeft -= g;
            e += g;
            continue;
        }
        const QDateTime at = segmentStart.addSecs(qint64(e - c) * 60);
        const HourlyRateAndName rate = hourlyRateAt(day.info, day.line, at, day.context);
        const int h = std::min((e / 60) * 60 + 60, d);
        const int l = h - e;
        if (l < 1 || day.unitLength <= 0) break;
        // Minutes times rate first: 40 minutes of 60 000 an hour is 40 000, not 39 999.999….
        const double amount = l * rate.rate / day.unitLength;
        const QDateTime chunkEnd = segmentStart.addSecs(qint64(h - c) * 60);
        BreakdownItem* last = bands.empty() ? nullptr : &bands.back();
        if (last && !last->isOpenDoorPrice && last->rate == rate.rate && last->name == rate.name &&
            last->endTime == at) {
            last->endTime = chunkEnd;
            last->durationMinutes += l;
            last->price += amount;
            last->roundedDuration = last->durationMinutes;
            last->roundedPrice = last->price;
        } else {
            BreakdownItem band;
            band.startTime = at;
            band.endTime = chunkEnd;
            band.durationMinutes = l;
            band.rate = rate.rate;
            band.price = amount;
            band.name = rate.name;
            band.roundedDuration = l;
            band.roundedPrice = amount;
            bands.push_back(band);
        }
        e = h;
    }
}

// The same wall-clock date and time without a time zone. Bands are laid out by minutes of the
// day, and arithmetic on zone-free times needs no time-zone look-up per step.
QDateTime hourlyWallClock(const QDateTime& time) {
    return QDateTime(time.date(), time.time(), Qt::UTC);
}

QDateTime hourlyLocal(const QDateTime& wall) {
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

std::vector<BreakdownItem> hourlyBreakdownSession(const HourlyDay& day, QDateTime start,
                                                  QDateTime end) {
    start = hourlyWallClock(hourlyRoundToMinute(start));
    end = hourlyWallClock(hourlyRoundToMinute(end));
    if (start.secsTo(end) < 60) end = start.addSecs(60);
    std::vector<BreakdownItem> bands;
    // The opening period runs on across midnight until it is used up.
    std::int64_t openingLeft = std::max<std::int64_t>(0, day.info.openPricingOnTime);
    QDateTime cursor = start;
    while (cursor < end) {
        const QDateTime midnight(cursor.date().addDays(1), QTime(0, 0), cursor.timeSpec());
        const QDateTime segmentEnd = std::min(midnight, end);
        // Each day is priced on its own: a band never runs across midnight.
        std::vector<BreakdownItem> dayBands;
        hourlyBreakdownDay(day, cursor, segmentEnd, openingLeft, dayBands);
        bands.insert(bands.end(), dayBands.begin(), dayBands.end());
        cursor = segmentEnd;
    }
    for (BreakdownItem& band : bands) {
        band.startTime = hourlyLocal(band.startTime);
        band.endTime = hourlyLocal(band.endTime);
    }
    return bands;
}

}  // namespace

namespace TimeServiceCalculate {

std::optional<TimeServiceInfo> timeServiceInfo(const OrderItem& line, const QDateTime& now) {
    const std::optional<Json> map = OrderItemAttributeExt::timeServiceJson(line);
    if (!map) return std::nullopt;
    return TimeServiceInfo::fromJson(*map, now);
}

HourlyPriceBreakdownResult breakdownAndCalculateTotalPrice(OrderItem& line,
                                                           const OrderMoneyContext& context) {
    const std::optional<TimeServiceInfo> info = timeServiceInfo(line, context.now);
    if (!info || !info->session || !info->session->start) return {};

    const std::optional<Unit> unit =
        context.unitById ? context.unitById(line.unitId.value_or(0)) : std::nullopt;
    line.unitType = unit ? unit->unitType : std::nullopt;
    line.unitTime = unit ? unit->unitTime : std::nullopt;
    line.unitValue = unit ? unit->unitValue : std::nullopt;

    const QDateTime start = hourlyRoundToMinute(*info->session->start);
    const QDateTime end = hourlyRoundToMinute(info->session->end.value_or(context.now));
    if (end < start) return {};

    HourlyPriceBreakdownResult result;
    result.usedMinutes = std::max<std::int64_t>(1, hourlyMinutesBetween(start, end));
    const std::int64_t block = info->billingBlockTime;
    result.billedMinutes =
        block > 0 ? (result.usedMinutes + block - 1) / block * block : result.usedMinutes;

    const HourlyDay day{*info, line, context, hourlyUnitLength(line)};
    result.breakdown = hourlyBreakdownSession(day, start, end);
    for (const BreakdownItem& band : result.breakdown) result.totalPrice += band.price;
    result.unitMissing =
        day.unitLength < 1 && result.usedMinutes > std::max<std::int64_t>(0, info->openPricingOnTime);

    if (result.billedMinutes > result.usedMinutes && !result.breakdown.empty() &&
        day.unitLength >= 1) {
        const auto last = std::find_if(result.breakdown.rbegin(), result.breakdown.rend(),
                                       [](const BreakdownItem& b) { return !b.isOpenDoorPrice; });
        if (last != result.breakdown.rend()) {
            const std::int64_t extra = result.billedMinutes - result.usedMinutes;
            const double extraPrice = double(extra) * last->rate / day.unitLength;
            last->roundedDuration = last->durationMinutes + extra;
            last->roundedPrice = last->price + extraPrice;
            result.totalPrice += extraPrice;
        }
    }
    return result;
}

std::vector<OrderItem> splitByBreakdown(OrderItem line, const OrderMoneyContext& context,
                                        const std::function<QString()>& newLocalId) {
    const std::optional<TimeServiceInfo> info = timeServiceInfo(line, context.now);
    if (!info || !info->session) return {std::move(line)};
    OrderItem priced = line;
    const HourlyPriceBreakdownResult result = breakdownAndCalculateTotalPrice(priced, context);
    if (result.breakdown.empty() || result.unitMissing) return {std::move(line)};
    line = std::move(priced);

    const double unitLength = hourlyUnitLength(line);
    const auto applyBand = [&](OrderItem& target, const BreakdownItem& band) {
        target.number = band.isOpenDoorPrice ? 1 : double(band.roundedDuration) / unitLength;
        target.price = band.isOpenDoorPrice ? band.price : band.rate;
        target.grandTotal = band.roundedPrice;
    };
    const auto sessionOf = [](const BreakdownItem& band) {
        return std::optional<TimeSession>(TimeSession{band.startTime, band.endTime});
    };

    if (result.breakdown.size() == 1) {
        const BreakdownItem& band = result.breakdown.front();
        applyBand(line, band);
        const TimeServiceInfo finalized = info->copyWith(
            {.session = sessionOf(band), .breakdown = result.breakdown, .isBreakdownFinalized = true});
        line.timeOfUse = QString::fromStdString(finalized.toJson().dump());
        return {std::move(line)};
    }

    std::vector<OrderItem> lines;
    lines.reserve(result.breakdown.size());
    const OrderItem source = line;
    for (std::size_t i = 0; i < result.breakdown.size(); ++i) {
        const BreakdownItem& band = result.breakdown[i];
        OrderItem target = i == 0 ? source : source.clone(std::nullopt, newLocalId());
        applyBand(target, band);
        TimeServiceInfo record = info->copyWith({.session = sessionOf(band),
                                                 .breakdown = std::vector<BreakdownItem>{band},
                                                 .isBreakdownFinalized = true,
                                                 .clearPolicyBasePrice = i != 0});
        target.timeOfUse = QString::fromStdString(record.toJson().dump());
        lines.push_back(std::move(target));
    }
    return lines;
}

}  // namespace TimeServiceCalculate
