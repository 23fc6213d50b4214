#pragma once

#include <QList>
#include <utility>
#include <vector>

#include "data/entities/printer/printer_config.h"
#include "data/entities/printing/print_option_dto.h"
#include "printing/model/print_data.h"

// Which printer prints which kitchen tickets, in the order the printers first received a line.
using KitchenPlan = QList<std::pair<PrinterConfig, QList<PrintData>>>;

// How the kitchen lines of one job are cut into tickets: one grouped ticket per printer, one
// ticket per line, or one ticket per unit of quantity. Label printers always get one sticker per
// unit.
enum class KitchenSplit { grouped, perLine, perUnit };

// Routes the lines of a kitchen-kind print data to the switched-on printers and cuts the tickets.
// Pure: the caller passes the printers (the stored ones, or the kitchen-display printers) and the
// shop's print options.
class PrintKitchen {
public:
    static KitchenPlan handlePrintData(KitchenSplit split, const PrintData& data,
                                       const std::vector<PrinterConfig>& printers,
                                       const PrintOptionDto& options);

    // Label printers (Xprinter USB and LAN, Windows label, XP-470B).
    static bool isLabelPrinter(const PrinterConfig& config);
    // Switched on (status 2); label printers never serve `onlyKitchenNotStamp`.
    static std::vector<PrinterConfig> getActivePrinters(const std::vector<PrinterConfig>& printers,
                                                        TypePrint type);

    // One printer slot's share of the lines, in routing order.
    struct SlotLines {
        PrinterConfig printer;
        QList<ItemData> items;
    };
    // Empty when no printer receives a line.
    static QList<SlotLines> preparePrinterData(const PrintData& data,
                                               const std::vector<PrinterConfig>& active,
                                               const PrintOptionDto& options);
    // The line ids a ticket carries: each order line's own id and its merged ids; headings none.
    static QStringList lineIds(const PrintData& data);
};
