#pragma once

#include <QList>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"
#include "common/json.h"

// Online-order channels; the keys are sent and stored.
enum class ExternalType { dineIn, atCounter, all, pickup, delivery, qrTable };
template <>
struct EnumTable<ExternalType> {
    static constexpr std::string_view typeName = "ExternalType";
    using T = ExternalType;
    static constexpr std::array rows = {
        EnumKeyRow<T>{T::dineIn, "dineIn", "dine_in"},
        EnumKeyRow<T>{T::atCounter, "atCounter", "at_counter"},
        EnumKeyRow<T>{T::all, "all", "all"},
        EnumKeyRow<T>{T::pickup, "pickup", "pickup"},
        EnumKeyRow<T>{T::delivery, "delivery", "delivery"},
        EnumKeyRow<T>{T::qrTable, "qrTable", "qr_table"},
    };
};

// What is printed for an online order; the ids are sent and stored.
enum class ExternalPrintType {
    none,
    printKitchen,
    printBill,
    printKitchenBill,
    printDelivery,
    printKitchenDelivery,
};
template <>
struct EnumTable<ExternalPrintType> {
    static constexpr std::string_view typeName = "ExternalPrintType";
    using T = ExternalPrintType;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::none, "none", 0},
        EnumIdRow<T>{T::printKitchen, "printKitchen", 1},
        EnumIdRow<T>{T::printBill, "printBill", 2},
        EnumIdRow<T>{T::printKitchenBill, "printKitchenBill", 3},
        EnumIdRow<T>{T::printDelivery, "printDelivery", 4},
        EnumIdRow<T>{T::printKitchenDelivery, "printKitchenDelivery", 5},
    };
};

// The settings of one online-order channel: its switch, its print actions and its chosen
// order statuses. The shop options keep a JSON list of these.
struct ExternalTypeConfig {
    ExternalType externalType = ExternalType::pickup;
    ExternalPrintType printWhenConfirm = ExternalPrintType::none;
    ExternalPrintType printWhenDelivery = ExternalPrintType::none;
    ExternalPrintType printWhenPayment = ExternalPrintType::none;
    bool isEnable = true;
    QList<std::int64_t> statusSelected;

    // "take_away" is the QR-table channel; an unknown channel is pickup, an unknown print id none.
    static ExternalType typeFromKey(const QString& key);
    static ExternalTypeConfig fromJson(const Json& map);
    Json toJson() const;
    ExternalTypeConfig copyWith(std::optional<bool> enable,
                                std::optional<QList<std::int64_t>> statuses = std::nullopt) const;

    // Dine-in and at-counter off; pickup, delivery and QR table on; nothing printed.
    static const QList<ExternalTypeConfig>& defaultValue();

    bool operator==(const ExternalTypeConfig&) const = default;
};
