#include "printing/print_template/templates/payment_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap PaymentTemplate::templateSpecificConfig() const {
    return TemplateOverrides().title({"paymentBill", "Phiếu thanh toán"}).result();
}

QList<ComponentId> PaymentTemplate::layoutOrder(const ConfigMap&) const {
    return shopHeader() +
           QList<ComponentId>{ComponentId::dualPhoneNumberShop,
                              ComponentId::infoOrderAdvanced,
                              ComponentId::headerBill,
                              ComponentId::nameOfBill,
                              ComponentId::orderCode,
                              ComponentId::referenceCode,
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
                              ComponentId::shift} +
           salesItemTables() + salesTotals() + QList<ComponentId>{ComponentId::listTaxItem} +
           itemAdjustmentTotals() +
           QList<ComponentId>{ComponentId::totalPriceOfItemCancel,
                              ComponentId::shipFee,
                              ComponentId::viewTipInfo,
                              ComponentId::divider,
                              ComponentId::totalPay,
                              ComponentId::convertedAmount} +
           paymentTail() +
           QList<ComponentId>{ComponentId::customerPointInfo,
                              ComponentId::eInvoice,
                              ComponentId::qrInfo,
                              ComponentId::footerQRBill,
                              ComponentId::footerBill,
                              ComponentId::eInvoiceLookup,
                              ComponentId::qrPoint};
}

QList<ComponentId> PaymentTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping,           ComponentId::timeServiceInfo, ComponentId::discountItem,
            ComponentId::surchargeItem,     ComponentId::taxItem,         ComponentId::itemNote,
            ComponentId::extendStaffService};
}
