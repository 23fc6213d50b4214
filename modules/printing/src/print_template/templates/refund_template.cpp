#include "printing/print_template/templates/refund_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap RefundTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"refundBill", "Phiếu hoàn tiền"}, true).result();
}

QList<ComponentId> RefundTemplate::layoutOrder(const ConfigMap&) const {
    return {
        ComponentId::logoShop,         ComponentId::nameShop,      ComponentId::addressShop,
        ComponentId::phoneShop,        ComponentId::nameOfBill,    ComponentId::shortInfo,
        ComponentId::orderCode,        ComponentId::referenceCode, ComponentId::timePrinted,
        ComponentId::nameCustomer,     ComponentId::cardCode,      ComponentId::phoneCustomer,
        ComponentId::moneyBalance,     ComponentId::refund,        ComponentId::moneyBalanceAfter,
        ComponentId::allMethodPayment, ComponentId::noteBill};
}

QList<ComponentId> RefundTemplate::layoutItems(const ConfigMap*) const {
    return {};
}
