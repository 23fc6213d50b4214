#include "printing/print_template/templates/payment_zalo_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap PaymentZaloTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"zaloOscPayment", "ZaloOSC - Thanh toán"})
        .column(ComponentId::viewTitleGeneral, 3, true)
        .column(ComponentId::viewListItemGeneral, 3, true)
        .result();
}

QList<ComponentId> PaymentZaloTemplate::layoutOrder(const ConfigMap&) const {
    return platformPaymentLayout();
}

QList<ComponentId> PaymentZaloTemplate::layoutItems(const ConfigMap*) const {
    return platformPaymentItems();
}
