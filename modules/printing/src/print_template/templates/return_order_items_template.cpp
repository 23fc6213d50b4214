#include "printing/print_template/templates/return_order_items_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap ReturnOrderItemsTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"returnOrderItems", "Phiếu Trả Món"})
        .enable(ComponentId::staffName, true)
        .enable(ComponentId::tableName, true)
        .result();
}

QList<ComponentId> ReturnOrderItemsTemplate::layoutOrder(const ConfigMap&) const {
    return {ComponentId::nameOfBill,     ComponentId::orderCode,       ComponentId::referenceCode,
            ComponentId::timePrinted,    ComponentId::staffName,       ComponentId::tableName,
            ComponentId::divider,        ComponentId::returnItemTitle, ComponentId::divider,
            ComponentId::returnItemList, ComponentId::divider};
}

QList<ComponentId> ReturnOrderItemsTemplate::layoutItems(const ConfigMap*) const {
    return {ComponentId::topping, ComponentId::timeServiceInfo, ComponentId::itemNote};
}
