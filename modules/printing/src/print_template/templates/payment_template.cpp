#include "printing/print_template/templates/payment_template.h"

ConfigMap PaymentTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"paymentBill", "Phiếu thanh toán"})
        .result();
}

QList<ComponentId> PaymentTemplate::layoutOrder(const ConfigMap&) const {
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
        ComponentId::referenceCode,
        ComponentId::shortInfo,
        ComponentId::timeCreatedOrder,
        ComponentId::timeInOut,
        ComponentId::tableName,
        ComponentId::nameCustomer,
        ComponentId::cardCode,
        ComponentId::phoneCustomer,
        ComponentId::numberOfCustomer,
        ComponentId::addressCustomer,
        ComponentId::staffName,
        ComponentId::cashierPlace,
        ComponentId::reservationDetail,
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
        ComponentId::shipFee,
        ComponentId::viewTipInfo,
        ComponentId::divider,
        ComponentId::totalPay,
        ComponentId::convertedAmount,
        ComponentId::partnerDiscount,
        ComponentId::allMethodPayment,
        ComponentId::paidMoney,
        ComponentId::changeMoney,
        ComponentId::debt,
        ComponentId::noteBill,
        ComponentId::cardInfo,
        ComponentId::customerPointInfo,
        ComponentId::eInvoice,
        ComponentId::qrInfo,
        ComponentId::footerQRBill,
        ComponentId::footerBill,
        ComponentId::eInvoiceLookup,
        ComponentId::qrPoint};
}

QList<ComponentId> PaymentTemplate::layoutItems(const ConfigMap*) const {
    return {
        ComponentId::topping,
        ComponentId::timeServiceInfo,
        ComponentId::discountItem,
        ComponentId::surchargeItem,
        ComponentId::taxItem,
        ComponentId::itemNote,
        ComponentId::extendStaffService};
}
