#include "printing/print_template/templates/cancel_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap CancelTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"cancelBillName", "Phiếu hủy"})
        .enable(ComponentId::viewTitleGeneral2, true)
        .enable(ComponentId::viewListItemGeneral2, true)
        .enable(ComponentId::tableName, true)
        .result();
}

QList<ComponentId> CancelTemplate::layoutOrder(const ConfigMap&) const {
    return QList<ComponentId>{ComponentId::nameOfBill,       ComponentId::orderCode,
                              ComponentId::referenceCode,    ComponentId::cancelTime,
                              ComponentId::timeCreatedOrder, ComponentId::staffName,
                              ComponentId::cashier,          ComponentId::tableName,
                              ComponentId::nameCustomer,     ComponentId::cancelReason,
                              ComponentId::divider,          ComponentId::viewTitleGeneral2,
                              ComponentId::divider,          ComponentId::viewListItemGeneral2,
                              ComponentId::divider} +
           salesTotals() + QList<ComponentId>{ComponentId::listTaxItem} + itemAdjustmentTotals() +
           QList<ComponentId>{ComponentId::totalPriceOfItemCancel, ComponentId::divider,
                              ComponentId::totalPay} +
           paymentTail() +
           QList<ComponentId>{ComponentId::eInvoice, ComponentId::footerQRBill,
                              ComponentId::footerBill};
}

QList<ComponentId> CancelTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping, ComponentId::discountItem, ComponentId::surchargeItem,
            ComponentId::taxItem, ComponentId::itemNote};
}
