#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/enums/enum_table.h"

// How a kiosk splits its food tickets (device setting "kioskConfigPrintFoodTicket" stores the id):
// one ticket for the order, one per product, or one per unit of quantity.
enum class OptionPrintFoodTicket { noSplit, splitByProduct, splitByNumber };
template <>
struct EnumTable<OptionPrintFoodTicket> {
    static constexpr std::string_view typeName = "OptionPrintFoodTicket";
    using T = OptionPrintFoodTicket;
    static constexpr std::array rows = {
        EnumIdTitleRow<T>{T::noSplit, "noSplit", 1, {"splitNone", "Không tách"}},
        EnumIdTitleRow<T>{
            T::splitByProduct, "splitByProduct", 2, {"splitByProduct", "Tách theo sản phẩm"}},
        EnumIdTitleRow<T>{
            T::splitByNumber, "splitByNumber", 3, {"splitByQuantity", "Tách theo số lượng"}},
    };
};
namespace option_print_food_ticket {
// `noSplit` for an absent id or one no value carries: an unknown setting prints one ticket.
constexpr OptionPrintFoodTicket fromValue(std::optional<std::int64_t> id) {
    return enumFromId<OptionPrintFoodTicket>(id).value_or(OptionPrintFoodTicket::noSplit);
}
}  // namespace option_print_food_ticket

// Whether a printer answered its status request as online.
enum class PrinterStatus { ready, disconnected };

// The outcome of a print job. `failedButNoShowToast`: nothing printed and nothing to report (the
// user closed the template choice, or there was nothing to print).
enum class PrintResultType { success, failed, failedButNoShowToast };
