#pragma once

#include "data/entities/printer/printer_config.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace QCoro {
template <typename T>
class Task;
}

// The argument of the printer detail page: the slot to edit.
struct PrinterDetailPageArgs {
    PrinterEnum printerEnum = PrinterEnum::defaultPrinter;
};
Q_DECLARE_METATYPE(PrinterDetailPageArgs)

// The decisions of the printer list: which slots it lists and how each row is titled.
namespace ManagePrinterList {
using Slots = std::vector<std::pair<PrinterEnum, std::optional<PrinterConfig>>>;
// A laundry lists the bill printer only; others the seven slots in order, each with the first
// stored configuration of its id.
Slots slotsFor(bool laundry, const std::vector<PrinterConfig>& stored);
// The slot's title, then ": " and the printer's name when it has one of its own.
QString printerTitle(PrinterEnum slot, const std::optional<PrinterConfig>& config);
}  // namespace ManagePrinterList

// "Thiết lập máy in": the address change, template and print option entries, then one row per
// printer slot; a row opens the slot's detail page and the list reloads when it closes.
class ManagePrinterPage : public QWidget {
    Q_OBJECT
public:
    struct Environment {
        std::function<std::vector<PrinterConfig>()> loadAllPrinters;
        std::function<bool()> isLaundry;
        std::function<QCoro::Task<void>(QWidget* context, PrinterEnum slot)> openDetail;
        std::function<void(QWidget* context, const QString& route)> open;
        static Environment standard();
    };

    explicit ManagePrinterPage(Environment environment, QWidget* parent = nullptr);

    const ManagePrinterList::Slots& printers() const { return printers_; }
    QStringList rowTitles() const;
    void openSlot(PrinterEnum slot);

private:
    void initData();
    void rebuildRows();

    Environment env_;
    bool laundry_ = false;
    ManagePrinterList::Slots printers_;
    QVBoxLayout* rows_ = nullptr;
    QStringList titles_;
};
