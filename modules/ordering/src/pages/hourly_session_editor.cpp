#include "ordering/pages/hourly_session_editor.h"

#include <cmath>
#include <utility>

#include "resources/s.h"

HourlyDisplayRow HourlyDisplayRow::fromBreakdown(const BreakdownItem& item) {
    HourlyDisplayRow row;
    row.startTime = item.startTime;
    row.endTime = item.endTime;
    row.minutes = item.durationMinutes;
    row.rate = item.rate;
    row.amount = item.roundedPrice;
    row.name = item.name;
    row.isOpenDoorPrice = item.isOpenDoorPrice;
    return row;
}

bool HourlyDisplayRow::canMerge(const BreakdownItem& item) const {
    // NaN rates compare unequal, so a broken band never swallows its neighbour.
    return rate == item.rate && name == item.name && isOpenDoorPrice == item.isOpenDoorPrice &&
           endTime == item.startTime;
}

HourlySessionEditor::HourlySessionEditor(const OrderItem& line, Pricer pricer, const QDateTime& now)
    : pricer_(std::move(pricer)), item_(line.clone()) {
    info_ = TimeServiceCalculate::timeServiceInfo(item_, now);
    OrderItem priced = item_.clone();
    result_ = pricer_(priced);
}

bool HourlySessionEditor::isRunning() const {
    return info_ && info_->session && info_->session->start && !info_->session->end;
}

bool HourlySessionEditor::canPause() const {
    return info_ && info_->session && !info_->session->end;
}

void HourlySessionEditor::apply(const TimeSession& session) {
    TimeServiceInfo::Changes changes;
    changes.session = std::optional<TimeSession>(session);
    TimeServiceInfo next = info_->copyWith(changes);
    OrderItem line = item_.clone();
    line.timeOfUse = QString::fromStdString(next.toJson().dump());
    HourlyPriceBreakdownResult priced = pricer_(line);
    item_ = std::move(line);
    info_ = std::move(next);
    result_ = std::move(priced);
}

std::optional<OrderItem> HourlySessionEditor::pause(const QDateTime& now) {
    if (!canPause()) return std::nullopt;
    apply(TimeSession{info_->session->start, now});
    return item_;
}

std::optional<OrderItem> HourlySessionEditor::resume(const QDateTime& pressedAt) {
    if (!info_ || isRunning()) return std::nullopt;
    const std::optional<QDateTime> start =
        info_->session ? info_->session->start : std::optional<QDateTime>(pressedAt);
    apply(TimeSession{start ? start : std::optional<QDateTime>(pressedAt), std::nullopt});
    return item_;
}

void HourlySessionEditor::adjust(const TimeSession& session) {
    if (!info_) return;
    const std::optional<QString> previous = item_.timeOfUse;
    try {
        apply(session);
    } catch (...) {
        item_.timeOfUse = previous;
        throw;
    }
}

bool HourlySessionEditor::refresh() {
    if (!isRunning()) return false;
    apply(*info_->session);
    return true;
}

void HourlySessionEditor::setNote(const QString& note) {
    if (item_.noteProduct.value_or(QString()) == note) return;
    item_.noteProduct = note;
}

std::vector<HourlyDisplayRow> HourlySessionEditor::displayRows() const {
    std::vector<HourlyDisplayRow> rows;
    for (const BreakdownItem& item : result_.breakdown) {
        if (!rows.empty() && rows.back().canMerge(item)) {
            HourlyDisplayRow& last = rows.back();
            last.endTime = item.endTime;
            last.minutes += item.durationMinutes;
            last.amount += item.roundedPrice;
        } else {
            rows.push_back(HourlyDisplayRow::fromBreakdown(item));
        }
    }
    return rows;
}

QString HourlySessionEditor::durationText(std::int64_t minutes) {
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes - hours * 60;
    const S s = S::current();
    if (hours == 0) return s.nMinutes(rest);
    if (rest == 0) return s.nHours(hours);
    return s.nHours(hours) + QLatin1Char(' ') + s.nMinutes(rest);
}

QString HourlySessionEditor::rowTimeText(const QDateTime& time, const HourlyDisplayRow& row) {
    QString text = time.toString(QStringLiteral("HH:mm"));
    if (row.startTime.date() != row.endTime.date())
        text += QLatin1Char(' ') + time.toString(QStringLiteral("dd/MM"));
    return text;
}
