#include "sales_core/cart/controls/kitchen_table_navigation.h"

#include <QHBoxLayout>

#include "resources/s.h"

KitchenTableNavigation::KitchenTableNavigation(bool isTableSelected,
                                               std::function<void(bool)> onChanged,
                                               QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    kitchen_ = new SCButton({S::current().kitchenNotification(), QStringLiteral("☑"), std::nullopt,
                             !isTableSelected,
                             [onChanged] {
                                 if (onChanged) onChanged(false);
                             }},
                            this);
    table_ = new SCButton({S::current().roomTable(), QStringLiteral("▦"), std::nullopt,
                           isTableSelected,
                           [onChanged] {
                               if (onChanged) onChanged(true);
                           }},
                          this);
    layout->addWidget(kitchen_);
    layout->addWidget(table_);
}
