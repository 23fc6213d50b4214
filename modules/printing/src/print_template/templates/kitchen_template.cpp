#include "printing/print_template/templates/kitchen_template.h"

#include "print_template/templates/shared_layouts.h"
#include "printing/print_template/template_manager.h"

ConfigMap KitchenTemplate::templateSpecificConfig() const {
    return TemplateOverrides()
        .title({"kitchenBill", "Phiếu bếp"})
        .apply(kitchenSideTables)
        .result();
}

QList<ComponentId> KitchenTemplate::layoutOrder(const ConfigMap& configs) const {
    using C = ComponentId;
    QList<ComponentId> order{
        C::logoShop,         C::nameShop,         C::addressShop,   C::phoneShop,
        C::nameOfBill,       C::orderCode,        C::referenceCode, C::shortInfo,
        C::timeCreatedOrder, C::timePrinted,      C::tableName,     C::staffName,
        C::nameCustomer,     C::numberOfCustomer, C::totalOfItems,  C::noteBill};
    // With its own table the ticket runs without separator lines.
    if (configs.enabled(C::kitchenItemTable)) {
        order += {C::viewTitleGeneral, C::viewTitleGeneral2, C::viewListItemGeneral,
                  C::viewListItemGeneral2, C::kitchenItemTable};
    } else {
        order += {C::divider,
                  C::viewTitleGeneral,
                  C::viewTitleGeneral2,
                  C::divider,
                  C::viewListItemGeneral,
                  C::viewListItemGeneral2,
                  C::kitchenItemTable,
                  C::divider};
    }
    return order;
}

QList<ComponentId> KitchenTemplate::layoutItems(const ConfigMap* configs) const {
    using C = ComponentId;
    const ConfigMap resolved =
        configs != nullptr ? ConfigMap() : TemplateManager::getConfig(TypePrint::kitchen);
    const ConfigMap& used = configs != nullptr ? *configs : resolved;
    if (used.enabled(C::viewListItemGeneral)) {
        return {C::topping, C::discountItem, C::surchargeItem, C::taxItem, C::itemNote};
    }
    return {C::topping, C::itemNote};
}
