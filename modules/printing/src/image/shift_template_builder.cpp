#include "printing/image/shift_template_builder.h"

#include "common/utils/number_format_utils.h"
#include "printing/image/print_blocks.h"
#include "printing/model/print_data.h"
#include "printing/model/shift_transfer_data.h"
#include "resources/s.h"

#include <utility>
#include <vector>

namespace {

using PrintBlocks::CrossAlign;
using PrintBlocks::RowCell;

PrintTextStyle shiftStyle(double size = 15, int weight = 400, Qt::Alignment align = Qt::AlignLeft) {
    PrintTextStyle style;
    style.size = size;
    style.weight = weight;
    style.align = align;
    return style;
}

QString shiftMoney(double value, bool sign = false) {
    NumberFormatOptions options;
    options.showPositiveSign = sign;
    return NumberFormatUtils::format(value, options);
}

QString shiftNumber(double value, bool sign = false) {
    NumberFormatOptions options;
    options.isCurrency = false;
    options.showPositiveSign = sign;
    return NumberFormatUtils::format(value, options);
}

bool shiftBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// Lays the report out top to bottom; `next` numbers the sections in print order.
class ShiftReportLayout {
public:
    explicit ShiftReportLayout(const ShiftTransferData& data) : d_(data) {}

    PrintBlockPtr build() {
        const S s = S::current();
        heading(s);
        timesAndPeople(s);
        overview(s);
        cashDrawer(s);
        for (const AssetInfoDto& fund : d_.listAssets) {
            if (fund.isSafeBox || fund.walletId == -2) continue;
            fundBlock(s, fund);
        }
        bestSellerCheck(s);
        stockCheck(s);
        unitSales(s);
        productTable(s, d_.listProductGroup, s.byCategory(), s.categoryName(), true);
        productTable(s, d_.listProduct, s.byProduct(), s.productName(), false);
        if (!shiftBlank(d_.note)) {
            gap(8);
            sectionTitle(s.otherInformation());
            noteRow(s.note(), *d_.note);
        }
        signatures(s);
        return PrintBlocks::column(std::move(blocks_), CrossAlign::start);
    }

private:
    void add(PrintBlockPtr block) { blocks_.push_back(std::move(block)); }
    void gap(double height) { add(PrintBlocks::spacer(height)); }
    void divider() { add(PrintBlocks::divider(3, 1, 1)); }
    // Rows of one section after its first are parted by a divider.
    void sectionRow(bool& first, PrintBlockPtr row) {
        if (!first) divider();
        first = false;
        add(std::move(row));
    }

    void centred(const QString& text, const PrintTextStyle& style) {
        add(PrintBlocks::padding(PrintBlocks::text(text, style), 0, 0, 0, 3));
    }

    static PrintBlockPtr labelValue(const QString& label, const QString& value, int labelWeight = 400,
                                    int valueWeight = 500) {
        PrintBlocks::RowStyle style;
        style.gap = 8;
        style.align = PrintBlocks::RowAlign::top;
        PrintBlockPtr row = PrintBlocks::row(
            {RowCell::flexible(PrintBlocks::text(label, shiftStyle(15, labelWeight)), 1),
             RowCell::flexible(PrintBlocks::text(value, shiftStyle(15, valueWeight, Qt::AlignRight)), 1)},
            style);
        return PrintBlocks::padding(std::move(row), 0, 3, 0, 3);
    }

    void sectionTitle(const QString& title) {
        const QString text = ShiftTemplateBuilder::romanNumber(++section_) + QStringLiteral(". ") + title;
        add(PrintBlocks::padding(PrintBlocks::text(text, shiftStyle(16, 700)), 0, 8, 0, 4));
    }

    void noteRow(const QString& label, const QString& note) { add(labelValue(label, note, 400, 400)); }

    void heading(const S& s) {
        centred(s.shiftHandoverReport().toUpper(), shiftStyle(18, 700, Qt::AlignHCenter));
        QString line = d_.shiftName + QLatin1Char(' ') + d_.shiftDate.value_or(QString()) + QLatin1Char(' ');
        if (shiftBlank(d_.closeTime)) line += QStringLiteral("(") + s.notClosed().toLower() + QStringLiteral(")");
        centred(line, shiftStyle(15, 400, Qt::AlignHCenter));
        gap(15);
    }

    void timesAndPeople(const S& s) {
        add(labelValue(s.openShiftTime(), d_.openTime.value_or(QString())));
        if (!shiftBlank(d_.closeTime)) add(labelValue(s.closeShiftTime(), *d_.closeTime));
        add(labelValue(s.printTime(), d_.timePrinted));
        add(labelValue(s.theHandover(), d_.closeAccountName));
        gap(15);
    }

    void overview(const S& s) {
        sectionTitle(s.overview());
        bool first = true;
        const auto row = [&](const QString& title, std::int64_t count, double amount) {
            sectionRow(first, labelValue(title + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")"),
                                         shiftMoney(amount)));
        };
        row(s.paided(), d_.saleServedNum, d_.saleServedGrandTotal);
        row(s.unpaid(), d_.saleServeNum, d_.saleServeGrandTotal);
        const std::pair<QString, std::pair<std::int64_t, double>> optional[] = {
            {s.partialPaid(), {d_.salePaymentApartNum, d_.salePaymentApart}},
            {s.cancelBill(), {d_.saleCancelNum, d_.saleCancelGrandTotal}},
            {s.promotion(), {d_.saleDiscountNum, d_.saleDiscountGrandTotal}},
            {s.surcharge(), {d_.saleSurchargeNum, d_.saleSurchargeGrandTotal}},
            {s.customer_debt(), {d_.saleDebtNum, d_.saleDebtGrandTotal}},
            {s.returnOrder1(), {d_.saleReturnNum, d_.saleReturnGrandTotal}},
        };
        for (const auto& [title, figures] : optional) {
            if (figures.first != 0) row(title, figures.first, figures.second);
        }
        if (d_.totalCustomer != 0) {
            sectionRow(first, labelValue(s.totalCustomers(), shiftNumber(double(d_.totalCustomer))));
        }
        gap(8);
    }

    void cashDrawer(const S& s) {
        sectionTitle(s.cashDrawer() + QStringLiteral(" (") + d_.getAssetName() + QStringLiteral(")"));
        bool first = true;
        sectionRow(first, labelValue(s.preMoney(), shiftMoney(d_.preAmount)));
        sectionRow(first, labelValue(s.sell(), shiftMoney(d_.salesAmount)));
        if (d_.otherIncome != 0) sectionRow(first, labelValue(s.otherIncome(), shiftMoney(d_.otherIncome)));
        if (d_.otherExpenses != 0) sectionRow(first, labelValue(s.otherExpenses(), shiftMoney(d_.otherExpenses)));
        sectionRow(first, labelValue(s.endMoney(), shiftMoney(d_.afterAmount)));
        sectionRow(first, labelValue(s.actualEndMoney(), shiftMoney(d_.infactAmount)));
        sectionRow(first, labelValue(s.difference(), shiftMoney(d_.infactAmount - d_.afterAmount, true)));
        const QString note = d_.cashBoxNote();
        if (!note.trimmed().isEmpty()) {
            divider();
            noteRow(s.note(), note);
        }
        gap(8);
    }

    void fundBlock(const S& s, const AssetInfoDto& fund) {
        double sale = fund.saleAmount.value_or(0);
        if (fund.partnerDiscountPrice.value_or(0) > 0) {
            sale = fund.partnerType == QStringLiteral("before") ? fund.beforePartnerDiscount.value_or(0)
                                                                 : fund.afterPartnerDiscount.value_or(0);
        }
        const double expectedEnd = fund.beginingBalance.value_or(0) + sale + fund.incomeAmount.value_or(0) -
                                   fund.expenseAmount.value_or(0);
        const std::optional<double> counted = fund.actualEndingBalance;
        const double orders = double(fund.numberOrder.value_or(0));
        const double openingOrders = double(fund.beginingNumberOfOrder.value_or(0));
        const std::optional<std::int64_t> countedOrders = fund.actualEndingNumberOfOrder;

        gap(8);
        QString title = fund.walletName.value_or(s.unknownAsset());
        if (fund.partnerType == QStringLiteral("before")) {
            title += QStringLiteral(" (") + s.preDiscountAmount() + QStringLiteral(")");
        } else if (fund.partnerType == QStringLiteral("after")) {
            title += QStringLiteral(" (") + s.postDiscountAmount() + QStringLiteral(")");
        }
        sectionTitle(title);

        const bool verified = fund.isVerify;
        bool first = true;
        if (verified) {
            sectionRow(first, labelValue(s.preMoney(),
                                         fund.beginingBalance ? shiftMoney(*fund.beginingBalance) : QString()));
        }
        sectionRow(first, labelValue(s.incurred(), shiftMoney(sale)));
        if (fund.incomeAmount.value_or(0) != 0) {
            sectionRow(first, labelValue(s.otherIncome(), shiftMoney(*fund.incomeAmount)));
        }
        if (fund.expenseAmount.value_or(0) != 0) {
            sectionRow(first, labelValue(s.otherExpenses(), shiftMoney(*fund.expenseAmount)));
        }
        if (verified) {
            sectionRow(first, labelValue(s.endMoney(), shiftMoney(expectedEnd)));
            sectionRow(first, labelValue(s.actualEndMoney(), counted ? shiftMoney(*counted) : QString()));
            sectionRow(first, labelValue(s.difference(),
                                         counted ? shiftMoney(*counted - expectedEnd, true) : QString()));
            sectionRow(first, labelValue(s.beginingShiftBill(), shiftNumber(openingOrders)));
        }
        sectionRow(first, labelValue(verified ? s.incurredBill() : s.numberOfOrders(), shiftNumber(orders)));
        if (verified) {
            sectionRow(first, labelValue(s.endShiftBill(), shiftNumber(orders + openingOrders)));
            sectionRow(first, labelValue(s.actualEndShiftBill(),
                                         countedOrders ? shiftNumber(double(*countedOrders)) : QString()));
            sectionRow(first, labelValue(s.difference(),
                                         countedOrders
                                             ? shiftNumber(double(*countedOrders) - (orders + openingOrders), true)
                                             : QString()));
        }
        if (!shiftBlank(fund.note)) sectionRow(first, labelValue(s.note(), *fund.note, 400, 400));
    }

    void bestSellerCheck(const S& s) {
        if (d_.shiftCompareProductFlag != 1) return;
        gap(8);
        sectionTitle(s.checkingTopSaleProduct());
        const std::optional<double> counted = d_.countedProductAmount();
        const auto plain = [](std::optional<double> value) { return value ? shiftNumber(*value) : QString(); };
        bool first = true;
        sectionRow(first, labelValue(s.amountSaleInShift(), plain(d_.productAmount)));
        sectionRow(first, labelValue(s.actualAmount(), plain(counted)));
        sectionRow(first, labelValue(s.difference(), counted && d_.productAmount
                                                         ? shiftNumber(*counted - *d_.productAmount, true)
                                                         : QString()));
    }

    static PrintBlockPtr tableRow(std::vector<std::pair<PrintBlockPtr, double>> cells, double pad) {
        std::vector<RowCell> row;
        for (auto& [block, flex] : cells) row.push_back(RowCell::flexible(std::move(block), flex));
        PrintBlocks::RowStyle style;
        style.align = PrintBlocks::RowAlign::top;
        return PrintBlocks::padding(PrintBlocks::row(std::move(row), style), 0, pad, 0, pad);
    }

    void stockCheck(const S& s) {
        if (d_.shiftShowInventoryFlag != 1 || d_.inventoryDetails.isEmpty()) return;
        gap(8);
        sectionTitle(s.inventoryMaterialWarehouse());
        const bool opening = d_.inventoryMethod == 0;
        const PrintTextStyle head = shiftStyle(15, 700);
        const PrintTextStyle headRight = shiftStyle(15, 700, Qt::AlignRight);
        add(tableRow({{PrintBlocks::text(s.productName(), head), 40},
                      {PrintBlocks::text(opening ? s.earlyShift() : s.endShift(), headRight), 20},
                      {PrintBlocks::text(s.checking(), headRight), 25},
                      {PrintBlocks::text(s.diff(), headRight), 15}},
                     0));
        const PrintTextStyle cell = shiftStyle();
        const PrintTextStyle cellRight = shiftStyle(15, 400, Qt::AlignRight);
        for (const ShiftInventoryDto& line : d_.inventoryDetails) {
            divider();
            const double base = opening ? line.prestock.value_or(0) : line.endstock.value_or(0);
            const QString countedText = line.actualStock ? shiftNumber(*line.actualStock) : QString();
            const QString diffText = line.actualStock ? shiftNumber(*line.actualStock - base, true) : QString();
            add(tableRow({{PrintBlocks::text(line.productName.value_or(QString()), cell), 40},
                          {PrintBlocks::text(shiftNumber(base), cellRight), 20},
                          {PrintBlocks::text(countedText, cellRight), 25},
                          {PrintBlocks::text(diffText, cellRight), 15}},
                         0));
        }
    }

    void unitSales(const S& s) {
        if (d_.listUnit.isEmpty()) return;
        gap(8);
        sectionTitle(s.byUnit());
        double total = 0;
        for (const ShiftOrderProductDto& unit : d_.listUnit) {
            divider();
            add(labelValue(unit.unitName.value_or(QStringLiteral("?")),
                           unit.sumNum ? shiftNumber(*unit.sumNum) : QString()));
            total += unit.sumNum.value_or(0);
        }
        divider();
        add(labelValue(s.total(), shiftNumber(total), 700, 500));
    }

    void productTable(const S& s, const QList<ShiftOrderProductDto>& lines, const QString& title,
                      const QString& firstHeading, bool byCategory) {
        if (lines.isEmpty()) return;
        gap(8);
        sectionTitle(title);
        add(tableRow({{PrintBlocks::text(firstHeading, shiftStyle(15, 700)), 35},
                      {PrintBlocks::text(s.sl(), shiftStyle(15, 700, Qt::AlignHCenter)), 10},
                      {PrintBlocks::text(s.money(), shiftStyle(15, 700, Qt::AlignRight)), 18}},
                     4));
        double count = 0;
        double amount = 0;
        int number = 0;
        for (const ShiftOrderProductDto& line : lines) {
            divider();
            const QString name = (byCategory ? line.categoryName : line.productName).value_or(QStringLiteral("?"));
            add(tableRow({{PrintBlocks::text(QString::number(++number) + QStringLiteral(". ") + name, shiftStyle()), 35},
                          {PrintBlocks::text(shiftNumber(line.sumNum.value_or(0)),
                                             shiftStyle(15, 400, Qt::AlignHCenter)), 10},
                          {PrintBlocks::text(shiftMoney(line.sumPrice.value_or(0)),
                                             shiftStyle(15, 400, Qt::AlignRight)), 18}},
                         3));
            count += line.sumNum.value_or(0);
            amount += line.sumPrice.value_or(0);
        }
        divider();
        add(tableRow({{PrintBlocks::text(s.total(), shiftStyle(15, 700)), 35},
                      {PrintBlocks::text(shiftNumber(count), shiftStyle(15, 700, Qt::AlignHCenter)), 10},
                      {PrintBlocks::text(shiftMoney(amount), shiftStyle(15, 700, Qt::AlignRight)), 18}},
                     3));
    }

    void signatures(const S& s) {
        gap(15);
        const auto pair = [](const QString& left, const QString& right, int weight) {
            const PrintTextStyle style = shiftStyle(15, weight, Qt::AlignHCenter);
            return PrintBlocks::row({RowCell::flexible(PrintBlocks::text(left, style), 1, CrossAlign::center),
                                     RowCell::flexible(PrintBlocks::text(right, style), 1, CrossAlign::center)});
        };
        add(pair(s.theHandover(), s.handoverReceiver(), 700));
        gap(40);
        add(pair(d_.closeAccountName, d_.afterTransferAccountName.value_or(QString()), 400));
        gap(10);
    }

    const ShiftTransferData& d_;
    std::vector<PrintBlockPtr> blocks_;
    int section_ = 0;
};

}  // namespace

bool ShiftTemplateBuilder::handles(const PrintData& data) {
    return data.typePrint == TypePrint::shiftTransfer && data.shiftTransfer != nullptr;
}

PrintBlockPtr ShiftTemplateBuilder::build(const PrintData& data) {
    return build(data.shiftTransfer ? *data.shiftTransfer : ShiftTransferData{});
}

PrintBlockPtr ShiftTemplateBuilder::build(const ShiftTransferData& data) {
    return ShiftReportLayout(data).build();
}

QString ShiftTemplateBuilder::romanNumber(int number) {
    if (number < 1 || number > 3999) return QString::number(number);
    static const std::pair<int, const char*> kPairs[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
                                                          {100, "C"},  {90, "XC"},  {50, "L"},  {40, "XL"},
                                                          {10, "X"},   {9, "IX"},   {5, "V"},   {4, "IV"},
                                                          {1, "I"}};
    QString out;
    for (const auto& [value, letters] : kPairs) {
        while (number >= value) {
            out += QLatin1String(letters);
            number -= value;
        }
    }
    return out;
}
