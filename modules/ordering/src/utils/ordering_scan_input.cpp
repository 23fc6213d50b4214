#include "ordering/utils/ordering_scan_input.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "common/barcode/barcode_capture.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "data/entities/shop/shop_options.h"
#include "domain/product_use_case.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/utils/ordering_utils.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "resources/s.h"
#include "sales_core/order_scan/order_scan_cubit.h"

namespace {

BarcodeKeyEvent orderingScanKeyOf(const QKeyEvent* key, BarcodeKeyPhase phase) {
    BarcodeKeyEvent event;
    event.phase = key->isAutoRepeat() ? BarcodeKeyPhase::repeat : phase;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: event.kind = BarcodeKeyKind::enter; break;
    case Qt::Key_Shift: event.kind = BarcodeKeyKind::shift; break;
    case Qt::Key_Control: event.kind = BarcodeKeyKind::control; break;
    case Qt::Key_Alt: event.kind = BarcodeKeyKind::alt; break;
    default: event.kind = BarcodeKeyKind::other; break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        event.kind = key->modifiers() & Qt::ControlModifier ? BarcodeKeyKind::control
                                                            : BarcodeKeyKind::alt;
    }
    event.character = key->text();
    return event;
}

}  // namespace

OrderingScanInput::OrderingScanInput(QWidget* screen, OrderingMachines* machines)
    : QObject(screen), screen_(screen), machines_(machines) {
    QPointer<OrderingScanInput> self(this);
    capture_ = std::make_unique<BarcodeCapture>([self](const QString& text) {
        if (self) self->handle(text);
    });
    qApp->installEventFilter(this);
}

OrderingScanInput::~OrderingScanInput() = default;

bool OrderingScanInput::eventFilter(QObject* watched, QEvent* event) {
    QWidget* screen = screen_;
    if (screen && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        screen->isVisible()) {
        // Each key is looked at once: where it was first sent (the focus, else the window).
        QWidget* focus = QApplication::focusWidget();
        QWidget* window = screen->window();
        const bool first =
            focus ? watched == focus && (focus == screen || screen->isAncestorOf(focus))
                  : watched == static_cast<QObject*>(window->windowHandle()) || watched == window;
        if (first && capture_) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto phase =
                event->type() == QEvent::KeyPress ? BarcodeKeyPhase::down : BarcodeKeyPhase::up;
            if (capture_->handleKeyEvent(orderingScanKeyOf(key, phase))) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OrderingScanInput::handle(const QString& text) {
    runGuarded(addScanned(text), "OrderingScanInput");
}

QCoro::Task<void> OrderingScanInput::addScanned(QString text) {
    QPointer<OrderingScanInput> self(this);
    if (OrderScanCubit::isOrderCode(text)) {
        if (!orderScan_) orderScan_ = new OrderScanCubit(std::nullopt, this);
        co_await orderScan_->handleScanResult(std::move(text));
        co_return;
    }
    OrderingProductBloc* products = machines_->products;
    if (!products) co_return;
    QPointer<OrderingProductBloc> grid(products);
    const ShopOptions options = machines_->order && machines_->order->state().shopOptions
                                    ? *machines_->order->state().shopOptions
                                    : ShopOptions{};
    OrderingProductLookup lookup;
    if (auto productUse = ServiceLocator::instance().getOrNull<ProductUseCase>()) {
        lookup.byBarcode = [productUse](const QString& code) {
            return productUse->loadProductByBarcode(code);
        };
    }
    lookup.adjustPrice = [grid](const std::vector<Product>& list) {
        return grid ? grid->adjustProductsPrice(list) : list;
    };
    const ProductByCodeResult result = co_await OrderingUtils::getProductByCode(
        text, options.prefixElectricScale, lookup);
    if (!self) co_return;
    // A scale label whose weight reads 0 or nothing sells nothing, as an unknown code.
    if (result.problem == ScannedProductCode::Problem::noWeight || !result.item ||
        !result.item->product.productId) {
        ViewUtils::showToastError(S::current().noProductFound());
        co_return;
    }
    const std::int64_t productId = *result.item->product.productId;
    if (machines_->stock) {
        const std::optional<double> left = machines_->stock->getMaxSelectableQuantity(productId);
        if (left && *left <= 0) {
            ViewUtils::showToastError(S::current().productOutOfStock());
            co_return;
        }
    }
    const double quantity = result.item->setup ? result.item->setup->quantity : 1.0;
    if (machines_->order) machines_->order->add(OnAddOrderItem{{*result.item}, {}});
    if (machines_->products)
        machines_->products->add(OnAdjustProductQuantity::one(productId, quantity));
}
