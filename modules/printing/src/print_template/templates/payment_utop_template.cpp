#include "printing/print_template/templates/payment_utop_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap PaymentUtopTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"utopPayment", "Utop - Thanh toán"})
        .column(ComponentId::viewTitleGeneral, 3, true)
        .column(ComponentId::viewListItemGeneral, 3, true)
        .change(ComponentId::timePrinted, {.title = Texts::text({"pickupTime", "Lấy đơn lúc"})})
        .result();
}

QList<ComponentId> PaymentUtopTemplate::layoutOrder(const ConfigMap&) const {
    return platformPaymentLayout();
}

QList<ComponentId> PaymentUtopTemplate::layoutItems(const ConfigMap*) const {
    return platformPaymentItems();
}
