#include "printing/print_template/templates/gift_exchange_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap GiftExchangeTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"giftExchangeReceipt", "Phiếu Đổi Quà"}).result();
}

QList<ComponentId> GiftExchangeTemplate::layoutOrder(const ConfigMap&) const {
    return {ComponentId::logoShop,      ComponentId::nameShop,
            ComponentId::addressShop,   ComponentId::phoneShop,
            ComponentId::nameOfBill,    ComponentId::orderCode,
            ComponentId::referenceCode, ComponentId::timePrinted,
            ComponentId::cashier,       ComponentId::nameCustomer,
            ComponentId::phoneCustomer, ComponentId::currentPoint,
            ComponentId::divider,       ComponentId::giftExchangeItemTitle,
            ComponentId::divider,       ComponentId::giftExchangeItemList,
            ComponentId::divider,       ComponentId::remainingPoint,
            ComponentId::noteBill};
}

QList<ComponentId> GiftExchangeTemplate::layoutItems(const ConfigMap*) const {
    return {};
}
