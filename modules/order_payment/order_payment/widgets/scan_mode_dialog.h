#pragma once

#include <QList>

#include <optional>

#include "order_payment/bloc/order_payment_state.h"

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// "Quét mã": the cashier picks what a scanned code means. Closing it otherwise answers none.
class ScanModeDialog {
public:
    static QCoro::Task<std::optional<OrderPaymentScanMode>> show(QWidget* context,
                                                                 QList<OrderPaymentScanMode> modes);
};
