#pragma once

#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "data/entities/printer/printer_config.h"
#include "data/entities/printing/print_option_dto.h"

class BasePrinter;
struct Order;

namespace QCoro {
template <typename T>
class Task;
}

// The printer factory and the print policies of a device.
class PrintingHelper {
public:
    // --- printer factory ---
    using PrinterMaker = std::function<std::shared_ptr<BasePrinter>(const PrinterConfig&)>;

    // A printer object for the configuration, or null for kinds that cannot print here (or USB
    // kinds without both device ids). Bluetooth printers are kept per address, Sunmi and iMin
    // once for the run: they stay connected between jobs and keep their first configuration.
    static std::shared_ptr<BasePrinter> createPrinter(const PrinterConfig& config);
    // Disconnects after a job, except the printers that stay connected.
    static QCoro::Task<void> disconnectIfNeeded(BasePrinter& printer);
    static bool keepsConnection(std::int64_t typePrinter);
    // Where the transports of other kinds (USB, Bluetooth, device printers) plug in; a kind
    // registered again replaces its maker. Returns the previous maker.
    static PrinterMaker registerPrinterKind(std::int64_t typePrinter, PrinterMaker maker);
    // Forgets the kept printer objects (tests).
    static void resetKeptPrinters();

    // --- print policies; the shop's print options are read at each call ---
    struct PolicyEnvironment {
        std::function<PrintOptionDto()> printOption;
        std::function<bool()> isCashier;
        std::function<bool()> isPda;
        // The signed-in device's order-code settings (an object); none when no device is signed in.
        std::function<std::optional<Json>()> deviceSettings;
        std::function<std::vector<PrinterConfig>()> allPrinters;
        static PolicyEnvironment standard();
    };
    static void setPolicyEnvironment(std::optional<PolicyEnvironment> environment);

    // Whether this device prints the kitchen tickets of a save.
    static bool shouldPrintKitchen();
    // "list_kitchen_print", "print_bill_payment", "print_kitchen_payment_counter",
    // "print_kitchen_payment_table".
    static Json printOptionDevice();
    static bool shouldPrintPaymentCashier(const std::optional<Json>& printOptionPda = std::nullopt);
    static bool shouldPrintPaymentPda();
    static bool shouldPrintKitchenWhenPayment(std::optional<std::int64_t> tableId,
                                              const std::optional<Json>& printOptionPda = std::nullopt);
    static bool willCashierPrintKitchen(std::optional<std::int64_t> tableId, const Json& printOptionPda) {
        return shouldPrintKitchenWhenPayment(tableId, printOptionPda);
    }
    static bool willCashierPrintPayment(const Json& printOptionPda) {
        return shouldPrintPaymentCashier(printOptionPda);
    }
    // Some line has print places and is neither cancelled nor merged away.
    static bool hasKitchenPrintableItems(const Order& order);
};
