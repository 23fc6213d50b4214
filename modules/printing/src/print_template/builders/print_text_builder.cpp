#include "printing/builders/print_text_builder.h"

#include "common/enums/printer_enums.h"
#include "common/json.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_helpers.h"
#include "resources/s.h"

#include <cmath>
#include <functional>

namespace {

using TextBuilderLines = QStringList;

bool textBuilderBlank(const TextReceiptInput& d, const char* field) {
    return d.texts.value(QLatin1String(field)).trimmed().isEmpty();
}
QString textBuilderText(const TextReceiptInput& d, const char* field) {
    return d.texts.value(QLatin1String(field));
}
std::optional<double> textBuilderAmount(const TextReceiptInput& d, const char* field) {
    const auto it = d.amounts.constFind(QLatin1String(field));
    if (it == d.amounts.constEnd()) return std::nullopt;
    return *it;
}
bool textBuilderNonZero(const TextReceiptInput& d, const char* field) {
    const auto v = textBuilderAmount(d, field);
    return v && *v != 0;
}
QString textBuilderMoney(std::optional<double> v, bool positiveSign = false) {
    NumberFormatOptions options;
    options.showPositiveSign = positiveSign;
    return NumberFormatUtils::format(v.value_or(0), options);
}
QString textBuilderNumber(double v) {
    NumberFormatOptions options;
    options.isCurrency = false;
    options.isReduce = false;
    return NumberFormatUtils::format(v, options);
}
QString textBuilderPercent(double v) {
    return NumberFormatUtils::formatPercent(v, 100);
}

// Components with a render test: a component absent here always renders.
const QHash<QString, std::function<bool(const TextReceiptInput&)>>& textBuilderValidators() {
    static const auto table = [] {
        QHash<QString, std::function<bool(const TextReceiptInput&)>> t;
        const std::pair<const char*, const char*> texts[] = {
            {"orderCode", "orderCode"},           {"referenceCode", "codeLocal"},
            {"timeCreatedOrder", "timeCreated"},  {"tableName", "placeName"},
            {"nameCustomer", "customerName"},     {"phoneCustomer", "customerPhone"},
            {"addressCustomer", "customerAddress"}, {"staffName", "staffName"},
            {"shortInfo", "shortInfo"},           {"shift", "workShiftName"},
            {"noteBill", "noteBill"},             {"discountReason", "discountReason"},
            {"surchargeReason", "surchargeReason"}, {"reservationDetail", "reservationDetail"}};
        for (const auto& [id, field] : texts) {
            t.insert(QLatin1String(id), [f = field](const TextReceiptInput& d) {
                return !textBuilderBlank(d, f);
            });
        }
        const std::pair<const char*, const char*> amounts[] = {
            {"deposits", "deposits"},
            {"debt", "debt"},
            {"changeMoney", "changeMoney"},
            {"tax", "taxPrice"},
            {"taxExtend", "totalPay"},
            {"totalTaxItem", "totalTaxPriceItem"},
            {"totalDiscountOfItems", "totalDiscountOfItems"},
            {"totalSurchargeOfItems", "totalSurchargeOfItems"},
            {"totalPriceOfItemCancel", "totalPriceOfCancel"},
            {"partnerDiscount", "partnerDiscountPrice"},
            {"totalOfItems", "totalOfItems"},
            {"convertedAmount", "convertedAmount"},
            {"shipFee", "shipFee"},
            {"customerPointInfo", "initialPoints"}};
        for (const auto& [id, field] : amounts) {
            t.insert(QLatin1String(id), [f = field](const TextReceiptInput& d) {
                return textBuilderNonZero(d, f);
            });
        }
        t.insert("cashierPlace", [](const TextReceiptInput& d) {
            return !textBuilderBlank(d, "cashierName") || !textBuilderBlank(d, "placeName");
        });
        t.insert("timeInOut", [](const TextReceiptInput& d) {
            return !textBuilderBlank(d, "timeIn") && !textBuilderBlank(d, "timeOut");
        });
        t.insert("eInvoice", [](const TextReceiptInput& d) {
            for (const char* f : {"urlLookup", "sellerTaxCode", "invoiceNo", "searchKey",
                                  "taxAgencyCode"}) {
                if (textBuilderBlank(d, f)) return false;
            }
            return true;
        });
        t.insert("cardInfo", [](const TextReceiptInput& d) {
            return textBuilderNonZero(d, "customerScanCardPay") &&
                   textBuilderNonZero(d, "customerScanCardBalanceBeforePay") &&
                   textBuilderNonZero(d, "customerScanCardBalance");
        });
        t.insert("discount", [](const TextReceiptInput& d) {
            return d.discounts && !d.discounts->isEmpty();
        });
        t.insert("surcharge", [](const TextReceiptInput& d) {
            return d.surcharges && !d.surcharges->isEmpty();
        });
        t.insert("allMethodPayment", [](const TextReceiptInput& d) {
            return d.multiPayMethod && !d.multiPayMethod->isEmpty();
        });
        t.insert("viewTipInfo", [](const TextReceiptInput& d) { return !d.tipInfoData.isEmpty(); });
        t.insert("listTaxItem", [](const TextReceiptInput& d) {
            return d.listAnalystTaxOfProduct.has_value();  // even when empty
        });
        return t;
    }();
    return table;
}

TextBuilderLines textBuilderEntries(const QList<TextReceiptEntry>& entries, int width,
                                    bool isDiscount) {
    TextBuilderLines lines;
    const S s = S::current();
    for (const TextReceiptEntry& e : entries) {
        QString label = e.name.trimmed().isEmpty() ? (isDiscount ? s.discount() : s.surcharge())
                                                   : e.name;
        if (e.percent != 0) label += " (" + textBuilderPercent(e.percent) + ")";
        lines += PrintTextBuilder::dualText(
            label, QString(isDiscount ? "-" : "+") + textBuilderMoney(e.price), width);
    }
    return lines;
}

TextBuilderLines textBuilderTitledBlock(const QString& title,
                                        const QList<std::pair<QString, QString>>& rows,
                                        int width) {
    TextBuilderLines lines{PrintTextBuilder::dashedDivider(width),
                           PrintTextBuilder::centerText("** " + title + " **", width)};
    for (const auto& [label, value] : rows) lines += PrintTextBuilder::dualText(label, value, width, 0.6);
    return lines;
}

// The component's value is a JSON list of {"title", "valueTax"}: one row per entry, the tax
// worked out on the amount to pay.
TextBuilderLines textBuilderTaxExtend(const TextReceiptComponent& c, const TextReceiptInput& d,
                                      int w) {
    TextBuilderLines lines;
    if (c.value.trimmed().isEmpty()) return lines;
    const Json parsed = Json::parse(c.value.toStdString(), nullptr, false);
    if (parsed.is_discarded()) return lines;
    const double totalPay = textBuilderAmount(d, "totalPay").value_or(0);
    for (const Json& entry : ParseUtils::getListMap(parsed).value_or(QList<Json>{})) {
        QString label = entry.contains("title") ? ParseUtils::textForm(entry["title"]) : QString();
        if (label == QLatin1String("null")) label.clear();
        bool ok = false;
        double rate = entry.contains("valueTax") ? ParseUtils::textForm(entry["valueTax"]).toDouble(&ok) : 0;
        if (!ok) rate = 0;
        lines += PrintTextBuilder::dualText(label, textBuilderMoney(totalPay * rate / 100), w);
    }
    return lines;
}

TextBuilderLines textBuilderComponent(const TextReceiptComponent& c, const TextReceiptInput& d,
                                      int w) {
    using P = PrintTextBuilder;
    const QString& id = c.id;
    static const QHash<QString, const char*> moneyRows = {
        {"changeMoney", "changeMoney"},
        {"totalPrice", "totalPrice"},
        {"totalPay", "totalPay"},
        {"debt", "debt"},
        {"deposits", "deposits"},
        {"totalTaxItem", "totalTaxPriceItem"},
        {"totalDiscountOfItems", "totalDiscountOfItems"},
        {"totalSurchargeOfItems", "totalSurchargeOfItems"},
        {"totalPriceOfItemCancel", "totalPriceOfCancel"}};
    if (const auto it = moneyRows.constFind(id); it != moneyRows.constEnd()) {
        return P::dualText(c.title, textBuilderMoney(textBuilderAmount(d, *it)), w);
    }
    static const QHash<QString, const char*> narrowRows = {{"timeCreatedOrder", "timeCreated"},
                                                           {"nameCustomer", "customerName"},
                                                           {"phoneCustomer", "customerPhone"},
                                                           {"addressCustomer", "customerAddress"}};
    if (const auto it = narrowRows.constFind(id); it != narrowRows.constEnd()) {
        return P::dualText(c.title, textBuilderText(d, *it), w, 0.3);
    }
    static const QHash<QString, const char*> singleFields = {{"nameShop", "shopName"},
                                                             {"addressShop", "shopAddress"},
                                                             {"phoneShop", "shopPhone"},
                                                             {"shortInfo", "shortInfo"}};
    if (const auto it = singleFields.constFind(id); it != singleFields.constEnd()) {
        return P::singleText(textBuilderText(d, *it), c.align, w);
    }
    static const QHash<QString, std::pair<const char*, const char*>> titled = {
        {"noteBill", {": ", "noteBill"}},
        {"reservationDetail", {": ", "reservationDetail"}},
        {"discountReason", {" ", "discountReason"}},
        {"surchargeReason", {" ", "surchargeReason"}}};
    if (const auto it = titled.constFind(id); it != titled.constEnd()) {
        return P::singleText(c.title + QLatin1String(it->first) + textBuilderText(d, it->second),
                             c.align, w);
    }
    const S s = S::current();
    if (id == "informationShop") return P::singleText(c.value, c.align, w);
    if (id == "orderCode") return P::singleText(c.title + " " + textBuilderText(d, "orderCode"), Qt::AlignLeft, w);
    if (id == "referenceCode") return P::singleText(c.title + " " + textBuilderText(d, "codeLocal"), Qt::AlignLeft, w);
    if (id == "timeInOut") {
        return P::dualText(c.title, textBuilderText(d, "timeIn") + " - " + textBuilderText(d, "timeOut"), w, 0.3);
    }
    if (id == "tableName") return P::dualText(s.tableName(), textBuilderText(d, "placeName"), w, 0.3);
    if (id == "nameOfBill") {
        TextBuilderLines lines{QString()};
        lines += P::singleText(c.title.toUpper(), c.align, w);
        lines += QString();
        return lines;
    }
    if (id == "staffName") return P::dualText(c.title, textBuilderText(d, "staffName"), w);
    if (id == "shift") return P::dualText(c.title, textBuilderText(d, "workShiftName"), w);
    if (id == "totalOfItems" || id == "numberOfCustomer") {
        return P::dualText(c.title, textBuilderNumber(textBuilderAmount(d, id.toLatin1().constData()).value_or(0)), w);
    }
    if (id == "paidMoney") {
        return P::dualText(d.orderType == 2 ? s.depositMoney() : s.paymentAmount(),
                           textBuilderMoney(textBuilderAmount(d, "totalPaid")), w);
    }
    if (id == "tax") {
        const double percent = textBuilderAmount(d, "taxPercent").value_or(0);
        const QString rate = percent != 0 ? "(" + textBuilderPercent(percent) + ")" : QString();
        return P::dualText(c.title + " " + rate, textBuilderMoney(textBuilderAmount(d, "taxPrice"), true), w);
    }
    if (id == "partnerDiscount") {
        return P::dualText(
            c.title + " (" + textBuilderPercent(textBuilderAmount(d, "partnerDiscountPercent").value_or(0)) + ")",
            "-" + textBuilderMoney(textBuilderAmount(d, "partnerDiscountPrice")), w);
    }
    if (id == "cashierPlace") {
        const QString left = textBuilderBlank(d, "cashierName")
                                 ? QString()
                                 : c.title + ": " + textBuilderText(d, "cashierName");
        return P::dualText(left, textBuilderText(d, "placeName"), w);
    }
    if (id == "divider") return {P::divider(w)};
    if (id == "discount") return textBuilderEntries(d.discounts.value_or(QList<TextReceiptEntry>{}), w, true);
    if (id == "surcharge") return textBuilderEntries(d.surcharges.value_or(QList<TextReceiptEntry>{}), w, false);
    if (id == "allMethodPayment") {
        TextBuilderLines lines;
        for (const TextReceiptEntry& e : d.multiPayMethod.value_or(QList<TextReceiptEntry>{})) {
            lines += P::dualText("+ " + e.name, textBuilderMoney(e.price), w);
        }
        return lines;
    }
    if (id == "viewTipInfo") {
        TextBuilderLines lines;
        for (const TextReceiptEntry& e : d.tipInfoData) {
            lines += P::dualText(s.tipPrice() + " (" + e.name + ")", textBuilderMoney(e.price), w);
        }
        return lines;
    }
    if (id == "listTaxItem") {
        TextBuilderLines lines;
        for (const auto& [percent, amount] : d.listAnalystTaxOfProduct.value_or(QList<std::pair<double, double>>{})) {
            lines += P::dualText(c.title + " (" + textBuilderPercent(percent) + ")", textBuilderMoney(amount), w);
        }
        return lines;
    }
    if (id == "taxExtend") return textBuilderTaxExtend(c, d, w);
    if (id == "convertedAmount") {
        const double amount = textBuilderAmount(d, "convertedAmount").value_or(0);
        NumberFormatOptions options;
        options.showUnit = false;
        options.customDecimalType = amount == std::floor(amount) ? DecimalEnum::never : DecimalEnum::notZero;
        return P::dualText(c.title, NumberFormatUtils::format(amount, options) + QString::fromUtf8("đ"), w);
    }
    if (id == "headerBill" || id == "footerBill") {
        TextBuilderLines lines;
        for (const TextReceiptColumn& e : c.extendContent) {
            if (e.enabled && !e.value.trimmed().isEmpty()) lines += P::singleText(e.value, e.align, w);
        }
        return lines;
    }
    if (id == "cardInfo") {
        return textBuilderTitledBlock(
            s.cardInfo(),
            {{s.previousBalance(), textBuilderMoney(textBuilderAmount(d, "customerScanCardBalanceBeforePay"))},
             {s.paymentAmount(), textBuilderMoney(textBuilderAmount(d, "customerScanCardPay"))},
             {s.currentBalance(), textBuilderMoney(textBuilderAmount(d, "customerScanCardBalance"))}},
            w);
    }
    if (id == "customerPointInfo") {
        return textBuilderTitledBlock(
            s.customerPointInfo(),
            {{s.pointInitial(), textBuilderNumber(textBuilderAmount(d, "initialPoints").value_or(0))},
             {s.pointUsed(), textBuilderNumber(textBuilderAmount(d, "usedPoints").value_or(0))},
             {s.pointRemaining(), textBuilderNumber(textBuilderAmount(d, "remainCustomerPoint").value_or(0))}},
            w);
    }
    if (id == "eInvoice") {
        TextBuilderLines lines{P::dashedDivider(w), P::centerText("** " + s.eInvoiceInfo() + " **", w)};
        const std::pair<QString, const char*> rows[] = {{s.lookupUrlGuide(), "urlLookup"},
                                                        {s.sellerTaxCode(), "sellerTaxCode"},
                                                        {s.eInvoiceNo(), "invoiceNo"},
                                                        {s.searchKey(), "searchKey"},
                                                        {s.taxAgencyCode(), "taxAgencyCode"}};
        for (const auto& [label, field] : rows) lines += label + ": " + textBuilderText(d, field);
        return lines;
    }
    if (id == "viewTitleGeneral" || id == "viewTitleGeneral2") return {P::itemsHeader(c, w)};
    if (id == "viewListItemGeneral" || id == "viewListItemGeneral2") return P::itemsList(d, w, c);
    return {};  // components without a text form
}

}  // namespace

int PrintTextBuilder::lineWidthForPaper(std::int64_t typePaper) {
    switch (enumFromId<PaperSize>(typePaper).value_or(PaperSize::mm80)) {
        case PaperSize::mm75: return 46;
        case PaperSize::mm57: return 32;
        case PaperSize::mm80: break;
    }
    return 48;
}

QStringList PrintTextBuilder::build(const TextReceiptInput& data, std::int64_t typePaper) {
    const int width = lineWidthForPaper(typePaper);
    const auto& validators = textBuilderValidators();
    QStringList lines;
    for (const TextReceiptComponent& component : data.components) {
        if (!component.enabled) continue;
        const auto test = validators.constFind(component.id);
        if (test != validators.constEnd() && !(*test)(data)) continue;
        lines += textBuilderComponent(component, data, width);
    }
    for (QString& line : lines) {
        line = CommonFunc::safeRemoveLineCharacters(CommonFunc::removeDiacritics(line));
    }
    return lines;
}

QStringList PrintTextBuilder::wrapText(const QString& text, int width) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString current;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString candidate = current.isEmpty() ? word : current + ' ' + word;
        if (candidate.size() <= width) {
            current = candidate;
            continue;
        }
        if (!current.isEmpty()) lines += current;
        if (word.size() > width) {
            qsizetype at = 0;
            for (; word.size() - at > width; at += width) lines += word.mid(at, width);
            lines += word.mid(at);
            current.clear();
        } else {
            current = word;
        }
    }
    if (!current.isEmpty()) lines += current;
    return lines;
}

QString PrintTextBuilder::centerText(const QString& text, int width) {
    if (text.size() >= width) return text;
    const qsizetype d = width - text.size();
    return QString(d / 2, ' ') + text + QString(d - d / 2, ' ');
}

QString PrintTextBuilder::leftAlign(const QString& text, int width) {
    return text.leftJustified(width, ' ');
}

QString PrintTextBuilder::rightAlign(const QString& text, int width) {
    return text.rightJustified(width, ' ');
}

QStringList PrintTextBuilder::dualText(const QString& left, const QString& right, int width,
                                       double leftRatio) {
    if (right.trimmed().isEmpty()) return {};
    const int leftWidth = int(std::floor(width * leftRatio));
    const QStringList l = wrapText(left, leftWidth - 1);
    const QStringList r = wrapText(right, width - leftWidth - 1);
    QStringList rows;
    for (qsizetype i = 0; i < std::max(l.size(), r.size()); ++i) {
        rows += leftAlign(l.value(i), leftWidth) + rightAlign(r.value(i), width - leftWidth);
    }
    return rows;
}

QStringList PrintTextBuilder::singleText(const QString& text, Qt::AlignmentFlag align, int width) {
    if (text.trimmed().isEmpty()) return {};
    QStringList lines = wrapText(text, width);
    for (QString& line : lines) {
        line = align == Qt::AlignHCenter ? centerText(line, width)
               : align == Qt::AlignRight ? rightAlign(line, width)
                                         : leftAlign(line, width);
    }
    return lines;
}

QString PrintTextBuilder::divider(int width) {
    return QString(width, '-');
}

QString PrintTextBuilder::dashedDivider(int width) {
    return QStringLiteral("- ").repeated(width / 2);
}

QString PrintTextBuilder::formatDurationForDisplay(int minutes) {
    const int h = minutes / 60;
    const int m = minutes - 60 * h;
    if (h < 1) return QString::number(m) + "m";
    if (m < 1) return QString::number(h) + "h";
    return QString::number(h) + "h " + QString::number(m) + "m";
}
