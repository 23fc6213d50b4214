#pragma once

#include <QImage>

#include <cstdint>
#include <optional>

#include "printing/enum/type_print.h"

class ConfigMap;
struct Order;
struct PrintData;

// What a preview shows of a printout: its block tree laid out with the configured weights (not
// for printing) and painted for the bill printer's head, on the UI thread.
namespace PrintPreviewImage {

// The bill printer's paper (80 mm without a bill printer).
std::int64_t billPaper();
QImage ofData(const PrintData& data, const ConfigMap* customConfigs = nullptr,
              std::optional<std::int64_t> typePaper = std::nullopt);
QImage ofOrder(const Order& order, TypePrint typePrint, const ConfigMap* customConfigs = nullptr);

}  // namespace PrintPreviewImage
