#include "print_text_lines.h"

#include "printing/builders/label_text_builder.h"
#include "printing/builders/print_text_builder.h"
#include "printing/builders/text_receipt_input.h"
#include "printing/print_template/component_config.h"
#include "printing/print_template/template_manager.h"
#include "printing/printing/print_kitchen.h"

namespace {

Qt::AlignmentFlag printTextAlign(PAlignment align) {
    switch (align) {
    case PAlignment::center:
        return Qt::AlignHCenter;
    case PAlignment::right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

LabelTextInput printTextLabel(const PrintData& data) {
    LabelTextInput input;
    for (const ItemData& item : data.items) {
        if (item.isCategoryItem) continue;
        input.itemName = item.itemName;
        if (item.currentSticker) input.currentSticker = int(*item.currentSticker);
        if (item.totalSticker) input.totalSticker = int(*item.totalSticker);
        for (const ToppingData& t : item.toppingData) input.toppingData.append({t.name, t.quantity, t.price});
        input.note = item.note.value_or(QString());
        input.itemPrice = item.itemPrice;
        input.discountPrice = item.discountPrice;
        input.surchargePrice = item.surchargePrice;
        input.taxPrice = item.taxPrice;
        input.totalQuantity = item.totalQuantity;
        break;
    }
    input.orderCode = data.orderCode.value_or(QString());
    input.timeCreated = data.timeCreated.value_or(QString());
    input.placeName = data.placeName.value_or(QString());
    input.channelName = data.channelName.value_or(QString());
    input.noteBill = data.noteBill.value_or(QString());
    input.taxSetting = data.taxSetting.value_or(QString());
    return input;
}

TextReceiptInput printTextReceipt(const PrintData& data) {
    TextReceiptInput input;
    const ConfigMap configs = TemplateManager::getConfig(data.typePrint, data.selectedTemplateId);
    for (ComponentId id : TemplateManager::getLayoutOrder(data.typePrint, configs)) {
        const ComponentConfig* c = configs.find(id);
        if (!c) continue;
        TextReceiptComponent component;
        component.id = QString::fromLatin1(enumName(id).data(), qsizetype(enumName(id).size()));
        component.title = c->title;
        component.value = c->value;
        component.align = printTextAlign(c->align);
        component.enabled = c->enabled;
        for (const ExtendContent& e : c->extendContent) {
            component.extendContent.append({e.title, e.value, e.enabled, printTextAlign(e.align)});
        }
        if (c->enabled) input.itemComponents.insert(component.id);
        input.components.append(component);
    }
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"shopName", &data.shopName},         {"shopAddress", &data.shopAddress},
        {"shopPhone", &data.shopPhone},       {"orderCode", &data.orderCode},
        {"placeName", &data.placeName},       {"staffName", &data.staffName},
        {"cashierName", &data.cashierName},   {"customerName", &data.customerName},
        {"customerPhone", &data.customerPhone}, {"customerAddress", &data.customerAddress},
        {"noteBill", &data.noteBill},         {"timeCreated", &data.timeCreated},
        {"timePrinted", &data.timePrinted},   {"channelName", &data.channelName},
        {"tableTo", &data.tableTo},           {"orderMergeCode", &data.orderMergeCode},
        {"cancelReason", &data.cancelReason}, {"accountName", &data.accountName},
    };
    for (const auto& [key, value] : texts) {
        if (*value) input.texts.insert(QLatin1String(key), **value);
    }
    const std::pair<const char*, const std::optional<double>*> amounts[] = {
        {"totalPrice", &data.totalPrice},       {"totalPay", &data.totalPay},
        {"totalPaid", &data.totalPaid},         {"changeMoney", &data.changeMoney},
        {"discountPrice", &data.discountPrice}, {"surchargePrice", &data.surchargePrice},
        {"taxPrice", &data.taxPrice},           {"deposits", &data.deposits},
        {"debt", &data.debt},                   {"shipFee", &data.shipFee},
    };
    for (const auto& [key, value] : amounts) {
        if (*value) input.amounts.insert(QLatin1String(key), **value);
    }
    if (data.orderType) input.orderType = int(*data.orderType);
    for (const ItemData& item : data.items) {
        TextReceiptItem row;
        row.itemName = item.itemName;
        row.isCategoryItem = item.isCategoryItem;
        row.hasCanceled = item.hasCanceled;
        row.itemQuantity = item.itemQuantity;
        row.itemPrice = item.itemPrice;
        row.totalPrice = item.totalPrice;
        row.giftPromotionName = item.giftPromotionName.value_or(QString());
        for (const ToppingData& t : item.toppingData) row.toppingData.append({t.name, t.quantity, t.totalPrice});
        row.discountPrice = item.discountPrice;
        row.discountPercent = item.discountPercent;
        row.surchargePrice = item.surchargePrice;
        row.surchargePercent = item.surchargePercent;
        row.taxPrice = item.taxPrice;
        row.taxPercent = item.taxPercent;
        row.note = item.note.value_or(QString());
        row.itemUnitName = item.itemUnitName.value_or(QString());
        row.productType = int(item.productType);
        row.timeStart = item.timeStart.value_or(QString());
        row.timeEnd = item.timeEnd.value_or(QString());
        row.staffSvName = item.staffSvName.value_or(QString());
        input.items.append(row);
    }
    return input;
}

}  // namespace

QStringList printTextLines(const PrintData& data, const PrinterConfig& config,
                           const AdvancedConfig& advanced) {
    if (PrintKitchen::isLabelPrinter(config)) {
        return LabelTextBuilder(config.typePaper).generateTemplate(printTextLabel(data), advanced);
    }
    return PrintTextBuilder::build(printTextReceipt(data), config.typePaper);
}
