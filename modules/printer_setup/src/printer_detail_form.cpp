#include "printer_setup/printer_detail_form.h"

#include "common/clock.h"
#include "common/utils/text_ref.h"
#include "common/di/service_locator.h"
#include "domain/setting_use_case.h"
#include "printer_setup/ipv4_address.h"
#include "printing/printer/base_printer.h"
#include "printing/printing/print_result.h"
#include "printing/printing/printing_helper.h"

#include <QCoro/QCoroTask>

PrinterDetailForm::Environment PrinterDetailForm::Environment::standard() {
    Environment env;
    const auto settings = [] { return ServiceLocator::instance().get<SettingUseCase>(); };
    env.loadAllPrinters = [settings] { return settings()->loadAllPrinters(); };
    env.insertPrinters = [settings](std::vector<PrinterConfig> p) { settings()->insertPrinters(std::move(p)); };
    env.updateAccountOptions = [settings](QString key, QString value) {
        return settings()->updateAccountOptions(std::move(key), std::move(value));
    };
    env.updateShopOptions = [settings](Json changes) { return settings()->updateShopOptions(std::move(changes)); };
    env.deleteAccountOption = [settings](QString key) { return settings()->deleteAccountOption(std::move(key)); };
    env.createPrinter = [](const PrinterConfig& c) { return PrintingHelper::createPrinter(c); };
    env.today = [] { return Clock::instance().now().toString(QStringLiteral("dd/MM/yyyy")); };
    return env;
}

PrinterDetailForm::PrinterDetailForm(PrinterEnum slot, Environment environment)
    : slot_(slot), env_(std::move(environment)) {}

void PrinterDetailForm::load() {
    std::optional<PrinterConfig> stored;
    for (const PrinterConfig& c : env_.loadAllPrinters ? env_.loadAllPrinters() : std::vector<PrinterConfig>()) {
        if (c.idSetting == printer_enum::id(slot_)) {
            stored = c;
            break;
        }
    }
    if (stored) {
        config_ = *stored;
        changed_ = false;
    } else {
        config_ = PrinterConfig();
        config_.idSetting = printer_enum::id(slot_);
        config_.typePrinter = 0;
        config_.namePrinter = printerSlotTitle(slot_);
        config_.typePaper = 1;
        config_.deviceId = 0;
        config_.sourceValue = 0;
        changed_ = true;
    }
    const QStringList pieces = config_.ipAddress.value_or(QString()).split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) parts_[std::size_t(i)] = config_.ipAddress && i < pieces.size() ? pieces[i] : QString();
}

QList<PrinterType> PrinterDetailForm::kindList() const {
    QList<PrinterType> kinds = printerTypePlatformValues();
    if (!kinds.contains(kind())) kinds << kind();
    return kinds;
}

bool PrinterDetailForm::chooseKind(PrinterType kind) {
    if (!printerTypePlatformValues().contains(kind)) return false;
    PrinterConfig& c = edit();
    c.typePrinter = enumId(kind);
    c.namePrinter = enumTitle(kind);
    c.advancedSettings.reset();
    return true;
}

void PrinterDetailForm::setAddressPart(int i, const QString& text) {
    if (i < 0 || i > 3) return;
    parts_[std::size_t(i)] = text;
    changed_ = true;
}

bool PrinterDetailForm::canTest() const {
    for (const QString& p : parts_) {
        if (p.isEmpty()) return false;
    }
    return true;
}

std::optional<QString> PrinterDetailForm::ipAddress() const {
    QStringList joined;
    for (const QString& p : parts_) joined << p;
    const auto address = Ipv4Address::parse(joined.join(QLatin1Char('.')));
    if (!address || !address->isLanDestination()) return std::nullopt;
    return address->toString();
}

bool PrinterDetailForm::putAddress(const QString& text) {
    const auto address = Ipv4Address::parse(text.trimmed());
    if (!address || !address->isLanDestination()) return false;
    for (int i = 0; i < 4; ++i) parts_[std::size_t(i)] = QString::number(address->octet(i));
    changed_ = true;
    return true;
}

std::optional<PrinterConfig> PrinterDetailForm::validatedForSave(const QString& nameField) {
    PrinterConfig c = config_;
    c.namePrinter = nameField.isEmpty() ? printerSlotTitle(slot_) : nameField;
    if (needIpAddress(kind())) {
        const auto address = ipAddress();
        if (!address) return std::nullopt;
        c.ipAddress = *address;
    } else {
        c.ipAddress.reset();
    }
    c.timeCreate = env_.today ? env_.today() : QString();
    config_ = c;
    return c;
}

QCoro::Task<PrinterDetailForm::SaveOutcome> PrinterDetailForm::save(PrinterConfig config,
                                                                    std::optional<PrinterSource> scope) {
    if (!scope) {
        env_.insertPrinters({config});
        co_return SaveOutcome::saved;
    }
    const QString key = printer_enum::key(slot_);
    const QString json = QString::fromStdString(config.toJson().dump());
    config.sourceValue = std::int64_t(*scope);
    env_.insertPrinters({config});
    config_ = config;
    bool synced = false;
    try {
        if (*scope == PrinterSource::account) {
            synced = co_await env_.updateAccountOptions(key, json);
        } else {
            Json changes = Json::object();
            changes[key.toStdString()] = json.toStdString();
            co_await env_.updateShopOptions(changes);
            // The shop's entry takes over only once the account's own entry is gone.
            synced = co_await env_.deleteAccountOption(key);
        }
    } catch (...) {
        synced = false;
    }
    co_return synced ? SaveOutcome::saved : SaveOutcome::savedLocallyOnly;
}

QCoro::Task<std::optional<QString>> PrinterDetailForm::testPrint() {
    PrinterConfig c = config_;
    if (needIpAddress(kind())) {
        const auto address = ipAddress();
        if (!address) co_return std::nullopt;
        c.ipAddress = *address;
    }
    const std::shared_ptr<BasePrinter> printer = env_.createPrinter ? env_.createPrinter(c) : nullptr;
    if (!printer) co_return std::nullopt;
    std::optional<QString> failure;
    try {
        if (!co_await printer->connect()) {
            failure = Texts::text({"cannotConnectToPrinter", "Không thể kết nối với máy in"});
        } else {
            co_await printer->printTest();
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    try {
        co_await PrintingHelper::disconnectIfNeeded(*printer);
    } catch (...) {
    }
    co_return failure;
}

std::optional<QString> PrinterDetailForm::deviceText(const PrinterConfig& config) {
    const PrinterType kind = printerTypeFromId(config.typePrinter);
    if (useBluetooth(kind)) return config.blueName.value_or(QString());
    if (!useUsb(kind)) return std::nullopt;
    QString text = config.usbName.value_or(QString());
    if (config.vendorId.value_or(0) != 0 && config.productId.value_or(0) != 0) {
        text += " (VID:" + QString::number(*config.vendorId) + " PID:" + QString::number(*config.productId) + ")";
    }
    return text;
}
