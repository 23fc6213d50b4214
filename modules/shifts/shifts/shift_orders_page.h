#pragma once

#include <QWidget>

#include "shifts/shift_page_args.h"

class ShiftOrdersBloc;
class QVBoxLayout;

// The page of "/shift_orders": the given orders of a shift under the figure's title, by day as
// given. Tapping one opens its server detail; one cancelled there leaves this list.
class ShiftOrdersPage : public QWidget {
public:
    explicit ShiftOrdersPage(ShiftOrdersPageArgs args, QWidget* parent = nullptr);
    ShiftOrdersPage(ShiftOrdersPageArgs args, ShiftOrdersBloc* bloc, QWidget* parent = nullptr);
    ~ShiftOrdersPage() override;

    ShiftOrdersBloc* bloc() const { return bloc_; }

private:
    void render();

    ShiftOrdersBloc* bloc_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* list_ = nullptr;
};
