#include <gtest/gtest.h>

#include "data/reservation/reservation_dtos.h"
#include "network/models/order_reservation_response.h"
#include "reservation/reservation_expiry.h"
#include "reservation/reservation_list_rules.h"

namespace {

QDateTime recordsAt(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

Json recordsBooking() {
    return Json::parse(R"({
      "id": 41, "customer": {"id": 5, "name": "Lan", "tel": "0901"},
      "area_id": 3, "area_name": "Sân vườn", "tables": [{"id": 1, "name": "B1"}, {"id": 2, "name": "B2"}],
      "number_of_adults": 4, "note": "{\"05/03/2024 18:00\": \"sinh nhật\"}",
      "rule_event": {"dtstart": "2024-03-04 18:00:00", "dtend": "2024-03-04 00:00:00",
                     "rrule_freq": "weekly", "rrule_byday": "MO,TU", "rrule_count": 4,
                     "exceptions": [{"id": 9, "dtstart": "2024-03-05 18:00:00", "dtend": "2024-03-05 20:00:00",
                                     "original_dtstart": "2024-03-05 18:00:00", "tables": [{"id": 2}]}]},
      "orders": [{"id": "o1", "status": 3, "payment_status": 2, "checkin_time": "2024-03-04 18:00:00"},
                 {"id": "r1", "status": 3, "payment_status": 3, "payment_date_range": [],
                  "bill_info": "{\"payment_date_range\": [1709640000]}"}]
    })");
}

}  // namespace

TEST(ReservationRecords, ReadsABookingAndItsOccurrences) {
    const auto master =
        ReservationMasterDto::fromResponse(OrderReservationResponse::fromJson(recordsBooking()));
    EXPECT_EQ(master.customerId, 5);
    EXPECT_EQ(master.timeFrame, TimeRange({18, 0}, {24, 0}));
    EXPECT_EQ(master.totalTableIds(), (QList<std::int64_t>{1, 2, 2}));
    EXPECT_TRUE(master.isRepeat());
    ASSERT_EQ(master.orders.size(), 2);
    EXPECT_FALSE(master.orders[0].paymentDates);
    ASSERT_TRUE(master.orders[1].paymentDates);
    EXPECT_EQ(master.orders[1].paymentDates->value(0),
              QDateTime::fromSecsSinceEpoch(1709640000).toLocalTime());

    const auto first = master.toReservation(recordsAt(2024, 3, 4, 18), recordsAt(2024, 3, 5, 0));
    EXPECT_EQ(first.toTime(), (TimeOfDay{24, 0}));
    EXPECT_TRUE(first.order.has_value());
    EXPECT_TRUE(first.isCompleted(3));
    EXPECT_FALSE(first.isCompleted(4));
    EXPECT_EQ(first.eventNote(), std::nullopt);
    const auto second = master.toReservation(recordsAt(2024, 3, 5, 18), recordsAt(2024, 3, 6, 0));
    EXPECT_EQ(second.eventNote(), QStringLiteral("sinh nhật"));
    EXPECT_FALSE(second.order.has_value());
    EXPECT_TRUE(second.isPaidByReceipt());
    EXPECT_FALSE(first.isPaidByReceipt());

    ReservationProduct line;
    line.price = 50;
    line.quantity = 3;
    line.options << ReservationProductOption{10, 2};
    EXPECT_DOUBLE_EQ(line.calcGrandTotal(), 210);
}

TEST(ReservationRecords, ExpiryAndReminderBookkeeping) {
    auto master =
        ReservationMasterDto::fromResponse(OrderReservationResponse::fromJson(recordsBooking()));
    // Four occurrences Mon/Tue from 4 March: the last is Tuesday the 12th, ending at midnight.
    EXPECT_EQ(ReservationExpiry::getEnd(master), recordsAt(2024, 3, 13));
    auto endless = master;
    endless.recurringDate->count.reset();
    EXPECT_EQ(ReservationExpiry::getEnd(endless), std::nullopt);
    EXPECT_EQ(ReservationExpiry::endingWithin({endless, master}, recordsAt(2024, 3, 11, 9),
                                              recordsAt(2024, 3, 12, 9))
                  .size(),
              1);
    EXPECT_TRUE(ReservationExpiry::endingWithin({master}, recordsAt(2024, 3, 8, 9),
                                                recordsAt(2024, 3, 10, 9))
                    .isEmpty());

    EXPECT_EQ(ReservationExpiry::checkPeriod(std::chrono::minutes(45)), std::chrono::minutes(30));
    EXPECT_EQ(ReservationExpiry::checkPeriod(std::chrono::minutes(1)), std::chrono::minutes(0));
    const QDateTime now = recordsAt(2024, 3, 10, 15);
    EXPECT_TRUE(ReservationExpiry::isStaleEntry(R"({"master_id":1,"start":"2024-03-09 23:59:00"})",
                                                "start", now));
    EXPECT_FALSE(ReservationExpiry::isStaleEntry(R"({"master_id":1,"start":"2024-03-10 00:00:00"})",
                                                 "start", now));
    EXPECT_TRUE(ReservationExpiry::isStaleEntry("not json", "start", now));
    EXPECT_TRUE(ReservationExpiry::isStaleEntry(R"({"master_id":1})", "end", now));

    Table a;
    a.name = QStringLiteral("Table 1");
    Table b;
    b.name = QStringLiteral("Table 2");
    EXPECT_EQ(ReservationExpiry::tablesText({a, b}), QStringLiteral(" (Table 1, Table...)"));
    EXPECT_EQ(ReservationExpiry::tablesText({a}), QStringLiteral(" (Table 1)"));
    EXPECT_EQ(ReservationExpiry::tablesText({}), QString());
}

TEST(ReservationListRules, RequestsPagesAndViews) {
    EXPECT_EQ(ReservationListRules::keyword(QStringLiteral("0901234567")),
              QStringLiteral("901234567"));
    EXPECT_EQ(ReservationListRules::keyword(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(ReservationListRules::keyword(QStringLiteral(" Lan")), QStringLiteral(" Lan"));

    QList<Table> tables;
    for (int i = 1; i <= 15; ++i) {
        Table t;
        t.tableId = i;
        tables << t;
    }
    EXPECT_EQ(ReservationListRules::tableTimePageCount(15), 3);
    EXPECT_EQ(ReservationListRules::tablePageIds(tables, 2), QList<std::int64_t>{15});
    EXPECT_EQ(ReservationListRules::tablePageAfter(0, -1, 3), 2);
    EXPECT_EQ(ReservationListRules::tablePageAfter(2, 1, 3), 0);
    EXPECT_EQ(ReservationListRules::tablePageAfter(0, -1, 0), 0);

    // A table booked at 09:00 and 19:00, seen at 13:00, shows the 09:00 booking.
    ReservationDto morning;
    morning.start = recordsAt(2024, 3, 4, 9);
    morning.end = recordsAt(2024, 3, 4, 10);
    morning.tables << tables[0];
    ReservationDto evening = morning;
    evening.start = recordsAt(2024, 3, 4, 19);
    evening.end = recordsAt(2024, 3, 4, 20);
    ReservationDto cancelled = evening;
    cancelled.tables.clear();
    cancelled.order = ReservationOrderDto{};
    cancelled.order->status = 5;
    const QList<ReservationDto> all = {morning, evening, cancelled};
    const auto ofTable = ReservationListRules::bookingsOfTable(all, 1);
    EXPECT_EQ(ofTable.size(), 2);
    EXPECT_EQ(ReservationListRules::shownBooking(ofTable, recordsAt(2024, 3, 4, 13))->start,
              morning.start);
    EXPECT_EQ(ReservationListRules::keptForMode(all, ReservationDisplayMode::table, {},
                                                recordsAt(2024, 3, 4, 8))
                  .size(),
              2);
    EXPECT_EQ(ReservationListRules::keptForMode(all, ReservationDisplayMode::list, {},
                                                recordsAt(2024, 3, 4, 8))
                  .size(),
              3);
    EXPECT_EQ(ReservationListRules::listTab(all, 1, {}, recordsAt(2024, 3, 4, 8)).size(), 1);
    EXPECT_EQ(ReservationListRules::listTab(all, 0, {}, recordsAt(2024, 3, 4, 8, 50)).size(), 1);
}
