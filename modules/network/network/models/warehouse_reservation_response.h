#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/reservation_response.h"

// One warehouse reservation with its product lines.
struct WarehouseReservationResponse {
    std::optional<QString> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> code;
    std::optional<std::int64_t> transactionWithId;
    std::optional<QString> transactionWithName;
    std::optional<QString> reservationDate;
    std::optional<double> total;
    std::optional<double> paidTotal;
    std::optional<QString> note;
    std::optional<std::int64_t> status;
    std::optional<double> sentQuantity;
    std::optional<double> debitQuantity;
    std::optional<std::int64_t> systemFlg;
    std::optional<std::int64_t> shopIdReceive;
    std::optional<std::int64_t> shopIdProvided;
    std::optional<double> discountPrice;
    std::optional<double> surchargePrice;
    std::optional<double> taxPrice;
    std::optional<double> shipping;
    std::optional<double> discountPercent;
    std::optional<double> surchargePercent;
    std::optional<double> taxPercent;
    std::optional<QList<ReservationDetailResponse>> reservationDetail;

    static WarehouseReservationResponse fromJson(const Json& json);

    bool operator==(const WarehouseReservationResponse&) const = default;
};
