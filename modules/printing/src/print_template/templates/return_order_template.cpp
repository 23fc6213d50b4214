#include "printing/print_template/templates/return_order_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap ReturnOrderTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"returnReceipt", "Phiếu trả hàng"})
        .enable(ComponentId::viewTitleGeneral2, true)
        .enable(ComponentId::viewListItemGeneral2, true)
        .result();
}

QList<ComponentId> ReturnOrderTemplate::layoutOrder(const ConfigMap&) const {
    return QList<ComponentId>{ComponentId::nameShop,         ComponentId::addressShop,
                              ComponentId::phoneShop,        ComponentId::informationShop,
                              ComponentId::nameOfBill,       ComponentId::orderCode,
                              ComponentId::referenceCode,    ComponentId::shortInfo,
                              ComponentId::timeCreatedOrder, ComponentId::timeInOut,
                              ComponentId::tableName} +
           guestBlock() +
           QList<ComponentId>{ComponentId::shift,
                              ComponentId::divider,
                              ComponentId::viewTitleGeneral2,
                              ComponentId::divider,
                              ComponentId::viewListItemGeneral2,
                              ComponentId::divider,
                              ComponentId::totalPrice,
                              ComponentId::tax,
                              ComponentId::totalPay,
                              ComponentId::allMethodPayment};
}

QList<ComponentId> ReturnOrderTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping,       ComponentId::timeServiceInfo, ComponentId::discountItem,
            ComponentId::surchargeItem, ComponentId::taxItem,         ComponentId::itemNote};
}
