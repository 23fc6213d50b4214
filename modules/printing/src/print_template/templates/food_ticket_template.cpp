#include "printing/print_template/templates/food_ticket_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap FoodTicketTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"orderReceipt", "Phiếu nhận món"})
        .enable(ComponentId::viewTitleGeneral2, true)
        .column(ComponentId::viewTitleGeneral2, 3, true)
        .enable(ComponentId::viewListItemGeneral2, true)
        .column(ComponentId::viewListItemGeneral2, 3, true)
        .result();
}

QList<ComponentId> FoodTicketTemplate::layoutOrder(const ConfigMap&) const {
    return shopHeader() + QList<ComponentId>{ComponentId::nameOfBill,
                                             ComponentId::orderCode,
                                             ComponentId::referenceCode,
                                             ComponentId::timeCreatedOrder,
                                             ComponentId::nameCustomer,
                                             ComponentId::phoneCustomer,
                                             ComponentId::addressCustomer,
                                             ComponentId::staffName,
                                             ComponentId::cashier,
                                             ComponentId::divider,
                                             ComponentId::viewTitleGeneral2,
                                             ComponentId::divider,
                                             ComponentId::viewListItemGeneral2,
                                             ComponentId::divider,
                                             ComponentId::noteBill};
}

QList<ComponentId> FoodTicketTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping, ComponentId::itemNote};
}
