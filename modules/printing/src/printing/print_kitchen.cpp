#include "printing/printing/print_kitchen.h"

#include <QMap>

#include <iterator>

#include <algorithm>
#include <cmath>

#include "common/enums/printer_enums.h"
#include "printing/printing/print_result.h"

namespace {

bool printKitchenManyCopies(TypePrint type) {
    return type_print::allowMultiplePrintConfig(type);
}

std::int64_t printKitchenUnits(double quantity) {
    return std::int64_t(std::trunc(quantity));
}

PrintData printKitchenTicket(const PrintData& data, QList<ItemData> rows,
                             std::optional<std::int64_t> timesPrint,
                             std::optional<QString> orderCode = std::nullopt) {
    PrintData ticket = data.copyWith(std::move(orderCode), timesPrint);
    ticket.items = std::move(rows);
    return ticket;
}

// One sticker per unit. `atLeastOne` gives a line under one unit (and the whole job) one sticker.
QList<PrintData> printKitchenStickers(const PrintData& data, const QList<ItemData>& lines,
                                      bool atLeastOne) {
    double sum = 0;
    for (const ItemData& line : lines) sum += line.itemQuantity;
    std::int64_t total = printKitchenUnits(sum);
    if (atLeastOne) total = std::max<std::int64_t>(total, 1);
    QList<PrintData> stickers;
    std::int64_t running = 1;
    for (const ItemData& line : lines) {
        std::int64_t units = printKitchenUnits(line.itemQuantity);
        if (atLeastOne) units = std::max<std::int64_t>(units, 1);
        for (std::int64_t u = 0; u < units; ++u) {
            ItemData row = line;
            row.currentSticker = running++;
            row.totalSticker = total;
            stickers.append(printKitchenTicket(data, {row}, std::nullopt));
        }
    }
    return stickers;
}

QList<ItemData> printKitchenByCategory(const QList<ItemData>& lines) {
    QMap<QString, QList<ItemData>> groups;  // sorted by name
    for (const ItemData& line : lines) groups[line.orderProductCategoryName.value_or(QString())].append(line);
    QList<ItemData> rows;
    int number = 1;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it, ++number) {
        rows.append(ItemData::category(QString::number(number) + ". " + it.key()));
        rows.append(it.value());
    }
    return rows;
}

QString printKitchenFoodCode(const PrintData& data, std::int64_t number, std::int64_t total) {
    return data.orderCode.value_or(QString()) + " - " + QString::number(number) + "/" +
           QString::number(total);
}

void printKitchenByPlace(QList<PrintKitchen::SlotLines>& routed, const QList<ItemData>& items,
                         const std::vector<PrinterConfig>& candidates) {
    for (const ItemData& line : items) {
        for (PrinterEnum place : line.printPlaces) {
            const auto printer = std::find_if(candidates.begin(), candidates.end(), [&](const PrinterConfig& p) {
                return p.idSetting == printer_enum::id(place);
            });
            if (printer == candidates.end()) continue;
            auto slot = std::find_if(routed.begin(), routed.end(), [&](const PrintKitchen::SlotLines& s) {
                return s.printer.idSetting == printer->idSetting;
            });
            if (slot == routed.end()) {
                routed.append({*printer, {}});
                slot = routed.end() - 1;
            }
            slot->items.append(line);
        }
    }
}

QList<PrintKitchen::SlotLines> printKitchenSingle(const PrintData& data,
                                                  const std::vector<PrinterConfig>& active,
                                                  std::int64_t idSetting) {
    const auto printer = std::find_if(active.begin(), active.end(),
                                      [&](const PrinterConfig& p) { return p.idSetting == idSetting; });
    if (printer == active.end() || PrintKitchen::isLabelPrinter(*printer) || data.items.isEmpty()) return {};
    return {{*printer, data.items}};
}

}  // namespace

bool PrintKitchen::isLabelPrinter(const PrinterConfig& config) {
    const auto type = enumFromId<PrinterType>(config.typePrinter);
    return type && isSticker(*type);
}

std::vector<PrinterConfig> PrintKitchen::getActivePrinters(const std::vector<PrinterConfig>& printers,
                                                           TypePrint type) {
    std::vector<PrinterConfig> active;
    for (const PrinterConfig& p : printers) {
        if (p.status != 2) continue;
        if (isLabelPrinter(p) && type == TypePrint::onlyKitchenNotStamp) continue;
        active.push_back(p);
    }
    return active;
}

QList<PrintKitchen::SlotLines> PrintKitchen::preparePrinterData(const PrintData& data,
                                                                const std::vector<PrinterConfig>& active,
                                                                const PrintOptionDto& options) {
    switch (data.typePrint) {
    case TypePrint::checkingKitchen:
    case TypePrint::foodTicket:
        return printKitchenSingle(data, active, 0);
    case TypePrint::kitchenSum:
        if (options.kitchenSumPrintMode != 1) {
            return printKitchenSingle(data, active, printer_enum::id(printerSlotFromId(options.kitchenSumPrinterID)));
        } else {
            std::vector<PrinterConfig> receipts;
            std::copy_if(active.begin(), active.end(), std::back_inserter(receipts),
                         [](const PrinterConfig& p) { return !isLabelPrinter(p); });
            QList<SlotLines> routed;
            printKitchenByPlace(routed, data.items, receipts);
            return routed;
        }
    default: {
        QList<SlotLines> routed;
        printKitchenByPlace(routed, data.items, active);
        return routed;
    }
    }
}

KitchenPlan PrintKitchen::handlePrintData(KitchenSplit split, const PrintData& data,
                                          const std::vector<PrinterConfig>& printers,
                                          const PrintOptionDto& options) {
    const std::vector<PrinterConfig> active = getActivePrinters(printers, data.typePrint);
    if (active.empty()) return {};
    const QList<SlotLines> routed = preparePrinterData(data, active, options);
    const bool byCategory = options.printKitchenByGroupOrderItem == 1;
    // Every ticket is a copy of the job without its lines: copying the lines too would make a
    // busy order's per-unit split quadratic.
    PrintData shell = data;
    shell.items.clear();
    KitchenPlan plan;
    for (const SlotLines& slot : routed) {
        QList<PrintData> tickets;
        const bool label = isLabelPrinter(slot.printer);
        if (split == KitchenSplit::grouped) {
            if (label) {
                tickets = printKitchenStickers(shell, slot.items, true);
            } else {
                const std::int64_t copies =
                    printKitchenManyCopies(data.typePrint) ? options.amountKitchenBillWhenPrint : 1;
                tickets.append(printKitchenTicket(
                    shell, byCategory ? printKitchenByCategory(slot.items) : slot.items, copies));
            }
        } else if (label) {
            tickets = printKitchenStickers(shell, slot.items, false);
        } else if (split == KitchenSplit::perLine) {
            const bool many = printKitchenManyCopies(data.typePrint);
            const std::int64_t copies = many ? options.amountKitchenBillWhenPrint : 1;
            const bool heading = many && byCategory;
            const std::int64_t count = slot.items.size();
            for (std::int64_t i = 0; i < count; ++i) {
                const ItemData& line = slot.items[i];
                QList<ItemData> rows;
                if (heading) rows.append(ItemData::category("1. " + line.orderProductCategoryName.value_or(QString())));
                rows.append(line);
                std::optional<QString> code;
                if (data.typePrint == TypePrint::foodTicket) code = printKitchenFoodCode(shell, i + 1, count);
                tickets.append(printKitchenTicket(shell, rows, copies, code));
            }
        } else {
            const bool many = printKitchenManyCopies(data.typePrint);
            const std::int64_t copies = many ? options.amountKitchenBillWhenPrint : 1;
            std::optional<ItemData> heading;
            if (many && byCategory && !slot.items.isEmpty()) {
                heading = ItemData::category("1. " + slot.items.first().orderProductCategoryName.value_or(QString()));
            }
            double sum = 0;
            for (const ItemData& line : slot.items) sum += line.itemQuantity;
            const std::int64_t total = printKitchenUnits(sum);
            std::int64_t running = 1;
            for (const ItemData& line : slot.items) {
                for (std::int64_t u = 0; u < printKitchenUnits(line.itemQuantity); ++u, ++running) {
                    QList<ItemData> rows;
                    if (heading) rows.append(*heading);
                    rows.append(line.copyWith({.itemQuantity = 1.0}));
                    std::optional<QString> code;
                    if (data.typePrint == TypePrint::foodTicket) code = printKitchenFoodCode(shell, running, total);
                    tickets.append(printKitchenTicket(shell, rows, copies, code));
                }
            }
        }
        if (!tickets.isEmpty()) plan.append({slot.printer, tickets});
    }
    return plan;
}

QStringList PrintKitchen::lineIds(const PrintData& data) {
    QStringList ids;
    for (const ItemData& item : data.items) {
        if (item.isCategoryItem) continue;
        ids += item.allItemLocalIds();
    }
    return ids;
}
