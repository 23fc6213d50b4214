#include "printing/print_template/templates/laundry_ticket_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap LaundryTicketTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"laundryReceiveBill", "Phiếu nhận đồ"})
        .enable(ComponentId::pickupDate, true)
        .change(ComponentId::footerQRBill,
                {.enabled = true, .value = QStringLiteral("{{ORDER_SYSTEM_ID}}")})
        .result();
}

QList<ComponentId> LaundryTicketTemplate::layoutOrder(const ConfigMap&) const {
    return shopHeader() +
           QList<ComponentId>{ComponentId::dualPhoneNumberShop, ComponentId::infoOrderAdvanced,
                              ComponentId::headerBill,          ComponentId::nameOfBill,
                              ComponentId::orderCode,           ComponentId::shortInfo,
                              ComponentId::timeCreatedOrder,    ComponentId::pickupDate,
                              ComponentId::timeInOut,           ComponentId::tableName} +
           guestBlock() + QList<ComponentId>{ComponentId::shift} + salesItemTables() +
           salesTotals() + QList<ComponentId>{ComponentId::listTaxItem} + itemAdjustmentTotals() +
           QList<ComponentId>{ComponentId::totalPriceOfItemCancel, ComponentId::divider,
                              ComponentId::totalPay} +
           paymentTail() +
           QList<ComponentId>{ComponentId::eInvoice, ComponentId::qrInfo, ComponentId::footerQRBill,
                              ComponentId::footerBill, ComponentId::eInvoiceLookup};
}

QList<ComponentId> LaundryTicketTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping,       ComponentId::timeServiceInfo, ComponentId::discountItem,
            ComponentId::surchargeItem, ComponentId::taxItem,         ComponentId::itemNote};
}
