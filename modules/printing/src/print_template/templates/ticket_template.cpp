#include "printing/print_template/templates/ticket_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap TicketTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"serviceTicket", "Vé dịch vụ"}).result();
}

QList<ComponentId> TicketTemplate::layoutOrder(const ConfigMap&) const {
    return shopHeader() + QList<ComponentId>{ComponentId::headerBill,      ComponentId::nameOfBill,
                                             ComponentId::namePrepaidCard, ComponentId::orderCode,
                                             ComponentId::referenceCode,   ComponentId::timePrinted,
                                             ComponentId::cashier,         ComponentId::timeActive,
                                             ComponentId::balanceTicket,   ComponentId::expiredTime,
                                             ComponentId::qrTicket,        ComponentId::footerBill};
}

QList<ComponentId> TicketTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping, ComponentId::discountItem, ComponentId::surchargeItem,
            ComponentId::taxItem, ComponentId::itemNote};
}
