#pragma once

class QWidget;
struct Order;
namespace QCoro {
template <typename T>
class Task;
}

namespace OrderPaymentUtils {

// The bill preview after a payment ("Hóa đơn"): the order as its bill prints (a debt bill when
// it was paid on account), with a print button and "Tạo đơn mới", which closes it. Completes when
// the preview is closed; does nothing without a context.
QCoro::Task<void> showInvoiceAfterPayment(QWidget* context, Order order);

// Shows the order on the customer display in its payment mode (the bill being paid).
void onUpdateOrderPaymentToSecondary(const Order& order);

}  // namespace OrderPaymentUtils
