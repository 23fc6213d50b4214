#include "printing/print_template/templates/merge_table_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap MergeTableTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"mergeTableBill", "Phiếu gộp bàn"})
        .enable(ComponentId::staffName, true)
        .result();
}

QList<ComponentId> MergeTableTemplate::layoutOrder(const ConfigMap&) const {
    return tableMoveLayout();
}

QList<ComponentId> MergeTableTemplate::layoutItems(const ConfigMap*) const {
    return tableMoveItems();
}
