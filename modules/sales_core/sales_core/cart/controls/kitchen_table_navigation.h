#pragma once

#include <QWidget>

#include <functional>

#include "sales_core/cart/controls/sc_button.h"

// Two buttons side by side that switch the tablet serving board between the kitchen
// notifications and the rooms and tables.
class KitchenTableNavigation : public QWidget {
    Q_OBJECT
public:
    KitchenTableNavigation(bool isTableSelected, std::function<void(bool isTable)> onChanged,
                           QWidget* parent = nullptr);
    SCButton* kitchenButton() const { return kitchen_; }
    SCButton* tableButton() const { return table_; }

private:
    SCButton* kitchen_;
    SCButton* table_;
};
