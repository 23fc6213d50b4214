#include "sales_core/cart/controls/cart_review_drawer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order.h"
#include "resources/s.h"
#include "sales_core/cart/controls/cart_colors.h"
#include "sales_core/cart/controls/cart_number_text.h"

namespace {

QFrame* drawerDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
    return line;
}

QString drawerQuantity(double quantity) {
    return cartPlainNumber(quantity) + QStringLiteral("x ");
}

}  // namespace

CartReviewDrawer::CartReviewDrawer(std::function<Order()> getOrder,
                                   std::function<double()> getTotal, bool showOrderCode,
                                   QWidget* parent)
    : QWidget(parent) {
    const Order order = getOrder ? getOrder() : Order{};
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (showOrderCode) {
        QString header = S::current().order();
        if (order.code && !order.code->isEmpty()) header += QStringLiteral(" ") + *order.code;
        auto* title = new QLabel(header, this);
        title->setObjectName(QStringLiteral("header"));
        title->setStyleSheet(QStringLiteral("font-weight:500;padding:12px 16px;"));
        layout->addWidget(title);
        layout->addWidget(drawerDivider(this));
    } else {
        layout->addSpacing(12);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* lines = new QVBoxLayout(body);
    bool first = true;
    for (const OrderItem& line : order.orderItems) {
        if (!first) lines->addWidget(drawerDivider(body));
        first = false;
        auto* row = new QWidget(body);
        row->setObjectName(QStringLiteral("drawerLine"));
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(16, 6, 16, 6);
        auto* head = new QHBoxLayout();
        auto* quantity = new QLabel(drawerQuantity(line.number), row);
        quantity->setMinimumWidth(28);
        quantity->setStyleSheet(QStringLiteral("font-weight:500;"));
        head->addWidget(quantity);
        auto* name = new QLabel(line.productName, row);
        name->setObjectName(QStringLiteral("name"));
        name->setWordWrap(true);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        head->addWidget(name, 1);
        rowLayout->addLayout(head);
        for (const ProductOptionItem& option : line.options) {
            auto* caption = new QLabel(drawerQuantity(option.quantity) + option.name, row);
            caption->setObjectName(QStringLiteral("option"));
            caption->setContentsMargins(28, 0, 0, 0);
            caption->setStyleSheet(QStringLiteral("color:%1;").arg(CartColors::kGrey.name()));
            rowLayout->addWidget(caption);
        }
        lines->addWidget(row);
    }
    lines->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    layout->addWidget(drawerDivider(this));
    auto* footer = new QHBoxLayout();
    footer->setContentsMargins(16, 12, 16, 12);
    auto* label = new QLabel(S::current().total(), this);
    label->setStyleSheet(QStringLiteral("font-weight:500;"));
    footer->addWidget(label);
    auto* total = new QLabel(NumberFormatUtils::format(getTotal ? getTotal() : 0.0), this);
    total->setObjectName(QStringLiteral("total"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setStyleSheet(QStringLiteral("color:%1;").arg(CartColors::kBlue.name()));
    footer->addWidget(total, 1);
    layout->addLayout(footer);
}
