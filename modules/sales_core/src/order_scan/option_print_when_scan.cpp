#include "sales_core/order_scan/option_print_when_scan.h"

namespace OptionPrintWhenScanExt {

OptionPrintWhenScan fromValue(std::int64_t id) {
    return enumFromId<OptionPrintWhenScan>(id).value_or(OptionPrintWhenScan::printBill);
}

OptionPrintWhenScan fromPreference(std::optional<std::int64_t> stored) {
    return fromValue(stored.value_or(enumId(OptionPrintWhenScan::noPrint)));
}

QString title(OptionPrintWhenScan option) { return Texts::text(enumRow(option).title); }

}  // namespace OptionPrintWhenScanExt
