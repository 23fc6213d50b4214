#include "ordering/widgets/ordering_order_items.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/controls/dialogs/view_utils.h"
#include "common/enums/enum_table.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "resources/s.h"

namespace {

// A row that reports a click on itself (the line's own buttons take their clicks first).
class OrderingItemRow : public QFrame {
public:
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap) onTap();
        QFrame::mouseReleaseEvent(event);
    }
};

bool itemsIsGiftOrChild(const OrderItem& line) {
    return OrderingLines::isChild(line) || OrderingLines::promotionTypeOf(line) == 0;
}

}  // namespace

std::vector<OrderItem> OrderingOrderItems::shownLines(const OrderingOrderState& state) {
    std::vector<OrderItem> unsaved = state.getUnsavedOrderItems();
    std::vector<OrderItem> saved = state.getSavedOrderItems();
    std::reverse(unsaved.begin(), unsaved.end());
    std::reverse(saved.begin(), saved.end());
    unsaved.insert(unsaved.end(), saved.begin(), saved.end());
    return unsaved;
}

OrderingOrderItems::OrderingOrderItems(OrderingOrderBloc* order, OrderingProductBloc* products,
                                       Settings settings, QWidget* parent)
    : QWidget(parent), order_(order), products_(products), settings_(std::move(settings)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setStyleSheet(QStringLiteral("background:white;"));
    rows_ = new QVBoxLayout(body);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(1);
    rows_->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    if (order_) {
        connect(order_, &BlocBase::stateChanged, this, [this] {
            if (order_ && order_->state().rebuildItems) redraw();
        });
    }
    redraw();
}

bool OrderingOrderItems::granted(const QString& permission) const {
    if (settings_.isGranted) return settings_.isGranted(permission);
    const auto key = enumFromName<Permission>(permission);
    return key && PermissionExt::isGranted(*key);
}

void OrderingOrderItems::toastError(const QString& text) const {
    if (settings_.showToastError) {
        settings_.showToastError(text);
    } else {
        ViewUtils::showToastError(text);
    }
}

void OrderingOrderItems::redraw() {
    while (rows_->count() > 1) {
        QLayoutItem* item = rows_->takeAt(0);
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    rowCount_ = 0;
    if (!order_) return;
    const OrderingOrderState& state = order_->state();
    const bool editAllowed = granted(state.order().status == 9
                                         ? QStringLiteral("editCancelOrderAfterPrintPayment")
                                         : QStringLiteral("addEditOrder"));
    const bool savedEditable = editAllowed || granted(QStringLiteral("allowCancelAddedItems"));
    for (const OrderItem& line : shownLines(state)) {
        const bool saved = !OrderingLines::isUnsaved(line);
        rows_->insertWidget(rows_->count() - 1,
                            makeRow(line, saved, saved ? savedEditable : editAllowed));
        ++rowCount_;
    }
}

QWidget* OrderingOrderItems::makeRow(const OrderItem& line, bool saved, bool editable) {
    auto* row = new OrderingItemRow();
    row->setObjectName(QStringLiteral("orderLine"));
    row->setStyleSheet(saved ? QStringLiteral("#orderLine{background:#F5F5F5;}")
                             : QStringLiteral("#orderLine{background:white;}"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 8, 8, 8);
    auto* text = new QVBoxLayout();
    auto* name = new QLabel(line.productName, row);
    name->setStyleSheet(QStringLiteral("font-weight:bold;"));
    name->setWordWrap(true);
    text->addWidget(name);
    const QString quantity =
        NumberFormatUtils::format(line.number, NumberFormatOptions{false, false, false});
    auto* detail =
        new QLabel(quantity + QStringLiteral(" × ") + NumberFormatUtils::format(line.price), row);
    text->addWidget(detail);
    if (line.noteProduct && !line.noteProduct->isEmpty()) {
        auto* note = new QLabel(*line.noteProduct, row);
        note->setStyleSheet(QStringLiteral("color:#757575;font-style:italic;"));
        text->addWidget(note);
    }
    layout->addLayout(text, 1);
    layout->addWidget(new QLabel(NumberFormatUtils::format(line.number * line.price), row));
    auto* remove = new QToolButton(row);
    remove->setText(QStringLiteral("✕"));
    remove->setAutoRaise(true);
    remove->setEnabled(editable);
    layout->addWidget(remove);
    row->setEnabled(editable);
    const OrderItem copy = line;
    connect(remove, &QToolButton::clicked, this, [this, copy] { deleteLine(copy); });
    const bool tappable = !itemsIsGiftOrChild(line) && !OrderingLines::isClosed(line);
    if (tappable) {
        row->onTap = [this, copy] {
            if (settings_.onTapItem) settings_.onTapItem(copy);
        };
    }
    return row;
}

void OrderingOrderItems::deleteLine(const OrderItem& line) {
    if (!order_) return;
    if (OrderingLines::isUnsaved(line)) {
        order_->add(OnDeleteOrderItem{std::vector<OrderItem>{line}, std::nullopt});
        if (products_) products_->add(OnAdjustProductQuantity::one(line.productId, -line.number));
        return;
    }
    if (!order_->state().getUnsavedOrderItems().empty()) {
        toastError(S::current().pleaseSaveOrderBeforeCancelItem());
        return;
    }
    if (!granted(QStringLiteral("allowCancelAddedItems"))) {
        toastError(S::current().doNotHavePermission());
        return;
    }
    auto cancel = [](QPointer<OrderingOrderItems> list, OrderItem item) -> QCoro::Task<void> {
        ViewUtils::InputDialogArgs args;
        const std::optional<QString> reason =
            co_await ViewUtils::showInputDialog(list, item.productName, args);
        if (!list || !reason || !list->order_) co_return;
        list->order_->add(OnCancelOrderItem{item, *reason, false});
    };
    runGuarded(cancel(QPointer<OrderingOrderItems>(this), line), "OrderingOrderItems cancel");
}
