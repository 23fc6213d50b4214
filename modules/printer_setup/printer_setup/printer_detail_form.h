#pragma once

#include "common/enums/printer_enums.h"
#include "data/entities/printer/printer_config.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}
class BasePrinter;

// The decisions of the printer detail page over the configuration being edited: loading a slot,
// the kind list, the four address parts, the checks before a save, and the save and test print
// themselves. The page draws it and turns its answers into toasts.
class PrinterDetailForm {
public:
    struct Environment {
        std::function<std::vector<PrinterConfig>()> loadAllPrinters;
        std::function<void(std::vector<PrinterConfig>)> insertPrinters;
        std::function<QCoro::Task<bool>(QString key, QString value)> updateAccountOptions;
        std::function<QCoro::Task<void>(Json changes)> updateShopOptions;
        std::function<QCoro::Task<bool>(QString key)> deleteAccountOption;
        std::function<std::shared_ptr<BasePrinter>(const PrinterConfig&)> createPrinter;
        std::function<QString()> today;  // "dd/MM/yyyy"
        static Environment standard();
    };

    PrinterDetailForm(PrinterEnum slot, Environment environment);

    void load();
    PrinterEnum slot() const { return slot_; }
    const PrinterConfig& config() const { return config_; }
    PrinterConfig& edit() {
        changed_ = true;
        return config_;
    }
    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }
    PrinterType kind() const { return printerTypeFromId(config_.typePrinter); }
    bool inUse() const { return config_.status == 1; }

    // The kinds offered here, with the configuration's own kind at the end when it is not.
    QList<PrinterType> kindList() const;
    // False (nothing changes) for a kind not offered here.
    bool chooseKind(PrinterType kind);

    const std::array<QString, 4>& addressParts() const { return parts_; }
    void setAddressPart(int i, const QString& text);
    bool canTest() const;
    // The four parts as an address the printer may be reached at; none when they are not a
    // canonical address of the shop's network.
    std::optional<QString> ipAddress() const;
    // A pasted or discovered address fills the parts; false when it is not usable.
    bool putAddress(const QString& text);

    // The configuration to store: name from the field (else the slot's title), the address for
    // network kinds (none when invalid: the save stops), none for other kinds, today's date.
    std::optional<PrinterConfig> validatedForSave(const QString& nameField);

    enum class SaveOutcome { saved, savedLocallyOnly, failed };
    // Stores on this device, then in the scope's options. A server that refuses (an error or a
    // false answer) leaves the device's copy and says so.
    QCoro::Task<SaveOutcome> save(PrinterConfig config, std::optional<PrinterSource> scope);

    // Connects, prints the test page and disconnects; the failure's text, or none. A printer that
    // does not connect is a failure, not a silent success.
    QCoro::Task<std::optional<QString>> testPrint();

    static std::optional<QString> deviceText(const PrinterConfig& config);

private:
    PrinterEnum slot_;
    Environment env_;
    PrinterConfig config_;
    bool changed_ = false;
    std::array<QString, 4> parts_;
};
