#include "printing/print_template/templates/payment_grab_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap PaymentGrabTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"grabFoodPayment", "GrabFood - Thanh toán"})
        .column(ComponentId::viewTitleGeneral, 3, true)
        .column(ComponentId::viewListItemGeneral, 3, true)
        .result();
}

QList<ComponentId> PaymentGrabTemplate::layoutOrder(const ConfigMap&) const {
    return {ComponentId::nameOfBill,    ComponentId::orderCode,
            ComponentId::referenceCode, ComponentId::timePrinted,
            ComponentId::divider,       ComponentId::viewTitleGeneral,
            ComponentId::divider,       ComponentId::viewListItemGeneral,
            ComponentId::divider,       ComponentId::totalPrice,
            ComponentId::discount,      ComponentId::surcharge,
            ComponentId::tax,           ComponentId::divider,
            ComponentId::totalPay,      ComponentId::noteBill};
}

QList<ComponentId> PaymentGrabTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping, ComponentId::itemNote};
}
