#include "printing/print_template/templates/qr_payment_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap QrPaymentTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"provisionalBill", "Hoá đơn tạm tính"}).result();
}

QList<ComponentId> QrPaymentTemplate::layoutOrder(const ConfigMap&) const {
    return {ComponentId::qrInfo};
}

QList<ComponentId> QrPaymentTemplate::layoutItems(const ConfigMap*) const {
    return {};
}
