#pragma once

// Layouts and overrides that several templates share word for word.

#include <QList>

#include "printing/print_template/base_template.h"

// The item row of the kitchen-side tickets: name and quantity only (price and total off).
inline QList<ExtendContent> kitchenItemColumns() {
    QList<ExtendContent> out;
    for (const char* value : {"ITEM_NAME", "ITEM_QUANTITY", "ITEM_PRICE", "ITEM_TOTAL_PRICE"}) {
        ExtendContent entry;
        entry.value = QString::fromLatin1(value);
        entry.fontSize = 15;
        entry.fontSizeValue = 16;
        entry.enabled = out.size() < 2;
        out.push_back(entry);
    }
    return out;
}

// Kitchen tickets, summaries and dish checks: the second item table with the kitchen columns,
// the first one off, the table name on.
inline void kitchenSideTables(TemplateOverrides& o) {
    o.enable(ComponentId::viewTitleGeneral2, true)
        .column(ComponentId::viewTitleGeneral2, 4, false)
        .enable(ComponentId::viewListItemGeneral2, true)
        .columns(ComponentId::viewListItemGeneral2, kitchenItemColumns())
        .enable(ComponentId::viewTitleGeneral, false)
        .enable(ComponentId::viewListItemGeneral, false)
        .enable(ComponentId::tableName, true);
}

// The shop's name, address and phones under its logo.
inline QList<ComponentId> shopHeader() {
    return {ComponentId::logoShop, ComponentId::nameShop, ComponentId::addressShop,
            ComponentId::phoneShop, ComponentId::informationShop};
}

// Both sales item layouts between separators (the config switches one on).
inline QList<ComponentId> salesItemTables() {
    return {
        ComponentId::divider, ComponentId::viewTitleGeneral,    ComponentId::viewTitleGeneral2,
        ComponentId::divider, ComponentId::viewListItemGeneral, ComponentId::viewListItemGeneral2,
        ComponentId::divider};
}

// The guest and who served them.
inline QList<ComponentId> guestBlock() {
    return {ComponentId::nameCustomer,    ComponentId::phoneCustomer, ComponentId::numberOfCustomer,
            ComponentId::addressCustomer, ComponentId::staffName,     ComponentId::cashierPlace};
}

// Goods total, order discount, surcharge and tax with their reasons, deposits.
inline QList<ComponentId> salesTotals() {
    return {ComponentId::totalOfItems, ComponentId::totalPrice,
            ComponentId::discount,     ComponentId::discountReason,
            ComponentId::surcharge,    ComponentId::surchargeReason,
            ComponentId::tax,          ComponentId::taxExtend,
            ComponentId::deposits};
}

// The sums of the line taxes, discounts and surcharges.
inline QList<ComponentId> itemAdjustmentTotals() {
    return {ComponentId::totalTaxItem, ComponentId::totalDiscountOfItems,
            ComponentId::totalSurchargeOfItems};
}

// How the bill was paid, then the note and the card.
inline QList<ComponentId> paymentTail() {
    return {ComponentId::partnerDiscount,
            ComponentId::allMethodPayment,
            ComponentId::paidMoney,
            ComponentId::changeMoney,
            ComponentId::debt,
            ComponentId::noteBill,
            ComponentId::cardInfo};
}

inline QList<ComponentId> platformPaymentLayout() {
    return {ComponentId::nameOfBill,
            ComponentId::orderCode,
            ComponentId::referenceCode,
            ComponentId::timePrinted,
            ComponentId::nameCustomer,
            ComponentId::phoneCustomer,
            ComponentId::addressCustomer,
            ComponentId::divider,
            ComponentId::viewTitleGeneral,
            ComponentId::divider,
            ComponentId::viewListItemGeneral,
            ComponentId::divider,
            ComponentId::totalPrice,
            ComponentId::discount,
            ComponentId::surcharge,
            ComponentId::tax,
            ComponentId::divider,
            ComponentId::totalPay,
            ComponentId::noteBill};
}

inline QList<ComponentId> platformPaymentItems() {
    return {ComponentId::topping, ComponentId::itemNote};
}

inline QList<ComponentId> kitchenSummaryLayout() {
    return {ComponentId::logoShop,
            ComponentId::nameShop,
            ComponentId::addressShop,
            ComponentId::phoneShop,
            ComponentId::nameOfBill,
            ComponentId::orderCode,
            ComponentId::referenceCode,
            ComponentId::shortInfo,
            ComponentId::timePrinted,
            ComponentId::tableName,
            ComponentId::staffName,
            ComponentId::nameCustomer,
            ComponentId::numberOfCustomer,
            ComponentId::totalOfItems,
            ComponentId::noteBill,
            ComponentId::divider,
            ComponentId::viewTitleGeneral,
            ComponentId::viewTitleGeneral2,
            ComponentId::divider,
            ComponentId::viewListItemGeneral,
            ComponentId::viewListItemGeneral2,
            ComponentId::divider};
}

inline QList<ComponentId> kitchenSummaryItems() {
    return {ComponentId::topping, ComponentId::itemNote};
}

inline QList<ComponentId> tableMoveLayout() {
    return {ComponentId::nameOfBill,          ComponentId::timePrinted,
            ComponentId::tableFrom,           ComponentId::tableTo,
            ComponentId::staffName,           ComponentId::divider,
            ComponentId::viewTitleGeneral,    ComponentId::divider,
            ComponentId::viewListItemGeneral, ComponentId::divider};
}

inline QList<ComponentId> tableMoveItems() {
    return {};
}
