#pragma once

#include <QWidget>

#include "shifts/shift_page_args.h"

class ShiftDetailBloc;
class QScrollArea;
struct ShiftDetailEnvironment;

// The page of "/shift_detail": one shift's report, read-only, with a print action. A figure's
// row opens the orders behind it.
class ShiftDetailPage : public QWidget {
public:
    explicit ShiftDetailPage(ShiftDetailPageArgs args, QWidget* parent = nullptr);
    ShiftDetailPage(ShiftDetailPageArgs args, ShiftDetailEnvironment environment,
                    QWidget* parent = nullptr);
    ~ShiftDetailPage() override;

    ShiftDetailBloc* bloc() const { return bloc_; }

private:
    void render();

    ShiftDetailBloc* bloc_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

// Opens "/shift_orders" over `context` with the orders of one figure.
void openShiftOrders(QWidget* context, QList<Order> orders, QString title);
