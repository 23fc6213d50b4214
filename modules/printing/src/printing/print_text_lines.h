#pragma once

#include <QStringList>

#include "data/entities/printer/printer_config.h"
#include "printing/model/print_data.h"
#include "printing/printer/advanced_config.h"

// The text-mode lines of one printout: TSPL sticker commands on a label printer, the receipt
// layout of the kind's template otherwise.
QStringList printTextLines(const PrintData& data, const PrinterConfig& config,
                           const AdvancedConfig& advanced);
