#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/enums/order_enums.h"
#include "common/json.h"
#include "common/models/time_range.h"
#include "data/entities/table/table.h"
#include "data/reservation/recurring_date_dto.h"

struct RecurringOrderResponse;
struct RecurringProductResponse;
struct OrderReservationResponse;
struct OrderReservationByDateResponse;

// An order that the server links to a booking: an occurrence's order or a periodic receipt.
struct ReservationOrderDto {
    QString id;
    std::int64_t status = 0;
    PaymentStatusEnum paymentStatus = PaymentStatusEnum::unpaid;
    std::optional<QDateTime> checkinTime;
    double paidTotal = 0;
    std::optional<double> grandTotal;
    std::optional<QList<QDateTime>> paymentDates;
    std::optional<QDateTime> orderDate;

    static ReservationOrderDto fromModel(const RecurringOrderResponse& model);
    bool isPaid() const {
        return paymentStatus == PaymentStatusEnum::paid ||
               paymentStatus == PaymentStatusEnum::confirmed;
    }
    bool operator==(const ReservationOrderDto&) const = default;
};

// One chosen option of a booked line.
struct ReservationProductOption {
    double price = 0;
    double quantity = 0;
    bool operator==(const ReservationProductOption&) const = default;
};

// A booked product or service with the unit, quantity, price and options of its line.
struct ReservationProduct {
    std::int64_t productId = 0;
    QString productName;
    std::int64_t productType = 0;
    double productPrice = 0;
    std::optional<std::int64_t> unitId;
    double quantity = 0;
    double price = 0;
    QList<ReservationProductOption> options;
    QString note;
    bool onlyUnit = true;
    QString unitName;
    std::optional<std::int64_t> unitType;
    std::optional<std::int64_t> unitValue;
    std::optional<std::int64_t> unitTime;
    std::optional<QDateTime> date;
    std::optional<TimeRange> exceptionalTime;

    static ReservationProduct fromModel(const RecurringProductResponse& model);
    Json toJson() const;
    // (price + options) x quantity.
    double calcGrandTotal() const;
    bool operator==(const ReservationProduct&) const = default;
};

struct ReservationDto;

// A booking as a whole: its single stay, or its date rule with the daily time frame.
struct ReservationMasterDto {
    std::optional<std::int64_t> id;
    std::optional<QString> code;
    bool recurringFlg = true;
    std::optional<std::int64_t> customerId;
    QString customerName;
    QString customerPhoneNumber;
    std::optional<QDateTime> checkInDateTime;
    std::optional<QDateTime> checkOutDateTime;
    std::optional<RecurringDateDto> recurringDate;
    std::optional<TimeRange> timeFrame;
    bool paymentCycleFlg = false;
    std::optional<std::int64_t> paymentCycleId;
    std::int64_t guestCount = 0;
    std::int64_t tableCount = 0;
    QList<Table> tables;
    QList<ReservationProduct> products;
    QString note;
    QList<ReservationOrderDto> orders;
    std::optional<QDateTime> createdAt;

    static ReservationMasterDto fromResponse(const OrderReservationResponse& record);
    static ReservationMasterDto fake();

    // Repeats unless its rule is a single day; the rule form without a rule counts as repeating.
    bool isRepeat() const;
    // A rule-form booking on a single day becomes the dated form; any other stays as it is.
    ReservationMasterDto simplify() const;
    // Ids of the booked tables, then those of every exception; duplicates kept.
    QList<std::int64_t> totalTableIds() const;
    QSet<std::int64_t> tableIdSet() const;
    std::optional<Json> mapNote() const;
    ReservationDto toReservation(const QDateTime& start, const QDateTime& end) const;
};

// One occurrence of a booking on one day.
struct ReservationDto {
    std::int64_t masterId = 0;
    std::optional<ReservationMasterDto> master;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhoneNumber;
    QDateTime start;
    QDateTime end;
    std::int64_t guestCount = 0;
    std::int64_t tableCount = 0;
    QList<Table> tables;
    QList<ReservationProduct> products;
    QString note;
    std::optional<ReservationOrderDto> order;
    bool paymentCycleFlg = false;
    std::optional<ReservationOrderDto> paidInOrder;

    static ReservationDto fromResponse(const OrderReservationByDateResponse& entry,
                                       const std::optional<ReservationMasterDto>& master = {});
    static ReservationDto fake();
    // "dd/MM/yyyy HH:mm", the key of an occurrence's own note.
    static QString createNoteKey(const QDateTime& dateTime);

    TimeOfDay fromTime() const;
    // 00:00 shows as 24:00.
    TimeOfDay toTime() const;
    TimeRange timeRange() const { return TimeRange(fromTime(), toTime()); }
    std::optional<QString> eventNote() const;
    bool isCompleted(std::int64_t completedStatusId) const;
    bool isPaidByEvent() const { return order && order->isPaid(); }
    bool isPaidByReceipt() const { return paidInOrder && paidInOrder->isPaid(); }
    bool isPaidAnyway() const { return isPaidByEvent() || isPaidByReceipt(); }
    bool hasTable(std::int64_t tableId) const;
};
