#include "local_cloud/local_cloud.h"

// The booking listing GET "/api/v2/order-reservations" over the state "reservations": a list of
// reservation records, each with its "rule_event" and, for the by-date listing, an
// "occurrences" list of {"dtstart", "dtend"}. With "get_type" "by_date" the answer is one entry
// {"dtstart", "dtend", "info"} per occurrence whose start date lies in ["date_from", "date_to"];
// otherwise the records whose rule starts on or before "date_to". "filters[keyword]" keeps
// the records whose customer name or phone contains it; "filters[table_ids]" (comma-separated)
// those on one of the tables.
namespace local_cloud {
namespace {

bool reservationEndpointsMatches(const Json& record, const QString& keyword,
                                 const QStringList& tableIds) {
    if (!keyword.isEmpty()) {
        const Json customer = record.value("customer", Json::object());
        const QString name = QString::fromStdString(customer.value("name", std::string()));
        const QString tel = QString::fromStdString(customer.value("tel", std::string()));
        if (!name.contains(keyword, Qt::CaseInsensitive) && !tel.contains(keyword)) return false;
    }
    if (tableIds.isEmpty()) return true;
    for (const Json& t : record.value("tables", Json::array()))
        if (t.contains("id") && tableIds.contains(QString::number(t["id"].get<std::int64_t>())))
            return true;
    return false;
}

QDate reservationEndpointsDate(const Json& text) {
    if (!text.is_string()) return {};
    return QDate::fromString(QString::fromStdString(text.get<std::string>()).left(10),
                             QStringLiteral("yyyy-MM-dd"));
}

CloudAnswer listReservations(LocalCloud& cloud, const CloudRequest& request) {
    // Keys such as "filters[keyword]" arrive percent-encoded: compare them decoded.
    const auto items = request.query.queryItems(QUrl::FullyDecoded);
    const auto q = [&](const char* key) {
        for (const auto& [k, v] : items)
            if (k == QLatin1String(key)) return v;
        return QString();
    };
    const QDate from = QDate::fromString(q("date_from"), QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(q("date_to"), QStringLiteral("yyyy-MM-dd"));
    if (!from.isValid() || !to.isValid() || to < from)
        return CloudAnswer::error(422, 422, QStringLiteral("date_from and date_to are required"));
    const QString keyword = q("filters[keyword]");
    const QStringList tableIds = q("filters[table_ids]").split(u',', Qt::SkipEmptyParts);
    const Json& records = cloud.state("reservations");
    Json out = Json::array();
    if (!records.is_array()) return CloudAnswer::ok(out);
    const bool byDate = q("get_type") == u"by_date";
    for (const Json& record : records) {
        if (!reservationEndpointsMatches(record, keyword, tableIds)) continue;
        if (!byDate) {
            const QDate start = reservationEndpointsDate(
                record.value("rule_event", Json::object()).value("dtstart", Json()));
            if (!start.isValid() || start <= to) out.push_back(record);
            continue;
        }
        for (const Json& o : record.value("occurrences", Json::array())) {
            const QDate day = reservationEndpointsDate(o.value("dtstart", Json()));
            if (day < from || day > to) continue;
            Json info = record;
            info.erase("occurrences");
            out.push_back(Json{
                {"dtstart", o["dtstart"]}, {"dtend", o.value("dtend", Json())}, {"info", info}});
        }
    }
    return CloudAnswer::ok(out);
}

}  // namespace

void addReservationEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/order-reservations"),
                &listReservations);
}

}  // namespace local_cloud
