#include "domain/order_engine/time_service_info.h"

#include "common/utils/parse_utils.h"

namespace {

const Json& timeServiceValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

}  // namespace

namespace TimeServiceText {

QString format(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> parse(const Json& value) {
    const std::optional<QString> text = ParseUtils::getString(value);
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    QString t = text->trimmed();
    if (t.size() > 10 && t[10] == QLatin1Char(' ')) t[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed.toLocalTime();
}

}  // namespace TimeServiceText

Json TimeSession::toJson() const {
    Json map = Json::object();
    map["start"] = start ? Json(TimeServiceText::format(*start).toStdString()) : Json();
    map["end"] = end ? Json(TimeServiceText::format(*end).toStdString()) : Json();
    return map;
}

TimeSession TimeSession::fromJson(const Json& map) {
    return {TimeServiceText::parse(timeServiceValue(map, "start")),
            TimeServiceText::parse(timeServiceValue(map, "end"))};
}

Json BreakdownItem::toJson() const {
    Json map = Json::object();
    map["start_time"] = TimeServiceText::format(startTime).toStdString();
    map["end_time"] = TimeServiceText::format(endTime).toStdString();
    map["duration_minutes"] = durationMinutes;
    map["rate"] = rate;
    map["price"] = price;
    map["name"] = name.toStdString();
    map["is_open_door_price"] = isOpenDoorPrice;
    map["rounded_duration"] = roundedDuration;
    map["rounded_price"] = roundedPrice;
    return map;
}

BreakdownItem BreakdownItem::fromJson(const Json& map, const QDateTime& now) {
    BreakdownItem band;
    band.startTime = TimeServiceText::parse(timeServiceValue(map, "start_time")).value_or(now);
    band.endTime = TimeServiceText::parse(timeServiceValue(map, "end_time")).value_or(now);
    band.durationMinutes = ParseUtils::getInt(timeServiceValue(map, "duration_minutes")).value_or(0);
    band.rate = ParseUtils::getDouble(timeServiceValue(map, "rate")).value_or(0);
    band.price = ParseUtils::getDouble(timeServiceValue(map, "price")).value_or(0);
    band.name = ParseUtils::getString(timeServiceValue(map, "name")).value_or(QString());
    band.isOpenDoorPrice =
        ParseUtils::getBool(timeServiceValue(map, "is_open_door_price")).value_or(false);
    band.roundedDuration = ParseUtils::getInt(timeServiceValue(map, "rounded_duration"))
                               .value_or(band.durationMinutes);
    band.roundedPrice =
        ParseUtils::getDouble(timeServiceValue(map, "rounded_price")).value_or(band.price);
    return band;
}

Json TimeServiceInfo::toJson() const {
    Json map = Json::object();
    map["billing_block_time"] = billingBlockTime;
    map["open_price"] = openPrice;
    map["open_pricing_on_time"] = openPricingOnTime;
    Json rules = Json::array();
    for (const PriceAdjustment& rule : priceAdjustments) rules.push_back(rule.toJson());
    map["price_adjustments"] = rules;
    map["session"] = session ? session->toJson() : Json();
    Json bands = Json::array();
    for (const BreakdownItem& band : breakdown) bands.push_back(band.toJson());
    map["breakdown"] = bands;
    map["is_breakdown_finalized"] = isBreakdownFinalized;
    if (policyBasePrice) map["policy_base_price"] = *policyBasePrice;
    return map;
}

TimeServiceInfo TimeServiceInfo::fromJson(const Json& map, const QDateTime& now) {
    TimeServiceInfo info;
    info.billingBlockTime =
        ParseUtils::getInt(timeServiceValue(map, "billing_block_time")).value_or(0);
    info.openPrice = ParseUtils::getDouble(timeServiceValue(map, "open_price")).value_or(0);
    info.openPricingOnTime =
        ParseUtils::getInt(timeServiceValue(map, "open_pricing_on_time")).value_or(0);
    const Json& rules = timeServiceValue(map, "price_adjustments");
    if (rules.is_array()) {
        for (const Json& rule : rules) {
            if (rule.is_object()) info.priceAdjustments.push_back(PriceAdjustment::fromJson(rule));
        }
    }
    const Json& session = timeServiceValue(map, "session");
    if (session.is_object()) info.session = TimeSession::fromJson(session);
    const Json& bands = timeServiceValue(map, "breakdown");
    if (bands.is_array()) {
        for (const Json& band : bands) {
            if (band.is_object()) info.breakdown.push_back(BreakdownItem::fromJson(band, now));
        }
    }
    info.isBreakdownFinalized =
        ParseUtils::getBool(timeServiceValue(map, "is_breakdown_finalized")).value_or(false);
    info.policyBasePrice = ParseUtils::getDouble(timeServiceValue(map, "policy_base_price"));
    return info;
}

TimeServiceInfo TimeServiceInfo::copyWith(const Changes& changes) const {
    TimeServiceInfo copy = *this;
    if (changes.session) copy.session = *changes.session;
    if (changes.breakdown) copy.breakdown = *changes.breakdown;
    if (changes.isBreakdownFinalized) copy.isBreakdownFinalized = *changes.isBreakdownFinalized;
    if (changes.policyBasePrice) copy.policyBasePrice = changes.policyBasePrice;
    if (changes.clearPolicyBasePrice) copy.policyBasePrice.reset();
    return copy;
}
