#pragma once

#include "printing/print_template/base_template.h"

class LaundryTicketTemplate final : public BaseTemplate {
public:
    ConfigMap templateSpecificConfig() const override;
    QList<ComponentId> layoutOrder(const ConfigMap& configs) const override;
    QList<ComponentId> layoutItems(const ConfigMap* configs = nullptr) const override;
};
