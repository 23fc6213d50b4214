#include "printing/print_template/templates/top_up_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap TopUpTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"topUpCard", "Phiếu nạp thẻ"}, true).result();
}

QList<ComponentId> TopUpTemplate::layoutOrder(const ConfigMap&) const {
    return {ComponentId::logoShop,
            ComponentId::nameShop,
            ComponentId::addressShop,
            ComponentId::phoneShop,
            ComponentId::nameOfBill,
            ComponentId::shortInfo,
            ComponentId::timeCreatedOrder,
            ComponentId::nameCustomer,
            ComponentId::cardCode,
            ComponentId::phoneCustomer,
            ComponentId::moneyBalance,
            ComponentId::moneyDeposit,
            ComponentId::moneyDiscount,
            ComponentId::moneyBalanceAfter,
            ComponentId::divider,
            ComponentId::totalPrice,
            ComponentId::tax,
            ComponentId::divider,
            ComponentId::totalPay,
            ComponentId::allMethodPayment,
            ComponentId::eInvoiceLookup};
}

QList<ComponentId> TopUpTemplate::layoutItems(const ConfigMap*) const {
    return {};
}
