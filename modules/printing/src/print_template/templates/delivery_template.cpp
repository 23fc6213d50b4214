#include "printing/print_template/templates/delivery_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap DeliveryTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"deliverySlip", "Phiếu giao hàng"}).result();
}

QList<ComponentId> DeliveryTemplate::layoutOrder(const ConfigMap&) const {
    return {
        ComponentId::nameShop,         ComponentId::addressShop,   ComponentId::phoneShop,
        ComponentId::nameOfBill,       ComponentId::orderCode,     ComponentId::referenceCode,
        ComponentId::timeCreatedOrder, ComponentId::timeDelivery,  ComponentId::nameCustomer,
        ComponentId::addressCustomer,  ComponentId::phoneCustomer, ComponentId::divider,
        ComponentId::viewTitleGeneral, ComponentId::divider,       ComponentId::viewListItemGeneral,
        ComponentId::divider,          ComponentId::totalPrice,    ComponentId::discount,
        ComponentId::surcharge,        ComponentId::tax,           ComponentId::divider,
        ComponentId::totalPay,         ComponentId::deposits,      ComponentId::paidMoney,
        ComponentId::shipFee,          ComponentId::remainMoney,   ComponentId::noteBill};
}

QList<ComponentId> DeliveryTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping, ComponentId::itemNote};
}
