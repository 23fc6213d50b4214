#include "printing/print_template/templates/provisional_template.h"

ConfigMap ProvisionalTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"provisionalBill", "Hoá đơn tạm tính"})
        .result();
}

QList<ComponentId> ProvisionalTemplate::layoutOrder(const ConfigMap&) const {
    return {
        ComponentId::logoShop,
        ComponentId::nameShop,
        ComponentId::addressShop,
        ComponentId::phoneShop,
        ComponentId::informationShop,
        ComponentId::headerBill,
        ComponentId::nameOfBill,
        ComponentId::orderCode,
        ComponentId::referenceCode,
        ComponentId::shortInfo,
        ComponentId::timeCreatedOrder,
        ComponentId::tableName,
        ComponentId::nameCustomer,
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
        ComponentId::shipFee,
        ComponentId::divider,
        ComponentId::totalPay,
        ComponentId::noteBill,
        ComponentId::footerQRBill,
        ComponentId::footerBill,
        ComponentId::qrInfo};
}

QList<ComponentId> ProvisionalTemplate::layoutItems(const ConfigMap*) const {
    return {
        ComponentId::topping,
        ComponentId::timeServiceInfo,
        ComponentId::discountItem,
        ComponentId::surchargeItem,
        ComponentId::taxItem,
        ComponentId::itemNote,
        ComponentId::extendStaffService};
}
