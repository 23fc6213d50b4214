#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/printer/printer_config.h"
#include "data/entities/printing/print_option_dto.h"
#include "data/entities/printing/print_template_config.h"
#include "printing/model/print_data.h"
#include "printing/print_template/tools/create_print_data.h"
#include "printing/printer/advanced_config.h"
#include "printing/printing/printing_ui.h"

class BasePrinter;
struct Order;

namespace QCoro {
template <typename T>
class Task;
}

// Everything the print queue reads, writes and drives outside itself. `standard()` wires the
// stored data, preferences, use cases and printer factory of the running application; tests
// replace what they check. The image renderer draws a printout as the printer's PNG bytes; the
// image-mode layouts install theirs with setImageRenderer.
struct PrintingEnvironment {
    // Takes references: the caller keeps both alive until the bytes arrive (a renderer that works
    // on another thread copies what it needs).
    using ImageRenderer = std::function<QCoro::Task<QByteArray>(const PrintData&, const PrinterConfig&)>;

    std::function<QList<PrintTemplateConfig>(std::int64_t typeId)> templatesOf;
    std::function<std::optional<PrinterConfig>(std::int64_t idSetting)> printerByIdSetting;
    std::function<std::vector<PrinterConfig>()> allPrinters;
    std::function<PrintOptionDto()> printOption;
    std::function<bool()> isCashier;
    // Device preferences: the kitchen-display printers (JSON texts), their split, the kiosk's
    // food-ticket split.
    std::function<QStringList()> kdsPrinters;
    std::function<std::optional<std::int64_t>()> kdsPrintKitchenType;
    std::function<std::optional<std::int64_t>()> foodTicketSplit;
    std::function<PrintData(const Order&, TypePrint, const CreatePrintDataOptions&)> createPrintData;
    std::function<std::shared_ptr<BasePrinter>(const PrinterConfig&)> createPrinter;
    ImageRenderer renderImage;
    // The text lines of one printout on a printer that prints text.
    std::function<QStringList(const PrintData&, const PrinterConfig&, const AdvancedConfig&)> textLines;
    // The kitchen-print failure record and log.
    std::function<void(const QString& orderId, const QStringList& ids)> recordFailure;
    std::function<void(const QString& orderId, const QStringList& ids)> recordSuccess;
    std::function<void(const QString& staff, int count, const QString& orderCode,
                       const QString& orderId)>
        logFailure;
    // The signed-in user's account and shop names (empty when nobody is signed in).
    std::function<QString()> accountName;
    std::function<QString()> shopName;
    // The branch's shop name and date pattern for an order's shop, when the branch is stored.
    std::function<std::optional<std::pair<QString, std::optional<QString>>>(std::int64_t shopId)> branch;
    // The kitchen template migration: whether the shop's older kitchen setting asks for the
    // table view (none without stored shop options), the stored template of a kind, its save.
    std::function<std::optional<bool>()> kitchenUseTableView;
    std::function<std::optional<PrintTemplateConfig>(std::int64_t type)> storedTemplate;
    std::function<QCoro::Task<void>(const PrintTemplateConfig&)> updateTemplate;
    // Where kitchen jobs are noted between queueing and their end, so that a job cut short by a
    // crash or a quit still reaches the failure record at the next start. Empty: not noted.
    QString journalPath;
    std::shared_ptr<PrintingUi> ui;

    static PrintingEnvironment standard();
    // The image-mode renderer the standard environment uses; until one is installed, image jobs
    // fail with a print error.
    static void setStandardImageRenderer(ImageRenderer renderer);
};
