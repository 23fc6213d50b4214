#include "printing/print_template/templates/cancel_template.h"

ConfigMap CancelTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"cancelBillName", "Phiếu hủy"})
        .enable(ComponentId::viewTitleGeneral2, true)
        .enable(ComponentId::viewListItemGeneral2, true)
        .enable(ComponentId::tableName, true)
        .result();
}

QList<ComponentId> CancelTemplate::layoutOrder(const ConfigMap&) const {
    return {
        ComponentId::nameOfBill,
        ComponentId::orderCode,
        ComponentId::referenceCode,
        ComponentId::cancelTime,
        ComponentId::timeCreatedOrder,
        ComponentId::staffName,
        ComponentId::cashier,
        ComponentId::tableName,
        ComponentId::nameCustomer,
        ComponentId::cancelReason,
        ComponentId::divider,
        ComponentId::viewTitleGeneral2,
        ComponentId::divider,
        ComponentId::viewListItemGeneral2,
        ComponentId::divider,
        ComponentId::totalOfItems,
        ComponentId::totalPrice,
        ComponentId::discount,
        ComponentId::discountReason,
        ComponentId::surcharge,
        ComponentId::surchargeReason,
        ComponentId::tax,
        ComponentId::taxExtend,
        ComponentId::deposits,
        ComponentId::listTaxItem,
        ComponentId::totalTaxItem,
        ComponentId::totalDiscountOfItems,
        ComponentId::totalSurchargeOfItems,
        ComponentId::totalPriceOfItemCancel,
        ComponentId::divider,
        ComponentId::totalPay,
        ComponentId::partnerDiscount,
        ComponentId::allMethodPayment,
        ComponentId::paidMoney,
        ComponentId::changeMoney,
        ComponentId::debt,
        ComponentId::noteBill,
        ComponentId::cardInfo,
        ComponentId::eInvoice,
        ComponentId::footerQRBill,
        ComponentId::footerBill};
}

QList<ComponentId> CancelTemplate::layoutItems(const ConfigMap*) const {
    return {
        ComponentId::topping,
        ComponentId::discountItem,
        ComponentId::surchargeItem,
        ComponentId::taxItem,
        ComponentId::itemNote};
}
