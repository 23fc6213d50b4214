#include "printing/print_template/templates/provisional_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap ProvisionalTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"provisionalBill", "Hoá đơn tạm tính"}).result();
}

QList<ComponentId> ProvisionalTemplate::layoutOrder(const ConfigMap&) const {
    return shopHeader() + QList<ComponentId>{ComponentId::headerBill, ComponentId::nameOfBill,
                                             ComponentId::orderCode,  ComponentId::referenceCode,
                                             ComponentId::shortInfo,  ComponentId::timeCreatedOrder,
                                             ComponentId::tableName} +
           guestBlock() + QList<ComponentId>{ComponentId::reservationDetail, ComponentId::shift} +
           salesItemTables() + salesTotals() + QList<ComponentId>{ComponentId::listTaxItem} +
           itemAdjustmentTotals() +
           QList<ComponentId>{ComponentId::shipFee,      ComponentId::divider,
                              ComponentId::totalPay,     ComponentId::noteBill,
                              ComponentId::footerQRBill, ComponentId::footerBill,
                              ComponentId::qrInfo};
}

QList<ComponentId> ProvisionalTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping,           ComponentId::timeServiceInfo, ComponentId::discountItem,
            ComponentId::surchargeItem,     ComponentId::taxItem,         ComponentId::itemNote,
            ComponentId::extendStaffService};
}
