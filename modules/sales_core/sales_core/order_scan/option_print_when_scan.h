#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"

// What a device prints after a valid order scan. The ids are the device option's stored values.
enum class OptionPrintWhenScan { printBill, printFoodTicket, printKitchen, noPrint, printBillAndKitchen };

template <>
struct EnumTable<OptionPrintWhenScan> {
    using E = OptionPrintWhenScan;
    static constexpr std::string_view typeName = "OptionPrintWhenScan";
    static constexpr std::array rows = {
        EnumIdTitleRow<E>{E::printBill, "printBill", 1,
                          {"printPaymentReceipt", "In phiếu thanh toán"}},
        EnumIdTitleRow<E>{E::printFoodTicket, "printFoodTicket", 2,
                          {"printOrderReceipt", "In phiếu nhận món"}},
        EnumIdTitleRow<E>{E::printKitchen, "printKitchen", 3, {"printKitchenReceipt", "In phiếu bếp"}},
        EnumIdTitleRow<E>{E::noPrint, "noPrint", 4, {"dontPrint", "Không in"}},
        EnumIdTitleRow<E>{E::printBillAndKitchen, "printBillAndKitchen", 5,
                          {"printPaymentAndKitchenReceipt", "In phiếu thanh toán & phiếu bếp"}},
    };
};

namespace OptionPrintWhenScanExt {
// The value with that id; `printBill` for an id no value has.
OptionPrintWhenScan fromValue(std::int64_t id);
// The device preference's choice: `noPrint` when it is unset.
OptionPrintWhenScan fromPreference(std::optional<std::int64_t> stored);
QString title(OptionPrintWhenScan option);
}  // namespace OptionPrintWhenScanExt
