#pragma once

#include "printing/builders/text_receipt_input.h"

#include <QStringList>

// A three-item bill as the payment template lays it out in text mode, and its lines at each
// paper width as the layout rules give them (money in the demo shop's format, diacritics gone).
inline TextReceiptInput threeItemBill() {
    TextReceiptInput bill;
    const QList<TextReceiptColumn> headerColumns = {
        {"Món", "ITEM_NAME"}, {"SL", "ITEM_QUANTITY"}, {"Giá", "ITEM_PRICE"},
        {"Tiền", "ITEM_TOTAL_PRICE"}};
    bill.components = {
        {"nameShop", "", "", Qt::AlignHCenter},
        {"nameOfBill", "Hóa đơn", "", Qt::AlignHCenter},
        {"orderCode", "Số:", ""},
        {"tableName", "ignored title", ""},
        {"viewTitleGeneral2", "", "", Qt::AlignLeft, true, headerColumns},
        {"viewListItemGeneral2", "", "", Qt::AlignLeft, true, headerColumns},
        {"divider"},
        {"totalPay", "Tổng cộng", ""},
        {"changeMoney", "Tiền thừa", ""},  // zero: fails its render test
        {"footerBill", "", "", Qt::AlignLeft, true,
         {{"", "Cảm ơn quý khách", true, Qt::AlignHCenter}, {"", "hidden", false}}},
    };
    bill.texts = {{"shopName", "Zentil Cafe"}, {"orderCode", "HD0042"}, {"placeName", "Bàn 5"}};
    bill.amounts = {{"totalPay", 155000}, {"changeMoney", 0}};
    auto item = [](const char* name, double quantity, double price) {
        TextReceiptItem i;
        i.itemName = QString::fromUtf8(name);
        i.itemQuantity = quantity;
        i.itemPrice = price;
        i.totalPrice = quantity * price;
        return i;
    };
    bill.items = {item("Trà sữa trân châu", 2, 35000), item("Cà phê đen", 1, 25000),
                  item("Bánh mì thịt nướng đặc biệt", 3, 20000)};
    return bill;
}

inline QString billSpaces(int n) {
    return QString(n, ' ');
}

// The bill's lines at 48 (paper 1), 46 (paper 3) and 32 (paper 2) characters.
inline QStringList threeItemBillLines(int width) {
    const auto s = billSpaces;
    if (width == 48) {
        return {s(18) + "Zentil Cafe" + s(19),
                "",
                s(20) + "HOA DON" + s(21),
                "",
                "So: HD0042" + s(38),
                "Ten ban" + s(7) + s(29) + "Ban 5",
                "Mon" + s(15) + " SL" + s(8) + "Gia" + s(12) + "Tien",
                "Tra sua tran chau " + s(2) + "2" + s(4) + "35.000d" + s(9) + "70.000d",
                QString("- ").repeated(24),
                "Ca phe den" + s(8) + s(2) + "1" + s(4) + "25.000d" + s(9) + "25.000d",
                QString("- ").repeated(24),
                "Banh mi thit nuong" + s(2) + "3" + s(4) + "20.000d" + s(9) + "60.000d",
                "dac biet" + s(10),
                QString(48, '-'),
                "Tong cong" + s(15) + s(16) + "155.000d",
                s(16) + "Cam on quy khach" + s(16)};
    }
    if (width == 46) {
        return {s(17) + "Zentil Cafe" + s(18),
                "",
                s(19) + "HOA DON" + s(20),
                "",
                "So: HD0042" + s(36),
                "Ten ban" + s(6) + s(28) + "Ban 5",
                "Mon" + s(14) + " SL" + s(8) + "Gia" + s(11) + "Tien",
                "Tra sua tran chau" + s(2) + "2" + s(4) + "35.000d" + s(8) + "70.000d",
                QString("- ").repeated(23),
                "Ca phe den" + s(7) + s(2) + "1" + s(4) + "25.000d" + s(8) + "25.000d",
                QString("- ").repeated(23),
                "Banh mi thit" + s(5) + s(2) + "3" + s(4) + "20.000d" + s(8) + "60.000d",
                "nuong dac biet" + s(3),
                QString(46, '-'),
                "Tong cong" + s(14) + s(15) + "155.000d",
                s(15) + "Cam on quy khach" + s(15)};
    }
    return {s(10) + "Zentil Cafe" + s(11),
            "",
            s(12) + "HOA DON" + s(13),
            "",
            "So: HD0042" + s(22),
            "Ten ban" + s(2) + s(18) + "Ban 5",
            "Mon" + s(9) + "SL" + s(4) + "Gia" + s(7) + "Tien",
            "Tra sua tran" + QString(" 2") + "35.000d" + s(4) + "70.000d",
            "chau" + s(8),
            QString("- ").repeated(16),
            "Ca phe den" + s(2) + " 1" + "25.000d" + s(4) + "25.000d",
            QString("- ").repeated(16),
            "Banh mi thit" + QString(" 3") + "20.000d" + s(4) + "60.000d",
            "nuong dac" + s(3),
            "biet" + s(8),
            QString(32, '-'),
            "Tong cong" + s(7) + s(8) + "155.000d",
            s(8) + "Cam on quy khach" + s(8)};
}
