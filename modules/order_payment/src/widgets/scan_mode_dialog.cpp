#include "order_payment/widgets/scan_mode_dialog.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "order_payment/bloc/order_payment_scan_mode.h"
#include "resources/s.h"

namespace scan_mode_dialog_detail {

// One mode: its tinted tile, title, grey subtitle and an arrow; a tap closes with the mode.
class ScanModeRow : public QWidget {
public:
    ScanModeRow(OrderPaymentScanMode mode, std::function<void()> onTap)
        : mode_(mode), onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(52, 10, 12, 10);
        auto* texts = new QVBoxLayout;
        texts->addWidget(CText::body(OrderPaymentScanModes::title(mode), {.fontWeight = 500}));
        texts->addWidget(CText::caption(OrderPaymentScanModes::subtitle(mode),
                                        {.color = QColor(0x82, 0x82, 0x82), .maxLines = 2}));
        row->addLayout(texts, 1);
        row->addWidget(CText::body(QStringLiteral("›"), {.fontSize = 22}));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tile = OrderPaymentScanModes::accent(mode_);
        tile.setAlpha(40);
        const QRectF box(8, (height() - 32) / 2.0, 32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(tile);
        p.drawRoundedRect(box, 8, 8);
        p.setBrush(OrderPaymentScanModes::accent(mode_));
        p.drawEllipse(box.center(), 6, 6);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    OrderPaymentScanMode mode_;
    std::function<void()> onTap_;
};

}  // namespace scan_mode_dialog_detail

QCoro::Task<std::optional<OrderPaymentScanMode>> ScanModeDialog::show(
    QWidget* context, QList<OrderPaymentScanMode> modes) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) co_return std::nullopt;
    auto slot = std::make_shared<QPointer<Route>>();
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < modes.size(); ++i) {
        if (i > 0) column->addWidget(new CDivider());
        const OrderPaymentScanMode mode = modes[i];
        column->addWidget(new scan_mode_dialog_detail::ScanModeRow(mode, [slot, mode] {
            if (!*slot) return;
            Route* route = *slot;
            if (Navigator* nav = route->navigator())
                nav->removeRoute(route, QVariant(static_cast<int>(mode)));
        }));
    }
    CDialog::Fields f;
    f.title = S::current().scanCode();
    f.showCloseButton = true;
    f.content = list;
    *slot = navigator->openDialog(new CDialog(f));
    if (!*slot) co_return std::nullopt;
    const QVariant picked = co_await (*slot)->result();
    if (!picked.isValid()) co_return std::nullopt;
    co_return static_cast<OrderPaymentScanMode>(picked.toInt());
}
