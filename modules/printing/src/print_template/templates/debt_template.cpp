#include "printing/print_template/templates/debt_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap DebtTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"debtBillName", "Phiếu nợ"})
        .enable(ComponentId::viewTitleGeneral2, true)
        .column(ComponentId::viewTitleGeneral2, 3, true)
        .enable(ComponentId::viewListItemGeneral2, true)
        .column(ComponentId::viewListItemGeneral2, 3, true)
        .enable(ComponentId::viewTitleGeneral, false)
        .enable(ComponentId::viewListItemGeneral, false)
        .result();
}

QList<ComponentId> DebtTemplate::layoutOrder(const ConfigMap&) const {
    return shopHeader() + QList<ComponentId>{ComponentId::headerBill, ComponentId::nameOfBill,
                                             ComponentId::orderCode,  ComponentId::referenceCode,
                                             ComponentId::shortInfo,  ComponentId::timeCreatedOrder,
                                             ComponentId::timeInOut,  ComponentId::timePrinted,
                                             ComponentId::tableName} +
           guestBlock() +
           QList<ComponentId>{ComponentId::shift,
                              ComponentId::divider,
                              ComponentId::viewTitleGeneral2,
                              ComponentId::divider,
                              ComponentId::viewListItemGeneral2,
                              ComponentId::divider} +
           salesTotals() + itemAdjustmentTotals() +
           QList<ComponentId>{ComponentId::totalPriceOfItemCancel,
                              ComponentId::divider,
                              ComponentId::totalPay,
                              ComponentId::partnerDiscount,
                              ComponentId::paidMoney,
                              ComponentId::changeMoney,
                              ComponentId::allMethodPayment,
                              ComponentId::debt,
                              ComponentId::noteBill,
                              ComponentId::footerBill};
}

QList<ComponentId> DebtTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping, ComponentId::discountItem, ComponentId::surchargeItem,
            ComponentId::taxItem, ComponentId::itemNote};
}
