#include "printing/print_template/templates/service_ticket_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap ServiceTicketTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"serviceBill", "Phiếu dịch vụ"}).result();
}

QList<ComponentId> ServiceTicketTemplate::layoutOrder(const ConfigMap&) const {
    return shopHeader() + QList<ComponentId>{ComponentId::dualPhoneNumberShop,
                                             ComponentId::infoOrderAdvanced,
                                             ComponentId::headerBill,
                                             ComponentId::nameOfBill,
                                             ComponentId::orderCode,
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
                                             ComponentId::serviceItemTitle,
                                             ComponentId::divider,
                                             ComponentId::serviceItemList,
                                             ComponentId::divider,
                                             ComponentId::tip,
                                             ComponentId::footerQRBill,
                                             ComponentId::footerBill};
}

QList<ComponentId> ServiceTicketTemplate::layoutItems(const ConfigMap*) const {
    return {};
}
