#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "image/print_image_views.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_text_views.h"
#include "resources/s.h"

#include <QImage>

namespace PrintImageViews {
namespace {

using namespace PrintBlocks;
using namespace PrintTextViews;

bool infoPresent(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

PrintBlockPtr infoHeading(const QString& text, bool forPrinting) {
    return singleText("** " + text + " **", plainConfig(PAlignment::center), forPrinting);
}

PrintBlockPtr infoPlainRow(const QString& label, const QString& value, bool forPrinting) {
    return dualText(label, value, plainConfig(), forPrinting);
}

std::optional<QString> infoJsonText(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return std::nullopt;
    return ParseUtils::getString(object[key]);
}

ComponentConfig infoStyled(ComponentConfig config, double size, PFontWeight weight,
                           PAlignment align = PAlignment::center) {
    config.fontSize = size;
    config.fontSizeValue = size;
    config.fontWeight = weight;
    config.fontWeightValue = weight;
    config.align = align;
    return config;
}

}  // namespace

QString money(std::optional<double> value, bool positiveSign) {
    NumberFormatOptions options;
    options.isReduce = false;
    options.showPositiveSign = positiveSign;
    return NumberFormatUtils::format(value.value_or(0), options);
}

QString plainNumber(std::optional<double> value) {
    NumberFormatOptions options;
    options.isCurrency = false;
    options.isReduce = false;
    return NumberFormatUtils::format(value.value_or(0), options);
}

QString inputNumber(double value) { return NumberFormatUtils::formatInput(value, false); }

QString percent(double value) { return NumberFormatUtils::formatPercent(value, 100); }

QString priceNumber(double value) {
    NumberFormatOptions options;
    options.isReduce = false;
    options.showUnit = false;
    return NumberFormatUtils::format(value, options);
}

PrintBlockPtr shopLogo(const QByteArray& bytes, bool withName, const std::optional<QString>& shopName,
                       double logoSize) {
    const QImage image = QImage::fromData(bytes);
    const double s = logoSize > 0 ? logoSize : 80;
    if (withName && infoPresent(shopName)) {
        PrintTextStyle name;
        name.size = 22;
        name.weight = 500;
        name.align = Qt::AlignHCenter;
        name.maxLines = 5;
        name.shrinkWrap = true;
        RowStyle style;
        style.align = RowAlign::center;
        style.gap = 8;
        return column({row({RowCell::fixed(picture(image, s, s, false), s), RowCell::natural(text(*shopName, name))},
                           style)},
                      CrossAlign::center);
    }
    return column({picture(image, -1, s, true), spacer(5)}, CrossAlign::center);
}

PrintBlockPtr discountSurcharge(const QList<DiscountSurchargeData>& entries,
                                const ComponentConfig& config, bool forPrinting) {
    const bool discount = config.component == ComponentId::discount;
    const S s = S::current();
    std::vector<PrintBlockPtr> rows;
    for (const DiscountSurchargeData& entry : entries) {
        const QString name = !entry.name.isEmpty() ? entry.name : discount ? s.discount() : s.surcharge();
        const QString label = name + ' ' + (entry.percent != 0 ? percent(entry.percent) : QString());
        rows.push_back(dualText(label, (discount ? "-" : "+") + money(entry.price), config, forPrinting));
    }
    return column(std::move(rows));
}

PrintBlockPtr taxItems(const std::vector<std::pair<QString, double>>& taxes,
                       const ComponentConfig& config, bool forPrinting) {
    std::vector<PrintBlockPtr> rows;
    for (const auto& [rate, amount] : taxes) {
        if (amount == 0) continue;
        const QString label = config.title + " (" + percent(rate.toDouble()) + ")";
        rows.push_back(dualText(label, money(amount), config, forPrinting));
    }
    return column(std::move(rows));
}

PrintBlockPtr taxExtend(double totalPay, const ComponentConfig& config, bool forPrinting) {
    if (config.value.isEmpty()) return empty();
    const Json lines = Json::parse(config.value.toStdString(), nullptr, false);
    if (!lines.is_array() || lines.empty()) return empty();
    for (const Json& entry : lines) {
        if (!entry.is_object()) return empty();
    }
    std::vector<PrintBlockPtr> rows;
    for (const Json& entry : lines) {
        const double rate =
            entry.contains("valueTax") && entry["valueTax"].is_number() ? entry["valueTax"].get<double>() : 0;
        rows.push_back(dualText(infoJsonText(entry, "title").value_or(QString()), money(totalPay * rate / 100),
                                config, forPrinting));
    }
    return column(std::move(rows));
}

PrintBlockPtr prePaidCardInfo(const PrintData& data, bool forPrinting) {
    const S s = S::current();
    return column({dashedDivider(10), infoHeading(s.cardInfo(), forPrinting),
                   infoPlainRow(s.previousBalance(), money(data.customerScanCardBalanceBeforePay), forPrinting),
                   infoPlainRow(s.paymentAmount(), money(data.customerScanCardPay), forPrinting),
                   infoPlainRow(s.currentBalance(), money(data.customerScanCardBalance), forPrinting)});
}

PrintBlockPtr einvoiceInfo(const PrintData& data, bool forPrinting) {
    const S s = S::current();
    ComponentConfig small = plainConfig();
    small.fontSize = 13;
    std::vector<PrintBlockPtr> lines;
    const std::pair<QString, const std::optional<QString>*> fields[] = {
        {s.sellerTaxCode(), &data.sellerTaxCode},
        {s.eInvoiceNo(), &data.invoiceNo},
        {s.searchKey(), &data.searchKey},
        {s.taxAgencyCode(), &data.taxAgencyCode}};
    for (const auto& [label, value] : fields) {
        if (infoPresent(*value)) lines.push_back(singleText(label + ": " + **value, small, forPrinting));
    }
    RowStyle style;
    style.gap = 10;
    style.align = RowAlign::center;
    return column({dashedDivider(10), infoHeading(s.eInvoiceInfo(), forPrinting), spacer(10),
                   row({RowCell::fixed(qr(data.urlLookup.value_or(QString()), 80, QrLevel::L), 80),
                        RowCell::flexible(column(std::move(lines)))},
                       style),
                   spacer(10)});
}

PrintBlockPtr customerPointInfo(const PrintData& data, bool forPrinting) {
    const S s = S::current();
    std::vector<PrintBlockPtr> parts{dashedDivider(10), infoHeading(s.customerPointInfo(), forPrinting),
                                     infoPlainRow(s.pointInitial(), plainNumber(data.initialPoints), forPrinting)};
    if (data.usedPoints && *data.usedPoints != 0) {
        parts.push_back(infoPlainRow(s.pointUsed(), plainNumber(data.usedPoints), forPrinting));
        parts.push_back(infoPlainRow(s.pointRemaining(), plainNumber(data.remainCustomerPoint), forPrinting));
    }
    return column(std::move(parts));
}

PrintBlockPtr qrInfo(const ComponentConfig& config, const std::optional<Json>& qrData, bool forPrinting) {
    if (!qrData) return empty();
    const auto content = infoJsonText(*qrData, "qrData");
    if (!infoPresent(content)) return empty();
    const S s = S::current();
    std::vector<PrintBlockPtr> parts;
    if (const auto code = infoJsonText(*qrData, "orderCode"); infoPresent(code)) {
        parts.push_back(singleText(s.receiptCode() + ' ' + *code,
                                   infoStyled(config, 24, PFontWeight::bold, config.align), forPrinting));
        parts.push_back(spacer(20));
    }
    parts.push_back(qr(*content, 180, QrLevel::L, 10));
    if (const auto name = infoJsonText(*qrData, "accountName"); infoPresent(name)) {
        parts.push_back(singleText(s.accountHolderName() + ": " + *name, config, forPrinting));
    }
    if (const auto number = infoJsonText(*qrData, "accountNumber"); infoPresent(number)) {
        parts.push_back(singleText(s.shortAccountNumber() + ": " + *number, config, forPrinting));
    }
    if (const auto bank = infoJsonText(*qrData, "bankName"); infoPresent(bank)) {
        parts.push_back(singleText(*bank, config, forPrinting));
    }
    return column(std::move(parts), CrossAlign::center);
}

PrintBlockPtr qrPoint(const ComponentConfig& config, const std::optional<QString>& link) {
    if (!infoPresent(link)) return empty();
    return column({spacer(10), dashedDivider(10), spacer(10),
                   singleText(S::current().pleaseScanQrToCollectPoints(),
                              infoStyled(config, 16, PFontWeight::normal), false),
                   qr(*link, 150, QrLevel::L, 10)},
                  CrossAlign::center);
}

QString eInvoiceNoteText(std::optional<std::int64_t> minutes, const std::optional<QString>& issueTimes) {
    const S s = S::current();
    std::optional<QString> duration;
    if (minutes && *minutes >= 1) {
        const std::int64_t hours = *minutes / 60;
        duration = hours < 1 ? QString::number(*minutes) + ' ' + s.minute().toLower()
                             : QString::number(hours) + ' ' + s.hour().toLower();
    }
    std::optional<QString> time;
    if (issueTimes && !issueTimes->isEmpty()) time = issueTimes->section(QLatin1Char(','), -1);
    QString sentence;
    if (duration && time) sentence = s.scanQrToRequestInvoiceWithinAndBeforeTime(*duration, *time);
    else if (duration) sentence = s.scanQrToRequestInvoiceWithinSameDay(*duration);
    else if (time) sentence = s.scanQrToRequestInvoiceBeforeTime(*time);
    else sentence = s.scanQrToRequestInvoiceSameDay();
    return sentence + ". " + s.systemWillNotSupportInvoiceAfterDeadline();
}

PrintBlockPtr eInvoiceLookup(const QString& link, std::optional<std::int64_t> minutes,
                             const std::optional<QString>& issueTimes) {
    PrintTextStyle note;
    note.size = 15;
    note.align = Qt::AlignHCenter;
    return column({dashedDivider(10), qr(link, 120, QrLevel::L, 10), spacer(4),
                   text(eInvoiceNoteText(minutes, issueTimes), note)},
                  CrossAlign::center);
}

PrintBlockPtr infoOrderAdvanced(const ComponentConfig& config, const PrintData& data, bool fp,
                                const QString& languageCode) {
    const S s = S::current();
    const bool ja = languageCode == QLatin1String("ja");
    QString address;
    const QStringList parts = config.value.split(QStringLiteral("{{ADDRESS_EXTEND}}"));
    if (parts.size() == 3) address = parts[1];
    if (address.isEmpty()) address = data.shopAddress.value_or(QString());

    const auto styled = [](double size, PFontWeight weight, PAlignment align) {
        return infoStyled(PrintTextViews::plainConfig(), size, weight, align);
    };
    const auto stampBox = [&](double w, double h, double border, PrintBlockPtr content) {
        BoxStyle style;
        style.width = w;
        style.height = h;
        style.border = border;
        return box(std::move(content), style);
    };
    ComponentConfig billStyle = styled(24, PFontWeight::w500, PAlignment::center);
    ComponentConfig stampStyle = styled(14, PFontWeight::normal, PAlignment::center);
    std::vector<PrintBlockPtr> blocks{
        spacer(5),
        stampBox(150, 40, 1, singleText(s.bill(), billStyle, fp)),
        spacer(10),
        singleText(s.code() + ' ' + data.orderCode.value_or(QString()), styled(16, PFontWeight::bold, PAlignment::center), fp),
        spacer(5),
        dualText(s.createdDate(), data.timeCreated.value_or(QString()), styled(16, PFontWeight::normal, PAlignment::left), fp),
        spacer(5),
        padding(singleText(s.customerPrefix(), styled(18, PFontWeight::w500, ja ? PAlignment::right : PAlignment::left), fp),
                20, 0, 20, 0),
        divider(20, 1),
        spacer(10),
        dualText(s.totalAmount(), money(data.totalPay) + QString::fromUtf8("一"), styled(20, PFontWeight::bold, PAlignment::left), fp),
        divider(0, 1)};
    if (ja) {
        blocks.push_back(spacer(5));
        blocks.push_back(singleText(s.note() + ": ", styled(16, PFontWeight::normal, PAlignment::left), fp));
        blocks.push_back(spacer(5));
        blocks.push_back(singleText(QString::fromUtf8("上記、正に領収いたしました"),
                                    styled(16, PFontWeight::normal, PAlignment::center), false));
    }
    for (PrintBlockPtr block :
         {spacer(15), singleText(address, styled(18, PFontWeight::w500, PAlignment::center), false), divider(0, 1),
          spacer(10), dashedDivider(1), spacer(15),
          stampBox(150, 80, 1, stampBox(50, 45, 0.5, singleText(s.stamp(), stampStyle, fp))), spacer(15),
          dashedDivider(1), spacer(5)}) {
        blocks.push_back(std::move(block));
    }
    return column(std::move(blocks), CrossAlign::center);
}

}  // namespace PrintImageViews
