#include "printing/print_template/templates/cancel_item_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap CancelItemTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"cancelItemBill", "Phiếu hủy món"})
        .enable(ComponentId::viewTitleGeneral2, true)
        .column(ComponentId::viewTitleGeneral2, 4, false)
        .enable(ComponentId::viewListItemGeneral2, true)
        .columns(ComponentId::viewListItemGeneral2, kitchenItemColumns())
        .result();
}

QList<ComponentId> CancelItemTemplate::layoutOrder(const ConfigMap&) const {
    return {ComponentId::nameOfBill,
            ComponentId::orderCode,
            ComponentId::referenceCode,
            ComponentId::timeCreatedOrder,
            ComponentId::staffName,
            ComponentId::tableName,
            ComponentId::cancelReason,
            ComponentId::divider,
            ComponentId::viewTitleGeneral2,
            ComponentId::divider,
            ComponentId::viewListItemGeneral2,
            ComponentId::divider};
}

QList<ComponentId> CancelItemTemplate::layoutItems(const ConfigMap*) const {
    return {};
}
