#include "printing/print_template/templates/move_table_template.h"

#include "print_template/templates/shared_layouts.h"

ConfigMap MoveTableTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"moveTableBill", "Phiếu chuyển bàn"})
        .enable(ComponentId::staffName, true)
        .result();
}

QList<ComponentId> MoveTableTemplate::layoutOrder(const ConfigMap&) const {
    return tableMoveLayout();
}

QList<ComponentId> MoveTableTemplate::layoutItems(const ConfigMap*) const {
    return tableMoveItems();
}
