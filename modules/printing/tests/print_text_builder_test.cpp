#include "bill_fixture.h"
#include "printing/builders/print_text_builder.h"
#include "printing_test_support.h"

#include <gtest/gtest.h>

namespace {

class PrintTextBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { usePrintingTestLocale(); }
};

TEST_F(PrintTextBuilderTest, TheBillLaysOutAtEachPaperWidth) {
    const struct {
        std::int64_t paper;
        int width;
    } cases[] = {{1, 48}, {3, 46}, {2, 32}, {99, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        EXPECT_EQ(PrintTextBuilder::build(threeItemBill(), c.paper), threeItemBillLines(c.width));
    }
}

TEST_F(PrintTextBuilderTest, WrappingBreaksOnlyOverLongWords) {
    const struct {
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        {"", 8, {}},
        {"   ", 8, {}},
        {"  lead", 8, {"lead"}},
        {"abcdefghijkl xy", 5, {"abcde", "fghij", "kl", "xy"}},
        {"ab  cd", 8, {"ab  cd"}},
        {"one two three", 7, {"one two", "three"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrintTextBuilder::wrapText(c.text, c.width), c.lines);
    }
}

TEST_F(PrintTextBuilderTest, DualRowsSplitByRatioAndDropABlankRight) {
    EXPECT_TRUE(PrintTextBuilder::dualText("Label", "  ", 48).isEmpty());
    // 0.6 at 32: a left column of 19 (wrapped to 18) and a right one of 12.
    const QStringList rows = PrintTextBuilder::dualText("Left text that wraps here", "1234567890123", 32, 0.6);
    EXPECT_EQ(rows, QStringList({"Left text that     " + QString(1, ' ') + "123456789012",
                                 "wraps here         " + QString(12, ' ') + "3"}));
    for (const QString& row : rows) EXPECT_EQ(row.size(), 32);
    EXPECT_EQ(PrintTextBuilder::centerText("ab", 7), "  ab   ");
    EXPECT_EQ(PrintTextBuilder::formatDurationForDisplay(135), "2h 15m");
    EXPECT_EQ(PrintTextBuilder::formatDurationForDisplay(120), "2h");
    EXPECT_EQ(PrintTextBuilder::formatDurationForDisplay(0), "0m");
}

TEST_F(PrintTextBuilderTest, DisabledColumnsReshareTheLine) {
    TextReceiptInput bill = threeItemBill();
    TextReceiptComponent list = bill.components[5];
    bill.items = {bill.items[0]};
    struct Case {
        int disabled;
        QString row;
    } cases[] = {
        // Price off: 24, 5 and 19 (18 and the remainder).
        {2, "Tra sua tran chau" + QString(7, ' ') + "    2" + QString(12, ' ') + "70.000d"},
        // Amount off: 26, 5 and 16; the remaining character is lost.
        {3, "Tra sua tran chau" + QString(9, ' ') + "    2" + QString(9, ' ') + "35.000d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disabled);
        TextReceiptComponent component = list;
        component.extendContent[c.disabled].enabled = false;
        bill.components = {component};
        EXPECT_EQ(PrintTextBuilder::build(bill, 1), QStringList{c.row});
    }
}

TEST_F(PrintTextBuilderTest, SubLinesFollowTheTemplatesItemComponents) {
    TextReceiptInput bill = threeItemBill();
    TextReceiptComponent list = bill.components[5];
    list.id = "viewListItemGeneral";
    list.extendContent[0].enabled = false;  // the name still prints on its own line
    bill.components = {list};
    TextReceiptItem item = bill.items[1];
    item.hasCanceled = true;
    item.toppingData = {{"Trân châu", 1, 5000}, {"Đá", 1, 0}};
    item.discountPrice = 2000;
    item.discountReason = QString();  // empty, not absent: no label
    item.discountPercent = 10;
    item.note = "Ít đường";
    bill.items = {item, bill.items[2]};
    const QStringList withAll = [&] {
        TextReceiptInput b = bill;
        b.itemComponents = {"topping", "discountItem", "itemNote"};
        return PrintTextBuilder::build(b, 2);
    }();
    EXPECT_EQ(withAll.mid(0, 6),
              QStringList({"(CANCELED) Ca phe den", "1    " + QString(9, ' ') + "25.000d" + QString(4, ' ') + "25.000d",
                           "+ Tran chau x 1" + QString(6, ' ') + QString(5, ' ') + "5.000d",
                           "+ Da x 1", "-  (10%)" + QString(14, ' ') + "   -2.000d", "Ghi chu: It duong"}));
    EXPECT_EQ(withAll[6], QString("- ").repeated(16));
    // Without the item components only the name and numbers print.
    EXPECT_EQ(PrintTextBuilder::build(bill, 2).mid(0, 3),
              QStringList({"(CANCELED) Ca phe den", withAll[1], QString("- ").repeated(16)}));
}

TEST_F(PrintTextBuilderTest, GroupsAndStaffServiceHaveTheirOwnLines) {
    ManualClock clock(QDateTime(QDate(2026, 12, 17), QTime(14, 30)));
    ScopedClockOverride useClock(clock);
    TextReceiptInput bill = threeItemBill();
    TextReceiptComponent list = bill.components[5];
    TextReceiptItem group;
    group.isServiceSubjectGroupItem = true;
    group.serviceSubjectTitle = "Xe";
    group.serviceSubjectValues = {{"Biển số", "59A-123"}, {"", "Đỏ"}, {"Trống", ""}};
    TextReceiptItem massage;
    massage.itemName = "Massage";
    massage.itemQuantity = 1;
    massage.productType = 2;
    massage.timeStart = "2026-12-17 13:05:00";
    massage.timeEnd = "not a time";
    massage.staffSvName = "Lan";
    bill.items = {group, massage};
    bill.itemComponents = {"extendStaffService"};
    bill.components = {list};
    EXPECT_EQ(PrintTextBuilder::build(bill, 2),
              QStringList({"             **Xe**             ", "Bien so: 59A-123", "Do",
                           "Massage" + QString(5, ' ') + " 1" + "     0d" + QString(9, ' ') + "0d",
                           "Nhan vien: Lan - (13:05 - 14:30)"}));
}

TEST_F(PrintTextBuilderTest, HourlyBandsShowTimesRateAndPrice) {
    TextReceiptInput bill = threeItemBill();
    TextReceiptComponent list = bill.components[5];
    TextReceiptItem item;
    item.itemName = "Karaoke";
    item.itemQuantity = 1;
    item.itemUnitName = "giờ";
    BreakdownItem day;
    day.startTime = QDateTime(QDate(2026, 12, 17), QTime(13, 0));
    day.endTime = QDateTime(QDate(2026, 12, 17), QTime(15, 15));
    day.durationMinutes = 135;
    day.name = "Giờ thường";
    day.rate = 50000;
    day.price = 112500;
    BreakdownItem open = day;
    open.durationMinutes = 45;
    open.name = "Mở cửa";
    open.isOpenDoorPrice = true;
    item.timeBands = std::vector<BreakdownItem>{day, open};
    bill.items = {item};
    bill.components = {list};
    bill.itemComponents = {"timeServiceInfo"};
    const QStringList lines = PrintTextBuilder::build(bill, 2);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.mid(1), QStringList({"13:00 ~ 15:15 : 2h 15m",
                                         "Gio thuong -" + QString(4 + 9, ' ') + "112.500",
                                         "50.000d/gio" + QString(5 + 16, ' '),
                                         "13:00 ~ 15:15 : 45m",
                                         "Mo cua -" + QString(8 + 9, ' ') + "112.500",
                                         "50.000d" + QString(9 + 16, ' ')}));
}

TEST_F(PrintTextBuilderTest, ExtraTaxRowsComeFromTheComponentsValue) {
    TextReceiptInput bill;
    bill.amounts = {{"totalPay", 100000}};
    const struct {
        const char* value;
        QStringList lines;
    } cases[] = {
        {R"([{"title":"VAT","valueTax":8}])", {"VAT" + QString(39, ' ') + "8.000d"}},
        {R"([{"title":5,"valueTax":"x"}])", {"5" + QString(45, ' ') + "0d"}},
        {R"([{"title":null}])", {QString(46, ' ') + "0d"}},
        {"not a list", {}},
        {"[]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bill.components = {{"taxExtend", "", QString::fromUtf8(c.value)}};
        EXPECT_EQ(PrintTextBuilder::build(bill, 1), c.lines);
    }
    bill.amounts = {{"totalPay", 0}};  // fails its render test
    EXPECT_TRUE(PrintTextBuilder::build(bill, 1).isEmpty());
}

TEST_F(PrintTextBuilderTest, CardPointAndEInvoiceBlocksPrintOnlyWhenWhole) {
    TextReceiptInput bill;
    bill.components = {{"cardInfo"}, {"customerPointInfo"}, {"eInvoice"}};
    bill.amounts = {{"customerScanCardPay", 50000},
                    {"customerScanCardBalanceBeforePay", 200000},
                    {"customerScanCardBalance", 150000},
                    {"initialPoints", 120},
                    {"usedPoints", 20},
                    {"remainCustomerPoint", 100}};
    bill.texts = {{"urlLookup", "https://tracuu.example.vn"},
                  {"sellerTaxCode", "0312345678"},
                  {"invoiceNo", "00000042"},
                  {"searchKey", "K7Q2"},
                  {"taxAgencyCode", "M1-25-ABCDE"}};
    const QStringList lines = PrintTextBuilder::build(bill, 2);
    // The e-invoice rows ("label: value") are never wrapped: the printer breaks a long lookup
    // address itself. Everything else keeps to the paper.
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        if (!line.contains(QLatin1String(": "))) EXPECT_LE(line.size(), 32);
    }
    const QString text = lines.join('\n');
    for (const char* expected : {"200.000", "50.000", "150.000", "120", "100", "0312345678", "00000042",
                                 "K7Q2", "M1-25-ABCDE", "https://tracuu.example.vn"}) {
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    }

    // A block missing one of its figures is left out whole, never printed half.
    const struct {
        const char* name;
        const char* amount;
        const char* text;
        const char* gone;
    } cases[] = {
        {"no card balance", "customerScanCardBalance", nullptr, "200.000"},
        {"no points to start from", "initialPoints", nullptr, "120"},
        {"no lookup code", nullptr, "searchKey", "0312345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextReceiptInput partial = bill;
        if (c.amount) partial.amounts.remove(QLatin1String(c.amount));
        if (c.text) partial.texts.remove(QLatin1String(c.text));
        const QString printed = PrintTextBuilder::build(partial, 2).join('\n');
        EXPECT_FALSE(printed.contains(QLatin1String(c.gone))) << printed.toStdString();
        EXPECT_LT(printed.size(), text.size());
    }
}

}  // namespace
