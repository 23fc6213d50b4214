#include "order_payment/utils/order_payment_utils.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>

#include "common/controls/buttons/c_button.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/navigation/navigator.h"
#include "data/entities/order/order.h"
#include "printing/widgets/preview_page.h"
#include "resources/s.h"
#include "sales_core/utils/customer_display_link.h"

namespace {

constexpr char32_t kGlyphPrint = 0xe8ad;

// "Tạo đơn mới" closes the preview's own page; the print icon runs the preview's print action.
QWidget* invoiceFooter(std::function<QCoro::Task<void>()> print) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    auto* printButton = CButton::custom(
        [print] {
            if (print) print();
        },
        {.backgroundColor = Qt::transparent, .child = new CIcon(CIconSpec::glyph(kGlyphPrint, 28)), .shrink = true});
    printButton->setObjectName(QStringLiteral("invoicePrint"));
    row->addWidget(printButton);
    auto* done = CButton::custom({}, {.label = S::current().createNewOrder()});
    done->setObjectName(QStringLiteral("invoiceNewOrder"));
    QPointer<QWidget> barRef(bar);
    done->setOnTap([barRef] {
        if (!barRef) return;
        if (Route* route = Route::of(barRef)) {
            if (Navigator* navigator = route->navigator()) navigator->removeRoute(route);
        }
    });
    row->addWidget(done, 1);
    return bar;
}

}  // namespace

namespace OrderPaymentUtils {

QCoro::Task<void> showInvoiceAfterPayment(QWidget* context, Order order) {
    if (!context) co_return;
    const TypePrint kind = order.paidType == 2 ? TypePrint::debtBill : TypePrint::payment;
    PrintPreviews::FooterBuilder footer = [](std::function<QCoro::Task<void>()> print,
                                             std::function<QCoro::Task<std::optional<QByteArray>>()>) {
        return invoiceFooter(std::move(print));
    };
    co_await PrintPreviews::openPreview(context, std::move(order), kind, std::nullopt, std::move(footer),
                                        S::current().bill());
}

void onUpdateOrderPaymentToSecondary(const Order& order) {
    CustomerDisplayLink::current().payment(order);
}

}  // namespace OrderPaymentUtils
