#include "prepaid_card/prepaid_card_history.h"

#include "common/enums/tax_promotion_enums.h"
#include "common/utils/parse_utils.h"
#include "prepaid_card/prepaid_card_routes.h"
#include "resources/s.h"

namespace {

QDateTime historyParseTime(const std::optional<QString>& text) {
    if (!text) return {};
    QDateTime t = QDateTime::fromString(text->left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) t = QDateTime::fromString(text->left(19), Qt::ISODate);
    return t;
}

bool historyFlag(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return false;
    return ParseUtils::getBool(map[key]).value_or(false);
}

}  // namespace

CardHistoryKind PrepaidCardHistory::kindOf(const CustomerHistoryUsedDto& entry) {
    if (entry.refundAmount.value_or(0) <= 0 && entry.cardUseAmount.value_or(0) > 0) return CardHistoryKind::topUp;
    if (entry.cardWithdrawAmount.value_or(0) >= 0) return CardHistoryKind::payment;
    return CardHistoryKind::refund;
}

Json PrepaidCardHistory::query(const PrepaidCardHistoryPageArgs& args, int page) {
    Json q = Json::object();
    if (args.departmentId && *args.departmentId != 0) {
        q["department_id"] = *args.departmentId;
    } else {
        q["customer_id"] = args.customerId;
    }
    if (!args.cardId.isEmpty()) q["card_id"] = args.cardId.toStdString();
    q["page"] = page;
    q["limit"] = kPageSize;
    q["system_flg"] = 0;
    return q;
}

TopUpPrintValues PrepaidCardHistory::topUpPrintValues(const CustomerHistoryUsedDto& entry) {
    Json tax = Json::object();
    if (entry.tax) {
        Json parsed = Json::parse(entry.tax->toStdString(), nullptr, false);
        if (parsed.is_object()) tax = parsed;
    }
    const std::int64_t mode =
        tax.contains("calculating_tax_according_to") ? ParseUtils::getInt(tax["calculating_tax_according_to"]).value_or(1) : 1;
    CalculateTaxType type = CalculateTaxType::byOrder;
    if (historyFlag(tax, "not_taxable")) {
        type = CalculateTaxType::noTax;
    } else if (historyFlag(tax, "house_hold_tax")) {
        type = CalculateTaxType::businessHousehold;
    } else if (mode == 2) {
        type = historyFlag(tax, "selling_price_includes_tax") ? CalculateTaxType::byProductHasTax
                                                              : CalculateTaxType::byProductHasNoTax;
    }
    const double total = entry.orderTotal.value_or(0);
    TopUpPrintValues v;
    switch (type) {
        case CalculateTaxType::byOrder: v.taxPrice = entry.taxPrice.value_or(0); break;
        case CalculateTaxType::byProductHasNoTax:
        case CalculateTaxType::byProductHasTax: v.taxPrice = entry.totalTaxPriceItems.value_or(0); break;
        default: v.taxPrice = 0; break;
    }
    const bool addedOnTop = type == CalculateTaxType::byOrder || type == CalculateTaxType::byProductHasNoTax;
    v.beforeTax = addedOnTop ? total - v.taxPrice : total;
    const auto ratio = [](double a, double b) { return b == 0 ? 0.0 : a / b * 100; };
    switch (type) {
        case CalculateTaxType::byOrder: v.taxPercent = entry.taxPercent.value_or(0); break;
        case CalculateTaxType::byProductHasNoTax: v.taxPercent = ratio(v.taxPrice, v.beforeTax); break;
        case CalculateTaxType::byProductHasTax: v.taxPercent = ratio(v.taxPrice, total - v.taxPrice); break;
        default: v.taxPercent = 0; break;
    }
    v.bonus = entry.cardUseAmount.value_or(0) - v.beforeTax;
    return v;
}

PrintData PrepaidCardHistory::receipt(const CustomerHistoryUsedDto& entry, const CardHistoryShop& shop,
                                      const QDateTime& now,
                                      const std::function<QString(const QString&)>& eInvoiceLookupLink) {
    const bool topUp = !(entry.refundAmount.value_or(0) > 0) && entry.cardUseAmount.value_or(0) > 0;
    PrintData data(topUp ? TypePrint::topUp : TypePrint::refund);
    const QDateTime created = historyParseTime(entry.createdAt);
    data.timeCreated = created.isValid() ? created.toString(QStringLiteral("dd/MM/yyyy, HH:mm")) : QString();
    data.timePrinted = now.toString(QStringLiteral("HH:mm, dd/MM/yyyy"));
    data.shopName = shop.shopName;
    data.shopAddress = shop.shopAddress;
    data.shopPhone = shop.shopPhone;
    data.customerName = entry.customerName.value_or(QString());
    data.customerPhone = entry.tel.value_or(QString());
    data.orderCode = entry.code.value_or(QString());
    data.moneyBalance = entry.preAmount.value_or(0);
    data.moneyBalanceAfter = entry.afterAmount.value_or(0);
    data.refundAmount = entry.orderTotal.value_or(0);
    data.customerUserName = entry.cardId.value_or(QString());
    if (!topUp) return data;
    const TopUpPrintValues v = topUpPrintValues(entry);
    data.taxPrice = v.taxPrice;
    data.taxPercent = v.taxPercent;
    data.totalPrice = v.beforeTax;
    data.totalPay = entry.orderTotal.value_or(0);
    data.moneyDeposit = v.beforeTax;
    data.moneyDiscount = v.bonus;
    data.taxSetting = entry.tax.value_or(QString());
    const QString source = entry.sourceId.value_or(QString());
    if (shop.allowSelfIssueTaxInvoice && !source.isEmpty()) {
        data.eInvoiceLookup = eInvoiceLookupLink ? eInvoiceLookupLink(source) : QString();
        data.issueDeadlineMinutes = shop.issueDeadlineMinutes;
        data.autoIssueTaxInvoiceTime = shop.autoIssueTaxInvoiceTime;
    }
    return data;
}

PrepaidCardHistory::OrderOpener& PrepaidCardHistory::orderOpener() {
    static OrderOpener opener;
    return opener;
}

QString PrepaidCardHistory::copyStamp(const QDateTime& now) {
    return QStringLiteral("(") + S::current().copy1() + QLatin1Char(' ') +
           now.toString(QStringLiteral("dd/MM/yyyy, HH:mm")) + QStringLiteral(")");
}
