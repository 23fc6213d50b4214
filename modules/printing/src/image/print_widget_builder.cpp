#include "printing/image/print_widget_builder.h"

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/logo_manager.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_fonts.h"
#include "printing/image/print_text_views.h"
#include "printing/image/receipt_payment_voucher_builder.h"
#include "printing/image/shift_template_builder.h"
#include "printing/print_template/template_manager.h"
#include "printing/print_template/tools/shop_options_cache.h"
#include "resources/s.h"
#include "image/print_image_views.h"

#include <cmath>
#include <functional>
#include <unordered_map>

namespace {

bool widgetPresent(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }
bool widgetNonZero(const std::optional<double>& value) { return value && *value != 0; }
template <typename T>
bool widgetNonEmpty(const std::optional<QList<T>>& list) {
    return list && !list->isEmpty();
}

using WidgetValidator = std::function<bool(const PrintData&)>;

// The render tests: a component listed here prints only when its data is there.
const std::unordered_map<ComponentId, WidgetValidator>& widgetValidators() {
    static const std::unordered_map<ComponentId, WidgetValidator> table = [] {
        using C = ComponentId;
        using D = PrintData;
        std::unordered_map<ComponentId, WidgetValidator> t;
        const std::pair<C, std::optional<QString> D::*> texts[] = {
            {C::orderCode, &D::orderCode},
            {C::referenceCode, &D::codeLocal},
            {C::noteBill, &D::noteBill},
            {C::tableName, &D::placeName},
            {C::discountReason, &D::discountReason},
            {C::surchargeReason, &D::surchargeReason},
            {C::cancelReason, &D::cancelReason},
            {C::timeCreatedOrder, &D::timeCreated},
            {C::pickupDate, &D::pickupDate},
            {C::nameCustomer, &D::customerName},
            {C::phoneCustomer, &D::customerPhone},
            {C::addressCustomer, &D::customerAddress},
            {C::cashier, &D::cashierName},
            {C::staffName, &D::staffName},
            {C::shortInfo, &D::shortInfo},
            {C::shift, &D::workShiftName},
            {C::eInvoiceLookup, &D::eInvoiceLookup},
            {C::qrPoint, &D::miniAppOrderUrl},
            {C::cardCode, &D::customerUserName},
            {C::reservationDetail, &D::reservationDetail}};
        for (const auto& [id, field] : texts) {
            t.emplace(id, [f = field](const D& d) { return widgetPresent(d.*f); });
        }
        const std::pair<C, std::optional<double> D::*> amounts[] = {
            {C::deposits, &D::deposits},
            {C::debt, &D::debt},
            {C::changeMoney, &D::changeMoney},
            {C::tax, &D::taxPrice},
            {C::taxExtend, &D::totalPay},
            {C::totalTaxItem, &D::totalTaxPriceItem},
            {C::totalDiscountOfItems, &D::totalDiscountOfItems},
            {C::totalSurchargeOfItems, &D::totalSurchargeOfItems},
            {C::totalPriceOfItemCancel, &D::totalPriceOfCancel},
            {C::partnerDiscount, &D::partnerDiscountPrice},
            {C::totalOfItems, &D::totalOfItems},
            {C::moneyDeposit, &D::moneyDeposit},
            {C::moneyDiscount, &D::moneyDiscount},
            {C::refund, &D::refundAmount},
            {C::paidMoney, &D::totalPaid},
            {C::customerPointInfo, &D::initialPoints},
            {C::shipFee, &D::shipFee}};
        for (const auto& [id, field] : amounts) {
            t.emplace(id, [f = field](const D& d) { return widgetNonZero(d.*f); });
        }
        t.emplace(C::convertedAmount, [](const D& d) { return d.convertedAmount != 0; });
        t.emplace(C::discount, [](const D& d) { return widgetNonEmpty(d.discounts); });
        t.emplace(C::surcharge, [](const D& d) { return widgetNonEmpty(d.surcharges); });
        t.emplace(C::allMethodPayment, [](const D& d) { return widgetNonEmpty(d.multiPayMethod); });
        t.emplace(C::viewTipInfo, [](const D& d) { return !d.tipInfoData.isEmpty(); });
        t.emplace(C::listTaxItem, [](const D& d) { return d.listAnalystTaxOfProduct.has_value(); });
        t.emplace(C::timeInOut, [](const D& d) { return widgetPresent(d.timeIn) && widgetPresent(d.timeOut); });
        t.emplace(C::cashierPlace,
                 [](const D& d) { return widgetPresent(d.cashierName) || widgetPresent(d.placeName); });
        t.emplace(C::cardInfo, [](const D& d) {
            return widgetNonZero(d.customerScanCardPay) && widgetNonZero(d.customerScanCardBalanceBeforePay) &&
                   widgetNonZero(d.customerScanCardBalance);
        });
        t.emplace(C::eInvoice, [](const D& d) {
            return widgetPresent(d.urlLookup) || widgetPresent(d.sellerTaxCode) || widgetPresent(d.invoiceNo) ||
                   widgetPresent(d.searchKey) || widgetPresent(d.taxAgencyCode);
        });
        t.emplace(C::moneyBalanceAfter,
                 [](const D& d) { return d.typePrint == TypePrint::refund || widgetNonZero(d.moneyBalanceAfter); });
        return t;
    }();
    return table;
}

// The tax settings a top-up reads: prices include tax and tax is counted per product.
bool widgetTaxIncludedByProduct(const PrintData& data) {
    if (!widgetPresent(data.taxSetting)) return false;
    const Json setting = Json::parse(data.taxSetting->toStdString(), nullptr, false);
    if (!setting.is_object()) return false;
    const auto included = setting.contains("selling_price_includes_tax")
                              ? ParseUtils::getBool(setting["selling_price_includes_tax"])
                              : std::nullopt;
    const auto by = setting.contains("calculating_tax_according_to")
                        ? ParseUtils::getInt(setting["calculating_tax_according_to"])
                        : std::nullopt;
    return included.value_or(false) && by.value_or(0) == 2;
}

QString widgetText(const std::optional<QString>& text) { return text.value_or(QString()); }

QString widgetQrContent(const QString& value, const PrintData& data) {
    if (value == QLatin1String("{{ORDER_SYSTEM_ID}}")) return "zentil-" + widgetText(data.orderLocalId);
    if (value == QLatin1String("{{NUMBER_PHONE_CUSTOMER_QR}}")) return widgetText(data.customerPhone);
    if (value == QLatin1String("{{ORDER_CODE_QR}}")) return widgetText(data.orderCode);
    QString content = value;
    return content.remove(QStringLiteral("{{OTHER_CONTENT_QR}}"));
}

PrintBlockPtr widgetRows(std::vector<PrintBlockPtr> rows) { return PrintBlocks::column(std::move(rows)); }

}  // namespace

PrintImageEnvironment PrintImageEnvironment::standard() {
    PrintImageEnvironment env;
    env.printOption = ShopOptionsCache::standard().current()->printOption;
    if (auto info = ServiceLocator::instance().getOrNull<AppInfo>()) {
        if (info->packageInfo) env.appVersion = info->packageInfo->version;
        if (info->languageCode && !info->languageCode->isEmpty()) env.languageCode = *info->languageCode;
    }
    env.logo = LogoManager::instance().logoBytes();
    return env;
}

bool PrintWidgetBuilder::shouldRender(ComponentId id, const PrintData& data) {
    const auto& validators = widgetValidators();
    const auto it = validators.find(id);
    return it == validators.end() || it->second(data);
}

PrintBlockPtr PrintWidgetBuilder::build(const PrintData& data, const ConfigMap* customConfigs,
                                        bool forPrinting) {
    return build(data, customConfigs, forPrinting, PrintImageEnvironment::standard());
}

PrintBlockPtr PrintWidgetBuilder::build(const PrintData& data, const ConfigMap* customConfigs,
                                        bool forPrinting, const PrintImageEnvironment& environment) {
    using namespace PrintTextViews;
    PrintFonts::ensureLoaded();
    std::vector<PrintBlockPtr> blocks;
    const ConfigMap configs = TemplateManager::resolveConfigs(data.typePrint, customConfigs, data.selectedTemplateId);
    // A voucher and a shift report keep their own fixed layouts; the version line still follows.
    const bool fixedLayout = ReceiptPaymentVoucherBuilder::handles(data) || ShiftTemplateBuilder::handles(data);
    if (ReceiptPaymentVoucherBuilder::handles(data)) blocks.push_back(ReceiptPaymentVoucherBuilder::build(data));
    if (ShiftTemplateBuilder::handles(data)) blocks.push_back(ShiftTemplateBuilder::build(data));
    for (ComponentId id : fixedLayout ? QList<ComponentId>{} : TemplateManager::getLayoutOrder(data.typePrint, configs)) {
        const ComponentConfig* config = configs.find(id);
        if (config == nullptr || !config->enabled) continue;
        if (!shouldRender(config->component, data)) continue;
        if (PrintBlockPtr block = buildComponent(*config, data, forPrinting, configs, environment)) {
            blocks.push_back(std::move(block));
        }
    }
    if (environment.printOption.printVerionApp) {
        ComponentConfig version = plainConfig(PAlignment::center);
        version.fontSize = 12;
        blocks.push_back(singleText(S::current().zentilVersion(environment.appVersion), version, forPrinting));
    }
    return PrintBlocks::column(std::move(blocks), PrintBlocks::CrossAlign::center);
}

PrintBlockPtr PrintWidgetBuilder::buildComponent(const ComponentConfig& config, const PrintData& d,
                                                 bool fp, const ConfigMap& configs,
                                                 const PrintImageEnvironment& environment) {
    using namespace PrintTextViews;
    using PrintImageViews::money;
    using C = ComponentId;
    namespace V = PrintImageViews;
    const S s = S::current();
    const QString title = titleFix(config);
    const auto line = [&](const QString& text) { return singleText(text, config, fp); };
    const auto row = [&](const QString& label, const std::optional<QString>& value) {
        return dualText(label, value, config, fp);
    };
    const auto moneyRow = [&](const QString& label, const std::optional<double>& value) {
        return row(label, money(value));
    };
    const bool returnOrder = d.typePrint == TypePrint::returnOrder;
    const bool topUp = d.typePrint == TypePrint::topUp;

    switch (config.component) {
    case C::informationShop:
    case C::dualPhoneNumberShop: return line(config.value);
    case C::nameOfBill: return line(config.title);
    case C::nameShop: return line(widgetText(d.shopName));
    case C::addressShop: return line(widgetText(d.shopAddress));
    case C::phoneShop: return line(widgetText(d.shopPhone));
    case C::shortInfo: return line(widgetText(d.shortInfo));
    case C::namePrepaidCard: return line(widgetText(d.prepaidCardName));
    case C::orderCode: return line(title + ' ' + widgetText(d.orderCode));
    case C::referenceCode: return line(title + ' ' + widgetText(d.codeLocal));
    case C::discountReason: return line(title + ' ' + widgetText(d.discountReason));
    case C::surchargeReason: return line(title + ' ' + widgetText(d.surchargeReason));
    case C::noteBill: return line(title + ": " + widgetText(d.noteBill));
    case C::reservationDetail: return line(title + ": " + widgetText(d.reservationDetail));
    case C::cancelReason: return line(s.cancelReason() + ": " + widgetText(d.cancelReason));
    case C::cancelTime: return line("(" + s.cancellationDate() + ": " + widgetText(d.lastUpdate) + ")");

    case C::nameCustomer: return row(title, d.customerName);
    case C::phoneCustomer: return row(title, d.customerPhone);
    case C::addressCustomer: return row(title, d.customerAddress);
    case C::staffName: return row(title, d.staffName);
    case C::cashier: return row(title, d.cashierName);
    case C::tableName:
    case C::tableFrom: return row(title, d.placeName);
    case C::tableTo: return row(title, d.tableTo);
    case C::shift: return row(title, d.workShiftName);
    case C::timePrinted: return row(title, d.timePrinted);
    case C::pickupDate: return row(title, d.pickupDate);
    case C::timeCreatedOrder: return row(topUp ? s.timeTopUp() : title, d.timeCreated);
    case C::expiredTime: return row(config.title, d.timeExpired);
    case C::timeActive: return row(config.title, d.timeActive);
    case C::cardCode: return row(config.title, d.customerUserName);

    case C::changeMoney: return moneyRow(title, d.changeMoney);
    case C::debt: return moneyRow(title, d.debt);
    case C::deposits: return moneyRow(title, d.deposits);
    case C::totalTaxItem: return moneyRow(title, d.totalTaxPriceItem);
    case C::totalDiscountOfItems: return moneyRow(title, d.totalDiscountOfItems);
    case C::totalSurchargeOfItems: return moneyRow(title, d.totalSurchargeOfItems);
    case C::totalPriceOfItemCancel: return moneyRow(title, d.totalPriceOfCancel);
    case C::moneyDeposit: return moneyRow(title, d.moneyDeposit);
    case C::moneyDiscount: return moneyRow(title, d.moneyDiscount);
    case C::refund: return moneyRow(title, d.refundAmount);
    case C::shipFee: return moneyRow(config.title, d.shipFee);
    case C::balanceTicket: return moneyRow(config.title, d.balanceTicket);
    case C::totalOfItems: return row(title, V::inputNumber(d.totalOfItems.value_or(0)));
    case C::numberOfCustomer: return row(title, V::inputNumber(double(d.numberOfCustomer)));
    case C::currentPoint: return row(title, V::plainNumber(d.currentPoint));
    case C::remainingPoint: return row(title, V::plainNumber(d.remainingPoint));

    case C::tax: {
        const QString part = widgetNonZero(d.taxPercent) ? "(" + V::percent(*d.taxPercent) + ")" : QString();
        if (topUp && widgetTaxIncludedByProduct(d)) return line(s.taxIncluded() + ' ' + part);
        return row(title + ' ' + part, money(d.taxPrice.value_or(0), true));
    }
    case C::paidMoney:
        return moneyRow(d.orderType.value_or(0) == 2 ? s.depositMoney() : s.paidMoney(), d.totalPaid);
    case C::totalPrice:
        return moneyRow(returnOrder ? s.totalReturnedAmount() : title, std::abs(d.totalPrice.value_or(0)));
    case C::totalPay:
        return moneyRow(returnOrder ? s.customerReceiveAgain() : title, std::abs(d.totalPay.value_or(0)));
    case C::timeInOut:
        return dualText(title, widgetText(d.timeIn) + " - " + widgetText(d.timeOut), config, fp, false, 0.5);
    case C::cashierPlace:
        return row(widgetPresent(d.cashierName) ? title + ": " + *d.cashierName : QString(),
                   d.placeName.value_or(QStringLiteral(" ")));
    case C::partnerDiscount:
        return row(title + " (" + V::percent(d.partnerDiscountPercent.value_or(0)) + ")",
                   "-" + money(d.partnerDiscountPrice));
    case C::moneyBalance:
        return widgetRows({PrintBlocks::divider(0, 16), moneyRow(title, d.moneyBalance)});
    case C::moneyBalanceAfter: return moneyRow(topUp ? s.balance() : s.remaining(), d.moneyBalanceAfter);
    case C::convertedAmount: {
        NumberFormatOptions options;
        options.showUnit = false;
        options.isReduce = false;
        options.customDecimalType = DecimalEnum::notZero;
        return row(title, NumberFormatUtils::format(d.convertedAmount, options) + QStringLiteral("đ"));
    }
    case C::allMethodPayment: {
        std::vector<PrintBlockPtr> rows;
        for (const PaymentMethodData& entry : d.multiPayMethod.value_or(QList<PaymentMethodData>())) {
            rows.push_back(moneyRow("+ " + entry.nameWallet, entry.value));
        }
        return widgetRows(std::move(rows));
    }
    case C::viewTipInfo: {
        std::vector<PrintBlockPtr> rows;
        for (const TipInfoData& entry : d.tipInfoData) {
            rows.push_back(moneyRow(s.tipPrice() + " (" + entry.staffName + ")", entry.tipPrice));
        }
        return widgetRows(std::move(rows));
    }
    case C::headerBill:
    case C::footerBill: return multiLineText(config.extendContent, fp);
    case C::footerQRBill: {
        const QString content = widgetQrContent(config.value, d);
        if (content.trimmed().isEmpty()) return PrintBlocks::empty();
        return qrView(content, std::nullopt);
    }
    case C::qrTicket: return qrView(widgetText(d.qrTicket), d.qrTicket);
    case C::divider: return PrintBlocks::divider(0, 16);
    // No print data field feeds these two rows; a row showing "0" would tell the customer
    // something false, so they print nothing, as in text mode.
    case C::remainMoney:
    case C::timeDelivery: return nullptr;

    case C::discount:
    case C::surcharge:
        return V::discountSurcharge(config.component == C::discount ? d.discounts.value_or(QList<DiscountSurchargeData>())
                                                                    : d.surcharges.value_or(QList<DiscountSurchargeData>()),
                                    config, fp);
    case C::listTaxItem:
        return V::taxItems(d.listAnalystTaxOfProduct.value_or(std::vector<std::pair<QString, double>>()), config, fp);
    case C::taxExtend: return V::taxExtend(d.totalPay.value_or(0), config, fp);
    case C::cardInfo: return V::prePaidCardInfo(d, fp);
    case C::eInvoice: return V::einvoiceInfo(d, fp);
    case C::customerPointInfo: return V::customerPointInfo(d, fp);
    case C::infoOrderAdvanced: return V::infoOrderAdvanced(config, d, fp, environment.languageCode);
    case C::qrInfo: return V::qrInfo(config, d.qrData, fp);
    case C::qrPoint: return V::qrPoint(config, d.miniAppOrderUrl);
    case C::eInvoiceLookup:
        return V::eInvoiceLookup(widgetText(d.eInvoiceLookup), d.issueDeadlineMinutes, d.autoIssueTaxInvoiceTime);
    case C::logoShop: {
        if (!config.enabled || !environment.logo || environment.logo->isEmpty()) return nullptr;
        const bool withName = !config.extendContent.isEmpty() && config.extendContent.front().enabled;
        return V::shopLogo(*environment.logo, withName, d.shopName, environment.printOption.logoSize);
    }

    case C::serviceItemTitle: return V::serviceItemTitle(config, fp);
    case C::serviceItemList: return V::serviceItem(d, fp);
    case C::viewTitleGeneral:
    case C::viewTitleGeneral2: return V::itemTitle(config, fp);
    case C::viewListItemGeneral: return V::itemTwoLine(d, config, configs, fp);
    case C::viewListItemGeneral2: return V::itemOneLine(d, config, configs, fp);
    case C::tip: return V::tipItem(config.title, config, fp);
    case C::returnItemTitle: return V::returnItemTitle(fp);
    case C::returnItemList: return V::returnItem(d, fp);
    case C::giftExchangeItemTitle: return V::giftExchangeItemTitle(fp);
    case C::giftExchangeItemList: return V::giftExchangeItem(d, fp);
    case C::kitchenItemTable: return V::kitchenItemTable(d, config, fp);

    case C::topping:
    case C::itemNote:
    case C::extendStaffService:
    case C::taxItem:
    case C::surchargeItem:
    case C::discountItem:
    case C::blank:
    case C::timeServiceInfo: return nullptr;
    }
    return nullptr;
}
