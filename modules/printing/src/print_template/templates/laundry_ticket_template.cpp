#include "printing/print_template/templates/laundry_ticket_template.h"

ConfigMap LaundryTicketTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"laundryReceiveBill", "Phiếu nhận đồ"})
        .enable(ComponentId::pickupDate, true)
        .change(ComponentId::footerQRBill, {.enabled = true, .value = QStringLiteral("{{ORDER_SYSTEM_ID}}")})
        .result();
}

QList<ComponentId> LaundryTicketTemplate::layoutOrder(const ConfigMap&) const {
    return {
        ComponentId::logoShop,
        ComponentId::nameShop,
        ComponentId::addressShop,
        ComponentId::phoneShop,
        ComponentId::informationShop,
        ComponentId::dualPhoneNumberShop,
        ComponentId::infoOrderAdvanced,
        ComponentId::headerBill,
        ComponentId::nameOfBill,
        ComponentId::orderCode,
        ComponentId::shortInfo,
        ComponentId::timeCreatedOrder,
        ComponentId::pickupDate,
        ComponentId::timeInOut,
        ComponentId::tableName,
        ComponentId::nameCustomer,
        ComponentId::phoneCustomer,
        ComponentId::numberOfCustomer,
        ComponentId::addressCustomer,
        ComponentId::staffName,
        ComponentId::cashierPlace,
        ComponentId::shift,
        ComponentId::divider,
        ComponentId::viewTitleGeneral,
        ComponentId::viewTitleGeneral2,
        ComponentId::divider,
        ComponentId::viewListItemGeneral,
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
        ComponentId::qrInfo,
        ComponentId::footerQRBill,
        ComponentId::footerBill,
        ComponentId::eInvoiceLookup};
}

QList<ComponentId> LaundryTicketTemplate::layoutItems(const ConfigMap*) const {
    return {
        ComponentId::topping,
        ComponentId::timeServiceInfo,
        ComponentId::discountItem,
        ComponentId::surchargeItem,
        ComponentId::taxItem,
        ComponentId::itemNote};
}
