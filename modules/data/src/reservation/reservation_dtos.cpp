#include "data/reservation/reservation_dtos.h"

#include "common/utils/date_time_utils.h"
#include "common/utils/parse_utils.h"
#include "network/models/order_reservation_response.h"
#include "network/models/recurring_order_response.h"

namespace reservation_dtos_detail {

QDateTime fromEpochSeconds(std::int64_t s) {
    return QDateTime::fromSecsSinceEpoch(s).toLocalTime();
}

QList<Table> tablesOf(const OrderReservationResponse& r) {
    QList<Table> out;
    if (!r.tables) return out;
    for (const auto& t : *r.tables) {
        Table table;
        table.tableId = t.id;
        table.name = t.name;
        table.areaId = r.areaId;
        table.areaName = r.areaName;
        table.shopId = r.shopId;
        out << table;
    }
    return out;
}

QList<ReservationProduct> productsOf(const OrderReservationResponse& r) {
    QList<ReservationProduct> out;
    if (r.products)
        for (const auto& p : *r.products) out << ReservationProduct::fromModel(p);
    return out;
}

TimeOfDay timeOf(const QDateTime& t) {
    return TimeOfDay{t.time().hour(), t.time().minute()};
}

}  // namespace reservation_dtos_detail

ReservationOrderDto ReservationOrderDto::fromModel(const RecurringOrderResponse& m) {
    namespace d = reservation_dtos_detail;
    ReservationOrderDto o;
    o.id = m.id.value_or(QString());
    o.status = m.status.value_or(0);
    o.paymentStatus =
        enumFromId<PaymentStatusEnum>(m.paymentStatus).value_or(PaymentStatusEnum::unpaid);
    if (m.checkinTime && !m.checkinTime->isEmpty())
        o.checkinTime = DateTimeUtils::tryParse(m.checkinTime);
    o.paidTotal = m.paidTotal.value_or(0);
    o.grandTotal = m.grandTotal;
    o.orderDate = DateTimeUtils::tryParse(m.orderDate);
    std::optional<QList<std::int64_t>> seconds = m.paymentDateRange;
    if ((!seconds || seconds->isEmpty()) && m.billInfo) {
        if (auto map = ParseUtils::decodeIfText(Json(m.billInfo->toStdString()));
            map && map->is_object() && map->contains("payment_date_range"))
            seconds = ParseUtils::getPrimitiveList<std::int64_t>((*map)["payment_date_range"]);
    }
    if (seconds) {
        QList<QDateTime> dates;
        for (std::int64_t s : *seconds) dates << d::fromEpochSeconds(s);
        o.paymentDates = dates;
    }
    return o;
}

ReservationProduct ReservationProduct::fromModel(const RecurringProductResponse& m) {
    ReservationProduct p;
    p.productId = m.productId.value_or(0);
    p.productName = m.productName.value_or(QString());
    p.productType = m.productType.value_or(0);
    p.productPrice = m.productPrice.value_or(0);
    p.unitId = m.unitId;
    p.quantity = m.amountSelect.value_or(0);
    p.price = m.price.value_or(0);
    p.unitName = m.unitName.value_or(QString());
    p.unitType = m.unitType;
    p.unitValue = m.unitValue;
    p.unitTime = m.unitTime;
    p.date = DateTimeUtils::tryParse(m.singleAppointmentDate);
    p.exceptionalTime = TimeRange::tryParse(m.exceptionAppointmentTime);
    if (m.productSubInfo) {
        if (auto info = ParseUtils::decodeIfText(*m.productSubInfo); info && info->is_object()) {
            p.note = ParseUtils::getString(info->value("note", Json())).value_or(QString());
            p.onlyUnit = ParseUtils::getBool(info->value("onlyUnit", Json())).value_or(true);
            if (auto list = ParseUtils::getListMap(info->value("optionModels", Json())))
                for (const Json& o : *list)
                    p.options << ReservationProductOption{
                        ParseUtils::getDouble(o.value("price", Json())).value_or(0),
                        ParseUtils::getDouble(o.value("quantity", Json())).value_or(0)};
        }
    }
    return p;
}

double ReservationProduct::calcGrandTotal() const {
    double extras = 0;
    for (const auto& o : options) extras += o.price * o.quantity;
    return (price + extras) * quantity;
}

Json ReservationProduct::toJson() const {
    Json optionModels = Json::array();
    for (const auto& o : options)
        optionModels.push_back(Json{{"price", o.price}, {"quantity", o.quantity}});
    const Json unit = unitId ? Json(*unitId) : Json();
    Json subInfo{{"number", quantity},
                 {"price", price},
                 {"productPrice", productPrice},
                 {"unitId", unit},
                 {"onlyUnit", onlyUnit},
                 {"unitName", unitName.toStdString()},
                 {"optionModels", optionModels},
                 {"note", note.toStdString()},
                 {"productName", productName.toStdString()}};
    auto opt = [](const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(); };
    return Json{{"productId", productId},
                {"productName", productName.toStdString()},
                {"productType", productType},
                {"unitId", unit},
                {"unitName", unitName.toStdString()},
                {"unitValue", opt(unitValue)},
                {"unitTime", opt(unitTime)},
                {"unitType", opt(unitType)},
                {"productPrice", productPrice},
                {"price", price},
                {"amountSelect", quantity},
                {"productSubInfo", subInfo},
                {"note", note.toStdString()},
                {"singleAppointmentDate",
                 date ? Json(DateTimeUtils::formatServer(*date).toStdString()) : Json()},
                {"exceptionAppointmentTime",
                 exceptionalTime ? Json(exceptionalTime->encodedString().toStdString()) : Json()}};
}

// ---- ReservationMasterDto ------------------------------------------------------------------

ReservationMasterDto ReservationMasterDto::fromResponse(const OrderReservationResponse& r) {
    namespace d = reservation_dtos_detail;
    ReservationMasterDto m;
    m.id = r.id.value_or(0);
    m.code = r.code;
    m.recurringFlg = true;
    m.customerId = r.customerId ? r.customerId : (r.customer ? r.customer->id : std::nullopt);
    if (r.customer) {
        m.customerName = r.customer->name.value_or(QString());
        m.customerPhoneNumber = r.customer->tel.value_or(QString());
    }
    const QDateTime now = QDateTime::currentDateTime();
    if (r.ruleEvent) {
        const auto start = DateTimeUtils::tryParse(r.ruleEvent->dtstart);
        const auto end = DateTimeUtils::tryParse(r.ruleEvent->dtend);
        m.checkInDateTime = start.value_or(now);
        m.checkOutDateTime = end.value_or(now);
        m.recurringDate = RecurringDateDto::fromModel(*r.ruleEvent);
        if (start && end) m.timeFrame = TimeRange(d::timeOf(*start), d::timeOf(*end));
    } else {
        m.checkInDateTime = now;
        m.checkOutDateTime = now;
    }
    m.paymentCycleFlg = r.isPaymentCycle.value_or(false);
    m.paymentCycleId = r.relationId;
    m.guestCount = r.numberOfAdults.value_or(0);
    m.tableCount = r.numberOfTables.value_or(0);
    m.tables = d::tablesOf(r);
    m.products = d::productsOf(r);
    m.note = r.note.value_or(QString());
    if (r.orders)
        for (const auto& o : *r.orders) m.orders << ReservationOrderDto::fromModel(o);
    m.createdAt = DateTimeUtils::tryParse(r.createdAt);
    return m;
}

ReservationMasterDto ReservationMasterDto::fake() {
    const QDateTime now = QDateTime::currentDateTime();
    ReservationMasterDto m;
    m.recurringDate = RecurringDateDto::once(now);
    m.timeFrame = TimeRange(reservation_dtos_detail::timeOf(now),
                            reservation_dtos_detail::timeOf(now.addSecs(7200)));
    m.customerName = QStringLiteral("Customer name");
    m.customerPhoneNumber = QStringLiteral("123456789");
    m.guestCount = 1;
    m.tableCount = 1;
    Table t;
    t.tableId = 1;
    t.name = QStringLiteral("Table 1");
    t.areaId = 1;
    t.areaName = QStringLiteral("Area 1");
    m.tables << t;
    return m;
}

bool ReservationMasterDto::isRepeat() const {
    return recurringFlg && (!recurringDate || recurringDate->isRepeating());
}

ReservationMasterDto ReservationMasterDto::simplify() const {
    if (!recurringFlg || !recurringDate || recurringDate->isRepeating()) return *this;
    ReservationMasterDto m = *this;
    const QDateTime day = recurringDate->start;
    m.recurringFlg = false;
    m.checkInDateTime = timeFrame ? dateAtTime(day.date(), timeFrame->start) : day;
    m.checkOutDateTime = timeFrame ? dateAtTime(day.date(), timeFrame->end) : day;
    m.recurringDate.reset();
    return m;
}

QList<std::int64_t> ReservationMasterDto::totalTableIds() const {
    QList<std::int64_t> ids;
    for (const auto& t : tables)
        if (t.tableId) ids << *t.tableId;
    if (recurringDate)
        for (const auto& e : recurringDate->excludes)
            if (e.tables)
                for (const auto& t : *e.tables) ids << t.id;
    return ids;
}

QSet<std::int64_t> ReservationMasterDto::tableIdSet() const {
    QSet<std::int64_t> ids;
    for (const auto& t : tables)
        if (t.tableId) ids.insert(*t.tableId);
    return ids;
}

std::optional<Json> ReservationMasterDto::mapNote() const {
    const Json parsed = Json::parse(note.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

ReservationDto ReservationMasterDto::toReservation(const QDateTime& start,
                                                   const QDateTime& end) const {
    ReservationDto r;
    r.masterId = id.value_or(-1);
    r.master = *this;
    r.customerId = customerId;
    r.customerName = customerName;
    r.customerPhoneNumber = customerPhoneNumber;
    r.start = start;
    r.end = end;
    r.guestCount = guestCount;
    r.tableCount = tableCount;
    r.tables = tables;
    r.products = products;
    r.note = note;
    r.paymentCycleFlg = paymentCycleFlg;
    for (const auto& o : orders) {
        if (!r.order && o.checkinTime == start && (!o.paymentDates || o.paymentDates->isEmpty()))
            r.order = o;
        if (!r.paidInOrder && o.paymentDates)
            for (const auto& p : *o.paymentDates)
                if (p.date() == start.date()) {
                    r.paidInOrder = o;
                    break;
                }
    }
    return r;
}

// ---- ReservationDto ------------------------------------------------------------------------

ReservationDto ReservationDto::fromResponse(const OrderReservationByDateResponse& entry,
                                            const std::optional<ReservationMasterDto>& master) {
    namespace d = reservation_dtos_detail;
    ReservationDto r;
    const QDateTime now = QDateTime::currentDateTime();
    r.start = DateTimeUtils::tryParse(entry.dtstart).value_or(now);
    r.end = DateTimeUtils::tryParse(entry.dtend).value_or(now);
    r.master = master;
    const OrderReservationResponse info = entry.info.value_or(OrderReservationResponse{});
    r.masterId = master && master->id ? *master->id : info.id.value_or(0);
    r.customerId =
        info.customerId ? info.customerId : (info.customer ? info.customer->id : std::nullopt);
    if (info.customer) {
        r.customerName = info.customer->name.value_or(QString());
        r.customerPhoneNumber = info.customer->tel.value_or(QString());
    }
    r.guestCount = info.numberOfAdults.value_or(0);
    r.tableCount = info.numberOfTables.value_or(0);
    r.tables = d::tablesOf(info);
    r.products = d::productsOf(info);
    r.note = info.note.value_or(QString());
    if (info.orders && !info.orders->isEmpty())
        r.order = ReservationOrderDto::fromModel(info.orders->first());
    r.paymentCycleFlg = info.isPaymentCycle.value_or(false);
    if (info.paidInOrder) r.paidInOrder = ReservationOrderDto::fromModel(*info.paidInOrder);
    return r;
}

ReservationDto ReservationDto::fake() {
    ReservationDto r;
    r.start = QDateTime::currentDateTime().addDays(1);
    r.end = r.start.addSecs(7200);
    r.customerName = QStringLiteral("Customer name");
    r.customerPhoneNumber = QStringLiteral("0123456789");
    return r;
}

QString ReservationDto::createNoteKey(const QDateTime& dateTime) {
    return dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

TimeOfDay ReservationDto::fromTime() const {
    return reservation_dtos_detail::timeOf(start);
}

TimeOfDay ReservationDto::toTime() const {
    const TimeOfDay t = reservation_dtos_detail::timeOf(end);
    return t == TimeOfDay{0, 0} ? TimeOfDay{24, 0} : t;
}

std::optional<QString> ReservationDto::eventNote() const {
    const Json parsed = Json::parse(note.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || parsed.empty()) return note;
    const auto key = createNoteKey(start).toStdString();
    if (!parsed.contains(key)) return std::nullopt;
    return ParseUtils::textForm(parsed[key]);
}

bool ReservationDto::isCompleted(std::int64_t completedStatusId) const {
    return order && order->status == completedStatusId && order->isPaid();
}

bool ReservationDto::hasTable(std::int64_t tableId) const {
    for (const auto& t : tables)
        if (t.tableId == tableId) return true;
    return false;
}
