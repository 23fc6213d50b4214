#include "printing/image/print_preview_image.h"

#include "data/entities/order/order.h"
#include "data/entities/printer/printer_config.h"
#include "printing/image/print_image_renderer.h"
#include "printing/image/print_widget_builder.h"
#include "printing/model/print_data.h"
#include "printing/print_template/tools/create_print_data.h"
#include "printing/printing/printing_environment.h"

namespace PrintPreviewImage {

std::int64_t billPaper() {
    const std::optional<PrinterConfig> bill = PrintingEnvironment::standard().printerByIdSetting(0);
    return bill ? bill->typePaper : 1;
}

QImage ofData(const PrintData& data, const ConfigMap* customConfigs, std::optional<std::int64_t> typePaper) {
    const PrintBlockPtr root =
        PrintWidgetBuilder::build(data, customConfigs, false, PrintImageEnvironment::standard());
    if (!root) return {};
    return PrintImageRenderer::render(*root, PrintCanvas::forReceipt(typePaper ? *typePaper : billPaper()));
}

QImage ofOrder(const Order& order, TypePrint typePrint, const ConfigMap* customConfigs) {
    CreatePrintDataOptions options;
    options.forPrinting = false;
    return ofData(createPrintData(order, typePrint, options), customConfigs);
}

}  // namespace PrintPreviewImage
