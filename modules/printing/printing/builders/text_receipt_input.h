#pragma once

#include "domain/order_engine/time_service_info.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <Qt>

#include <optional>

// What the text-mode receipt layout reads of a printout, in a narrow form of its own: the
// template's components in layout order and the printout's fields by their names ("shopName",
// "orderCode", "totalPay", ...). The print data fills it; the layout depends on nothing else.
struct TextReceiptColumn {
    QString title;
    QString value;
    bool enabled = true;
    Qt::AlignmentFlag align = Qt::AlignLeft;
};

struct TextReceiptComponent {
    QString id;  // the component's stored name: "nameShop", "viewListItemGeneral", ...
    QString title;
    QString value;
    Qt::AlignmentFlag align = Qt::AlignLeft;
    bool enabled = true;
    QList<TextReceiptColumn> extendContent;
};

struct TextReceiptTopping {
    QString name;
    double quantity = 0;
    double totalPrice = 0;
};

struct TextReceiptItem {
    QString itemName;
    bool isCategoryItem = false;
    bool hasCanceled = false;
    double itemQuantity = 0;
    std::optional<double> itemPrice;
    std::optional<double> totalPrice;
    QString giftPromotionName;
    QList<TextReceiptTopping> toppingData;
    double discountPrice = 0;
    double discountPercent = 0;
    std::optional<QString> discountReason;
    double surchargePrice = 0;
    double surchargePercent = 0;
    std::optional<QString> surchargeReason;
    double taxPrice = 0;
    double taxPercent = 0;
    QString note;
    // Hourly lines: the priced time bands and the unit the rate is per.
    std::optional<std::vector<BreakdownItem>> timeBands;
    QString itemUnitName;
    // Hourly staff service (product type 2): its times ("yyyy-MM-dd HH:mm:ss") and staff.
    int productType = 0;
    QString timeStart;
    QString timeEnd;
    QString staffSvName;
    // A service-subject group entry: a heading and labelled values instead of an item.
    bool isServiceSubjectGroupItem = false;
    QString serviceSubjectTitle;
    QList<std::pair<QString, QString>> serviceSubjectValues;  // label, value
};

// A named discount, surcharge or payment line of the bill.
struct TextReceiptEntry {
    QString name;
    double percent = 0;
    double price = 0;
};

struct TextReceiptInput {
    QList<TextReceiptComponent> components;  // layout order
    QSet<QString> itemComponents;            // what the template allows under an item
    QHash<QString, QString> texts;           // absent means blank
    QHash<QString, double> amounts;          // absent means none
    std::optional<int> orderType;
    std::optional<QList<TextReceiptEntry>> discounts;
    std::optional<QList<TextReceiptEntry>> surcharges;
    std::optional<QList<TextReceiptEntry>> multiPayMethod;  // name: the wallet, price: paid
    QList<TextReceiptEntry> tipInfoData;                    // name: the staff, price: the tip
    // Tax percent to amount, in the order the print data holds them.
    std::optional<QList<std::pair<double, double>>> listAnalystTaxOfProduct;
    QList<TextReceiptItem> items;
};
