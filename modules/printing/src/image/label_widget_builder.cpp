#include "printing/image/label_widget_builder.h"

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit.h"
#include "data/entities/printer/printer_config.h"
#include "domain/product_use_case.h"
#include "domain/unit_use_case.h"
#include "image/print_image_views.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_fonts.h"
#include "printing/model/print_data.h"
#include "printing/print_template/tools/shop_options_cache.h"
#include "printing/printer/advanced_config.h"
#include "resources/s.h"

#include <cmath>

namespace label_image {
namespace {

using namespace PrintBlocks;

struct LabelGeometry {
    double width, height, a, b;
};

LabelGeometry labelGeometry(std::int64_t typePaper) {
    switch (typePaper) {
    case 2: return {307, 228, 20, 17};
    case 3: return {189, 113, 15, 14};
    case 4: return {585, 190, 15, 14};
    case 5: return {400, 320, 21, 17};
    default: return {384, 232, 21, 17};
    }
}

bool labelBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

PrintTextStyle labelStyle(double size, bool bold = true, double lineHeight = 0) {
    PrintTextStyle style;
    style.size = size;
    style.weight = bold ? 700 : 400;
    style.lineHeight = lineHeight;
    return style;
}

QString labelQuantity(double quantity) {
    NumberFormatOptions options;
    options.isCurrency = false;
    options.isReduce = false;
    return NumberFormatUtils::format(quantity, options);
}

QString labelCounter(const ItemData& item) {
    return QString::number(item.currentSticker.value_or(1)) + "/" + QString::number(item.totalSticker.value_or(1));
}

PrintBlockPtr labelStandard(const PrintData& data, const PrinterConfig& printer, AdvancedConfig settings,
                            const LabelImageEnvironment& env) {
    if (data.items.isEmpty()) return empty();
    const LabelGeometry g = labelGeometry(printer.typePaper);
    const ItemData& item = data.items.front();
    const S s = S::current();
    const QString again = item.timesPrinted.value_or(0) == 0
                              ? QString()
                              : "(" + s.timesPrinted(item.timesPrinted.value_or(0) + 1) + ")";
    QString name = item.itemLabelName.value_or(QString());
    if (!item.itemLabelName) {
        name = item.itemName;
        if (!again.isEmpty()) name.remove(again);
    }
    if (settings.countRowUse() > 4 && (printer.typePaper == 3 || printer.typePaper == 4)) {
        settings.showToppingItems = settings.showShopPhone = settings.showPrice = settings.showTime = false;
        settings.showCustomerAddress = settings.showCustomerPhoneNumber = settings.showCustomerName = false;
        settings.showNoteOfBill = settings.showZentil = false;
    }

    std::vector<PrintBlockPtr> top;
    PrintTextStyle nameStyle = labelStyle(g.a, true, 1.2);
    nameStyle.maxLines = 2;
    nameStyle.ellipsis = true;
    PrintTextStyle counter = labelStyle(g.a - 3, true, 1.2);
    counter.shrinkWrap = true;
    top.push_back(row({RowCell::flexible(text(name, nameStyle)), RowCell::natural(text(labelCounter(item), counter))},
                      RowStyle{0, RowAlign::top, false}));
    int rows = 2;

    if (settings.showToppingItems && !item.toppingData.isEmpty()) {
        std::vector<PrintBlockPtr> priced;
        for (const ToppingData& topping : item.toppingData) {
            if (topping.price <= 0 && !topping.isProduct) continue;
            priced.push_back(text(QString(topping.isProduct ? "- " : "+ ") + topping.name + " (" +
                                      labelQuantity(topping.quantity) + ")",
                                  labelStyle(g.b, true, 1.2)));
        }
        rows = int(priced.size()) + 2;
        top.push_back(column(std::move(priced)));
    }
    if (settings.showNoteItem && rows < 10) {
        QStringList free;
        for (const ToppingData& topping : item.toppingData) {
            if (topping.price > 0 || topping.isProduct) continue;
            free << topping.name + (topping.quantity > 1 ? " x" + labelQuantity(topping.quantity) : QString());
        }
        const QString note = item.note.value_or(QString());
        const QString toppings = free.join(QStringLiteral(", "));
        if (!note.isEmpty() || !toppings.isEmpty()) {
            const QString joined = !note.isEmpty() && !toppings.isEmpty() ? note + ", " + toppings
                                                                          : note.isEmpty() ? toppings : note;
            top.push_back(text("+ " + joined, labelStyle(g.b, true, 1.2)));
            ++rows;
        }
    }
    if (rows < 8) {
        top.push_back(dashedDivider(1, 3, 0, 1, 50));
        top.push_back(spacer(3));
    }
    if ((settings.showCodeOfBill || settings.showPrice || settings.showTime) && rows < 9) {
        QStringList parts;
        if (settings.showCodeOfBill && !labelBlank(data.orderCode)) parts << *data.orderCode;
        if (settings.showTime && !labelBlank(item.regdate)) {
            parts << DateTimeUtils::reformatDateTimeString(item.regdate, QStringLiteral("dd-MM, HH:mm"));
        }
        if (settings.showPrice) parts << LabelWidgetBuilder::unitPrice(item, data);
        parts.removeAll(QString());
        if (!parts.isEmpty()) {
            std::vector<RowCell> cells;
            PrintTextStyle style = labelStyle(g.a);
            style.shrinkWrap = true;
            for (const QString& part : parts) cells.push_back(RowCell::natural(text(part, style)));
            top.push_back(row(std::move(cells), RowStyle{0, RowAlign::baseline, true}));
            ++rows;
        }
    }
    if (rows < 9) {
        const bool showPlace = (settings.showNameTable && data.orderHaveTable) ||
                               (settings.showAtCounter && !data.orderHaveTable);
        const QString place = showPlace ? data.placeName.value_or(QString()) : QString();
        if (!place.isEmpty() || !again.isEmpty()) {
            PrintTextStyle style = labelStyle(g.a - 3);
            style.shrinkWrap = true;
            top.push_back(row({RowCell::natural(text(place, style)), RowCell::natural(text(again.toUpper(), style))},
                              RowStyle{0, RowAlign::baseline, true}));
            ++rows;
        }
    }
    if (rows < 9 && settings.showChannelName && !labelBlank(data.channelName)) {
        top.push_back(text(*data.channelName, labelStyle(g.a - 3)));
        ++rows;
    }
    if (settings.showNoteOfBill && !labelBlank(data.noteBill) && rows < 9) {
        top.push_back(text("- " + *data.noteBill, labelStyle(18)));
        ++rows;
    }
    const std::tuple<bool, QString, const std::optional<QString>*> customer[] = {
        {settings.showCustomerName, s.customerName(), &data.customerName},
        {settings.showCustomerPhoneNumber, s.customerPhoneNumber1(), &data.customerPhone},
        {settings.showCustomerAddress, s.customerAddress1(), &data.customerAddress}};
    for (const auto& [on, label, value] : customer) {
        if (!on || labelBlank(*value) || rows >= 9) continue;
        PrintTextStyle style = labelStyle(g.a);
        PrintTextStyle head = style;
        head.shrinkWrap = true;
        top.push_back(row({RowCell::natural(text(label + ": ", head)), RowCell::flexible(text(**value, style))}));
        ++rows;
    }
    top.push_back(flexibleSpace());
    if (settings.showShopPhone && rows < 9) {
        QString line = data.shopName.value_or(QString());
        if (data.shopName && data.shopPhone) line += " - ";
        line += data.shopPhone.value_or(QString());
        PrintTextStyle style = labelStyle(g.a);
        style.align = Qt::AlignHCenter;
        style.maxLines = 1;
        style.ellipsis = true;
        top.push_back(text(line, style));
        ++rows;
    }
    if (settings.showZentil && rows < 9 && env.printVersion && !env.appVersion.isEmpty()) {
        PrintTextStyle style = labelStyle(16);
        style.align = Qt::AlignHCenter;
        top.push_back(text(s.zentilVersion(env.appVersion), style));
    }
    const double inset = settings.showBorder ? 5 : 7;
    BoxStyle frame;
    frame.width = g.width;
    frame.height = g.height;
    frame.whiteGround = true;
    frame.border = settings.showBorder ? 1 : 0;
    frame.radius = settings.showBorder ? 12 : 0;
    frame.padding = inset - frame.border;
    frame.align = CrossAlign::start;
    return box(column(std::move(top), CrossAlign::start, g.height - 2 * inset), frame);
}

PrintBlockPtr labelDispenser(const PrintData& data, const PrinterConfig& printer, const AdvancedConfig& settings,
                             const LabelImageEnvironment& env) {
    const LabelGeometry g = labelGeometry(printer.typePaper);
    if (data.items.isEmpty()) return empty();
    const ItemData& item = data.items.front();
    PrintTextStyle plain = labelStyle(20);
    plain.shrinkWrap = true;
    std::vector<RowCell> first{RowCell::natural(text(data.orderCode.value_or(QString()), plain))};
    if (settings.showPrice) first.push_back(RowCell::natural(text(LabelWidgetBuilder::unitPrice(item, data), plain)));
    QString cleanName = item.itemName;
    cleanName.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    cleanName.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    PrintBlockPtr left = padding(
        column({row(std::move(first), RowStyle{0, RowAlign::baseline, true}),
                row({RowCell::natural(text(DateTimeUtils::reformatDateTimeString(data.timeCreated, QStringLiteral("dd-MM, HH:mm")), plain)),
                     RowCell::natural(text(labelCounter(item), plain))},
                    RowStyle{0, RowAlign::baseline, true}),
                spacer(10), text(cleanName, labelStyle(22))}),
        8);
    const double content = g.width - 16;
    const double qrSide = content * 5 / 12;
    std::vector<PrintBlockPtr> blocks{
        row({RowCell::flexible(left, 7),
             RowCell::flexible(qr(LabelWidgetBuilder::dispenserQrData(data, item, settings, env), qrSide, QrLevel::L, 10), 5)},
            RowStyle{0, RowAlign::top, false})};
    if (!item.toppingData.isEmpty()) {
        std::vector<PrintBlockPtr> chips;
        for (const ToppingData& topping : item.toppingData) {
            QString label = topping.name;
            if (topping.quantity > 1) {
                label += " x" + (std::fmod(topping.quantity, 1) == 0 ? QString::number(topping.quantity, 'f', 1)
                                                                      : QString::number(topping.quantity));
            }
            PrintTextStyle chipText = labelStyle(18, false);
            chipText.shrinkWrap = true;
            chipText.maxLines = 1;
            BoxStyle chip;
            chip.border = 1.5;
            chip.radius = 5;
            chip.padding = 4;
            chip.whiteGround = true;
            chip.borderColor = Qt::gray;
            chips.push_back(row({RowCell::natural(box(text(label, chipText), chip))}));
        }
        blocks.push_back(padding(wrap(std::move(chips), 8, 8), 8, 5, 8, 5));
    }
    blocks.push_back(flexibleSpace());
    PrintTextStyle small = labelStyle(16, false);
    small.shrinkWrap = true;
    blocks.push_back(padding(row({RowCell::natural(text(settings.showShopPhone ? data.shopName.value_or(QString()) : QString(), small)),
                                  RowCell::natural(text(env.printVersion ? "Zentil v" + env.appVersion : QString(), small))},
                                 RowStyle{0, RowAlign::baseline, true}),
                             8, 0, 8, 0));
    BoxStyle frame;
    frame.width = g.width;
    frame.height = g.height;
    frame.whiteGround = true;
    frame.radius = 12;
    frame.padding = 8;
    frame.align = CrossAlign::start;
    return box(column(std::move(blocks), CrossAlign::start, g.height - 16), frame);
}

}  // namespace
}  // namespace label_image

LabelImageEnvironment LabelImageEnvironment::standard() {
    LabelImageEnvironment env;
    env.productCode = [](std::int64_t id) -> std::optional<QString> {
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        if (!products) return std::nullopt;
        const auto product = products->loadProduct(id);
        return product ? product->productCode : std::nullopt;
    };
    env.unitCode = [](std::int64_t id) -> std::optional<QString> {
        auto units = ServiceLocator::instance().getOrNull<UnitUseCase>();
        if (!units) return std::nullopt;
        const auto unit = units->loadUnit(id);
        return unit ? unit->unitCode : std::nullopt;
    };
    env.printVersion = ShopOptionsCache::standard().current()->printOption.printVerionApp;
    if (auto info = ServiceLocator::instance().getOrNull<AppInfo>()) {
        if (info->packageInfo) env.appVersion = info->packageInfo->version;
    }
    return env;
}

double LabelWidgetBuilder::labelWidth(std::int64_t typePaper) {
    return label_image::labelGeometry(typePaper).width;
}

PrintBlockPtr LabelWidgetBuilder::build(const PrintData& data, const PrinterConfig& printer) {
    return build(data, printer, LabelImageEnvironment::standard());
}

PrintBlockPtr LabelWidgetBuilder::build(const PrintData& data, const PrinterConfig& printer,
                                        const LabelImageEnvironment& environment) {
    PrintFonts::ensureLoaded();
    const AdvancedConfig settings = AdvancedConfig::fromJson(printer.advancedSettings);
    if (settings.useTemplateForDispenser) return label_image::labelDispenser(data, printer, settings, environment);
    return label_image::labelStandard(data, printer, settings, environment);
}

QString LabelWidgetBuilder::dispenserQrData(const PrintData& data, const ItemData& item,
                                            const AdvancedConfig& settings,
                                            const LabelImageEnvironment& env) {
    QString q = data.orderCode.value_or(QString());
    const auto product = env.productCode ? env.productCode(item.productId.value_or(0)) : std::nullopt;
    if (product && !product->isEmpty()) q += "|" + *product;
    QString codes = env.unitCode ? env.unitCode(item.unitId.value_or(0)).value_or(QString()) : QString();
    for (const ToppingData& topping : item.toppingData) {
        for (int i = 0; i < topping.quantity; ++i) codes += "," + topping.code;
    }
    if (!codes.isEmpty()) {
        if (codes.startsWith(QLatin1Char(','))) codes.remove(0, 1);
        q += "|" + codes;
    }
    if (settings.dispenserQrEndWithPipe) q += "|";
    return q;
}

QString LabelWidgetBuilder::unitPrice(const ItemData& item, const PrintData& data) {
    const double n = item.totalQuantity;
    double toppings = 0;
    for (const ToppingData& topping : item.toppingData) toppings += topping.quantity * topping.price;
    double tax = 0;
    if (!label_image::labelBlank(data.taxSetting)) {
        const Json setting = Json::parse(data.taxSetting->toStdString(), nullptr, false);
        if (setting.is_object() && setting.contains("calculating_tax_according_to") &&
            ParseUtils::getInt(setting["calculating_tax_according_to"]) == 2) {
            const bool included = setting.contains("selling_price_includes_tax") &&
                                  ParseUtils::getBool(setting["selling_price_includes_tax"]).value_or(false);
            // A line without quantity has no per-unit share to add.
            if (!included && n != 0) tax = item.taxPrice / n;
        }
    }
    const double price = n != 0 ? toppings + item.itemPrice - item.discountPrice / n + item.surchargePrice / n + tax
                                : toppings + item.itemPrice;
    return PrintImageViews::money(price);
}
