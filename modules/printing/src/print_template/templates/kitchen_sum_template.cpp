#include "printing/print_template/templates/kitchen_sum_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap KitchenSumTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"kitchenSum", "Phiếu bếp tổng"})
        .apply(kitchenSideTables)
        .result();
}

QList<ComponentId> KitchenSumTemplate::layoutOrder(const ConfigMap&) const {
    return kitchenSummaryLayout();
}

QList<ComponentId> KitchenSumTemplate::layoutItems(const ConfigMap*) const {
    return kitchenSummaryItems();
}
