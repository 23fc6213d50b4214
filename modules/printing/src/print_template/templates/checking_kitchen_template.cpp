#include "printing/print_template/templates/checking_kitchen_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap CheckingKitchenTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"checkingKitchen", "Phiếu kiểm món"})
        .apply(kitchenSideTables)
        .result();
}

QList<ComponentId> CheckingKitchenTemplate::layoutOrder(const ConfigMap&) const {
    return kitchenSummaryLayout();
}

QList<ComponentId> CheckingKitchenTemplate::layoutItems(const ConfigMap*) const {
    return kitchenSummaryItems();
}
