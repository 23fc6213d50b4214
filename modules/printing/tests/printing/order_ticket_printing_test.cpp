// The order features' tickets through the print queue: the kind, the other table and the merged
// order's code reach the print data, and the queue's outcome comes back line by line.
#include "data/entities/order/order.h"
#include "printing/printing/order_ticket_printing.h"
#include "printing/printing/printing.h"
#include "tests/printing/printing_fakes.h"

#include <gtest/gtest.h>

namespace {

using P = PrinterEnum;

TEST(OrderTicketPrintingTest, ATableTicketCarriesItsTablesAndAKitchenFailureComesBackPerLine) {
    usePrintingTestLocale();
    PrintingRig rig;
    rig.configs = {fakePrinterConfig(0), fakePrinterConfig(1), fakePrinterConfig(2)};
    rig.printers->refuseConnect = {2};
    PrintingEnvironment env = rig.environment();
    TypePrint seenType = TypePrint::payment;
    CreatePrintDataOptions seen;
    env.createPrintData = [&](const Order&, TypePrint type, const CreatePrintDataOptions& options) {
        seenType = type;
        seen = options;
        if (type != TypePrint::kitchen) {
            PrintData data(type);
            data.items = {ItemData("x")};
            return data;
        }
        return fakeKitchenJob(type, {fakeKitchenLine("a", 1, {P::printer1}),
                                     fakeKitchenLine("b", 1, {P::printer2})});
    };
    Printing printing(std::move(env));
    PrintingOrderTicketPrinter printer(&printing);

    const OrderPrintOutcome moved = rig.run(printer.print(Order("o", 1), OrderPrintKind::moveTable,
                                                          QStringLiteral("Bàn 7"),
                                                          QStringLiteral("CH00012")));
    EXPECT_EQ(seenType, TypePrint::moveTable);
    EXPECT_EQ(seen.tableTo, QStringLiteral("Bàn 7"));
    EXPECT_EQ(seen.orderMergeCode, QStringLiteral("CH00012"));
    EXPECT_TRUE(moved.isSuccess());

    const OrderPrintOutcome kitchen = rig.run(printer.print(Order("o", 1), OrderPrintKind::kitchen));
    EXPECT_EQ(seenType, TypePrint::kitchen);
    EXPECT_EQ(kitchen.type, OrderPrintOutcome::Type::failed);
    EXPECT_EQ(kitchen.printedLineIds, QStringList{"a"});
    EXPECT_EQ(kitchen.failedLineIds, QStringList{"b"});
}

}  // namespace
