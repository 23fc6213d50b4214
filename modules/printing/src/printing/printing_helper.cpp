#include "printing/printing/printing_helper.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QMap>

#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "data/entities/device/device.h"
#include "data/entities/device/order_code_setting_dto.h"
#include "data/entities/order/order.h"
#include "domain/setting_use_case.h"
#include "domain/shop_device_use_case.h"
#include "printing/printer/lan_printer.h"
#include "printing/printer/xprinter_lan.h"
#include "printing/transport/bluetooth_printer.h"
#include "printing/transport/device_channel_printer.h"
#include "printing/transport/usb_printer.h"
#include "printing/transport/windows_usb_printer.h"
#include "printing/transport/windows_usb_sticker.h"
#include "printing/transport/xprinter_usb.h"
#include "printing/print_template/tools/shop_options_cache.h"

namespace {

template <typename Printer>
PrintingHelper::PrinterMaker printingHelperMaker() {
    return [](const PrinterConfig& c) -> std::shared_ptr<BasePrinter> { return std::make_shared<Printer>(c); };
}

QMap<std::int64_t, PrintingHelper::PrinterMaker>& printingHelperMakers() {
    static QMap<std::int64_t, PrintingHelper::PrinterMaker> makers = [] {
        QMap<std::int64_t, PrintingHelper::PrinterMaker> m;
        const auto lan = [](const PrinterConfig& c) -> std::shared_ptr<BasePrinter> {
            return std::make_shared<LanPrinter>(c);
        };
        m.insert(0, lan);
        m.insert(6, lan);
        m.insert(11, [](const PrinterConfig& c) -> std::shared_ptr<BasePrinter> {
            return std::make_shared<XPrinterLan>(c);
        });
        m.insert(17, [](const PrinterConfig& c) -> std::shared_ptr<BasePrinter> {
            return std::make_shared<Xp470bLan>(c);
        });
        m.insert(1, printingHelperMaker<BluetoothPrinter>());
        m.insert(2, printingHelperMaker<UsbPrinter>());
        m.insert(4, printingHelperMaker<WindowsUsbPrinter>());
        m.insert(5, printingHelperMaker<SunmiPrinter>());
        m.insert(8, printingHelperMaker<IminPrinter>());
        m.insert(9, printingHelperMaker<UsbPrinter>());
        m.insert(10, printingHelperMaker<XPrinterUsb>());
        m.insert(14, printingHelperMaker<MposPrinter>());
        m.insert(15, printingHelperMaker<WindowsUsbSticker>());
        m.insert(16, printingHelperMaker<MposProPrinter>());
        return m;
    }();
    return makers;
}

// Printer objects that outlive a job: Bluetooth per address, Sunmi and iMin one each.
QHash<QString, std::shared_ptr<BasePrinter>>& printingHelperKept() {
    static QHash<QString, std::shared_ptr<BasePrinter>> kept;
    return kept;
}

std::optional<PrintingHelper::PolicyEnvironment>& printingHelperPolicyOverride() {
    static std::optional<PrintingHelper::PolicyEnvironment> env;
    return env;
}

PrintingHelper::PolicyEnvironment printingHelperPolicies() {
    return printingHelperPolicyOverride().value_or(PrintingHelper::PolicyEnvironment::standard());
}

bool printingHelperIsTrue(const Json& options, const char* key) {
    return options.is_object() && options.contains(key) && options[key].is_boolean() &&
           options[key].get<bool>();
}

}  // namespace

bool PrintingHelper::keepsConnection(std::int64_t typePrinter) {
    return typePrinter == 1 || typePrinter == 5 || typePrinter == 8;
}

std::shared_ptr<BasePrinter> PrintingHelper::createPrinter(const PrinterConfig& config) {
    const std::int64_t type = config.typePrinter;
    const auto maker = printingHelperMakers().value(type);
    if (!maker) return nullptr;
    const bool usb = type == 2 || type == 4 || type == 9 || type == 15;
    if (usb && (!config.vendorId || !config.productId)) return nullptr;
    QString keptKey;
    if (type == 1 && !config.blueId.value_or(QString()).isEmpty()) keptKey = "bt:" + *config.blueId;
    if (type == 5 || type == 8) keptKey = "device:" + QString::number(type);
    if (keptKey.isEmpty()) return maker(config);
    auto& kept = printingHelperKept()[keptKey];
    if (!kept) kept = maker(config);
    return kept;
}

QCoro::Task<void> PrintingHelper::disconnectIfNeeded(BasePrinter& printer) {
    if (keepsConnection(printer.config().typePrinter)) co_return;
    co_await printer.disconnect();
}

PrintingHelper::PrinterMaker PrintingHelper::registerPrinterKind(std::int64_t typePrinter,
                                                                PrinterMaker maker) {
    auto previous = printingHelperMakers().value(typePrinter);
    if (maker) printingHelperMakers().insert(typePrinter, std::move(maker));
    else printingHelperMakers().remove(typePrinter);
    return previous;
}

void PrintingHelper::resetKeptPrinters() {
    printingHelperKept().clear();
}

PrintingHelper::PolicyEnvironment PrintingHelper::PolicyEnvironment::standard() {
    PolicyEnvironment env;
    env.printOption = [] { return ShopOptionsCache::standard().current()->printOption; };
    env.isCashier = [] { return CommonFunc::isCashier(); };
    env.isPda = [] { return CommonFunc::isPda(); };
    env.deviceSettings = []() -> std::optional<Json> {
        auto devices = ServiceLocator::instance().getOrNull<ShopDeviceUseCase>();
        const auto device = devices ? devices->getLoginDevice() : std::nullopt;
        if (!device) return std::nullopt;
        return OrderCodeSettingDto::fromDevice(*device).toJson();
    };
    env.allPrinters = [] {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        return settings ? settings->loadAllPrinters() : std::vector<PrinterConfig>();
    };
    return env;
}

void PrintingHelper::setPolicyEnvironment(std::optional<PolicyEnvironment> environment) {
    printingHelperPolicyOverride() = std::move(environment);
}

bool PrintingHelper::shouldPrintKitchen() {
    const auto env = printingHelperPolicies();
    const PrintOptionDto options = env.printOption();
    if (options.enablePrintKitchen == 0) return false;
    if (env.isCashier()) return options.printKitchenPDA == 0;
    if (env.isPda()) return options.printKitchenPDA == 1;
    return false;
}

Json PrintingHelper::printOptionDevice() {
    const auto env = printingHelperPolicies();
    if (env.isCashier()) {
        return Json{{"print_bill_payment", true},
                    {"print_kitchen_payment_counter", true},
                    {"print_kitchen_payment_table", true}};
    }
    Json none{{"list_kitchen_print", Json::array()},
              {"print_bill_payment", false},
              {"print_kitchen_payment_counter", false},
              {"print_kitchen_payment_table", false}};
    try {
        const auto settings = env.deviceSettings();
        if (!settings) return none;
        const auto flag = [&](const char* key) {
            return settings->contains(key) && (*settings)[key].is_number_integer() &&
                   (*settings)[key].get<std::int64_t>() == 1;
        };
        Json kitchens = Json::array();
        if (env.printOption().printKitchenPDA == 1) {
            for (const PrinterConfig& p : env.allPrinters()) {
                if (p.status == 2 && p.idSetting != 0) kitchens.push_back(p.idSetting);
            }
        }
        return Json{{"list_kitchen_print", kitchens},
                    {"print_bill_payment", flag("print_receipt_when_payment")},
                    {"print_kitchen_payment_counter", flag("print_kitchen_payment_counter")},
                    {"print_kitchen_payment_table", flag("print_kitchen_payment_table")}};
    } catch (...) {
        return none;
    }
}

bool PrintingHelper::shouldPrintPaymentCashier(const std::optional<Json>& printOptionPda) {
    const bool shop = printingHelperPolicies().printOption().isPrintBillWhenPayment == 1;
    if (!printOptionPda) return shop;
    return shop && !printingHelperIsTrue(*printOptionPda, "print_bill_payment");
}

bool PrintingHelper::shouldPrintPaymentPda() {
    const bool shop = printingHelperPolicies().printOption().isPrintBillWhenPayment == 1;
    return shop && printingHelperIsTrue(printOptionDevice(), "print_bill_payment");
}

bool PrintingHelper::shouldPrintKitchenWhenPayment(std::optional<std::int64_t> tableId,
                                                   const std::optional<Json>& printOptionPda) {
    const PrintOptionDto shop = printingHelperPolicies().printOption();
    const bool table = tableId && *tableId != 0 && *tableId != -1;
    const char* key = table ? "print_kitchen_payment_table" : "print_kitchen_payment_counter";
    if (!(table ? shop.isPrintKitchenWhenPaymentTable : shop.isPrintKitchenWhenPayment)) return false;
    if (!printOptionPda) return printingHelperIsTrue(printOptionDevice(), key);
    // The cashier prints unless the handheld said it prints itself: a handheld that sends no
    // flag (an older one) would otherwise leave the kitchen without a ticket.
    return !printingHelperIsTrue(*printOptionPda, key);
}

bool PrintingHelper::hasKitchenPrintableItems(const Order& order) {
    for (const OrderItem& item : order.orderItems) {
        if (item.status == 5 || item.status == 8) continue;
        if (!item.printPlaces.value_or(QString()).isEmpty()) return true;
    }
    return false;
}
