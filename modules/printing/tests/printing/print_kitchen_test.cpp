#include "printing/printing/print_kitchen.h"
#include "tests/printing/printing_fakes.h"

#include <gtest/gtest.h>

namespace {

using P = PrinterEnum;

// "slot:code:row|row;slot:..." with rows as item names (headings keep their text) and
// sticker counters as name#current/total.
QString describePlan(const KitchenPlan& plan) {
    QStringList printers;
    for (const auto& [config, tickets] : plan) {
        QStringList ts;
        for (const PrintData& t : tickets) {
            QStringList rows;
            for (const ItemData& i : t.items) {
                QString row = i.itemName;
                if (i.currentSticker) row += "#" + QString::number(*i.currentSticker) + "/" + QString::number(*i.totalSticker);
                if (!i.isCategoryItem && i.itemQuantity != 1) row += "x" + QString::number(i.itemQuantity);
                rows << row;
            }
            ts << t.orderCode.value_or(QString()) + ":" + QString::number(t.timesPrint) + ":" + rows.join("|");
        }
        printers << QString::number(config.idSetting) + "=" + ts.join(" ");
    }
    return printers.join("; ");
}

TEST(PrintKitchenTest, SplitsLinesToPrintersAndTickets) {
    const auto receipt = [](std::int64_t slot, std::int64_t status = 2) { return fakePrinterConfig(slot, status); };
    const auto label = [](std::int64_t slot) { return fakePrinterConfig(slot, 2, 11); };
    PrintOptionDto byCategory;
    byCategory.printKitchenByGroupOrderItem = 1;
    PrintOptionDto twoCopies;
    twoCopies.amountKitchenBillWhenPrint = 2;
    PrintOptionDto sumTo3;
    sumTo3.kitchenSumPrinterID = 3;
    const struct Case {
        const char* name;
        KitchenSplit split;
        TypePrint type;
        QList<ItemData> items;
        std::vector<PrinterConfig> printers;
        PrintOptionDto options;
        QString plan;
    } cases[] = {
        {"a line goes to each of its printers", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 1, {P::printer1, P::printer3})}, {receipt(1), receipt(3)}, {},
         "1=A12:1:Item 1; 3=A12:1:Item 1"},
        {"a switched-off printer gets nothing", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 1, {P::printer1, P::printer3})}, {receipt(1), receipt(3, 0)}, {},
         "1=A12:1:Item 1"},
        {"printers come in the order they first get a line", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 1, {P::printer3}), fakeKitchenLine("2", 1, {P::printer1, P::printer3})},
         {receipt(1), receipt(3)}, twoCopies, "3=A12:2:Item 1|Item 2; 1=A12:2:Item 2"},
        {"kitchen-only kinds skip label printers", KitchenSplit::grouped, TypePrint::onlyKitchenNotStamp,
         {fakeKitchenLine("1", 2, {P::printer2})}, {label(2)}, {}, ""},
        {"a kitchen job stamps one sticker per unit", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 2, {P::printer2})}, {label(2)}, {},
         "2=A12:1:Item 1#1/2x2 A12:1:Item 1#2/2x2"},
        {"checking goes whole to the bill printer", KitchenSplit::grouped, TypePrint::checkingKitchen,
         {fakeKitchenLine("1", 1, {P::printer1}), fakeKitchenLine("2", 1, {})}, {receipt(0), receipt(1)}, {},
         "0=A12:1:Item 1|Item 2"},
        {"checking never goes to a label bill printer", KitchenSplit::grouped, TypePrint::checkingKitchen,
         {fakeKitchenLine("1", 1, {P::printer1})}, {label(0), receipt(1)}, {}, ""},
        {"the kitchen sum goes to its one printer", KitchenSplit::grouped, TypePrint::kitchenSum,
         {fakeKitchenLine("1", 1, {P::printer1})}, {receipt(1), receipt(3)}, sumTo3, "3=A12:1:Item 1"},
        {"the kitchen sum printer switched off", KitchenSplit::grouped, TypePrint::kitchenSum,
         {fakeKitchenLine("1", 1, {P::printer1})}, {receipt(1), receipt(3, 0)}, sumTo3, ""},
        {"categories sorted and numbered", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 1, {P::printer1}, "Drinks"), fakeKitchenLine("2", 1, {P::printer1}, "Cakes"),
          fakeKitchenLine("3", 1, {P::printer1}, "Drinks")},
         {receipt(1)}, byCategory, "1=A12:1:1. Cakes|Item 2|2. Drinks|Item 1|Item 3"},
        {"2.5 units make two stickers grouped", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 2.5, {P::printer2})}, {label(2)}, {},
         "2=A12:1:Item 1#1/2x2.5 A12:1:Item 1#2/2x2.5"},
        {"half a unit makes one sticker grouped", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 0.5, {P::printer2})}, {label(2)}, {}, "2=A12:1:Item 1#1/1x0.5"},
        {"2.5 units make two stickers per line", KitchenSplit::perLine, TypePrint::kitchen,
         {fakeKitchenLine("1", 2.5, {P::printer2})}, {label(2)}, {},
         "2=A12:1:Item 1#1/2x2.5 A12:1:Item 1#2/2x2.5"},
        {"half a unit makes no sticker per unit", KitchenSplit::perUnit, TypePrint::kitchen,
         {fakeKitchenLine("1", 0.5, {P::printer2})}, {label(2)}, {}, ""},
        {"food tickets per unit are numbered", KitchenSplit::perUnit, TypePrint::foodTicket,
         {fakeKitchenLine("1", 2, {}), fakeKitchenLine("2", 1, {})}, {receipt(0)}, {},
         "0=A12 - 1/3:1:Item 1 A12 - 2/3:1:Item 1 A12 - 3/3:1:Item 2"},
        {"food tickets per line are numbered", KitchenSplit::perLine, TypePrint::foodTicket,
         {fakeKitchenLine("1", 2, {}), fakeKitchenLine("2", 1, {})}, {receipt(0)}, {},
         "0=A12 - 1/2:1:Item 1x2 A12 - 2/2:1:Item 2"},
        {"per unit every ticket carries the first line's heading", KitchenSplit::perUnit, TypePrint::kitchen,
         {fakeKitchenLine("1", 1, {P::printer1}, "Drinks"), fakeKitchenLine("2", 1, {P::printer1}, "Cakes")},
         {receipt(1)}, byCategory, "1=A12:1:1. Drinks|Item 1 A12:1:1. Drinks|Item 2"},
        {"lines without print places", KitchenSplit::grouped, TypePrint::kitchen,
         {fakeKitchenLine("1", 1, {})}, {receipt(1)}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintData data = fakeKitchenJob(c.type, c.items);
        EXPECT_EQ(describePlan(PrintKitchen::handlePrintData(c.split, data, c.printers, c.options)), c.plan);
    }
}

TEST(PrintKitchenTest, LineIdsCarryMergedLinesAndSkipHeadings) {
    PrintData data(TypePrint::kitchen);
    ItemData line = fakeKitchenLine("a", 1, {P::printer1});
    line.mergedItemLocalIds = {"b", "c"};
    data.items = {ItemData::category("1. Drinks"), line};
    EXPECT_EQ(PrintKitchen::lineIds(data), (QStringList{"a", "b", "c"}));
}

}  // namespace
