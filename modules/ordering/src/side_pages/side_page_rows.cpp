#include "side_pages/side_page_rows.h"

#include <QBoxLayout>
#include <QLabel>

#include "common/utils/number_format_utils.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order_item.h"
#include "data/entities/order/order_item_attributes.h"

namespace SidePageRows {

QString plainNumber(double value) {
    NumberFormatOptions plain;
    plain.isCurrency = false;
    plain.isReduce = false;
    plain.showUnit = false;
    return NumberFormatUtils::format(value, plain);
}

QString money(double value) { return NumberFormatUtils::format(value); }

QString quantityText(const OrderItem& line) { return plainNumber(line.number) + QStringLiteral("x "); }

QStringList optionCaptions(const OrderItem& line) {
    QStringList out;
    for (const ProductOptionItem& option : line.options) {
        QString text = QStringLiteral("+ ") + option.name;
        if (option.unitName && !option.unitName->isEmpty())
            text += QStringLiteral(" (") + *option.unitName + QStringLiteral(")");
        out << text;
    }
    return out;
}

QVBoxLayout* describeLine(QBoxLayout* row, const OrderItem& line, QWidget* owner) {
    auto* quantity = new QLabel(quantityText(line), owner);
    quantity->setObjectName(QStringLiteral("lineQuantity"));
    quantity->setStyleSheet(QStringLiteral("font-weight: bold"));
    quantity->setAlignment(Qt::AlignTop);
    row->addWidget(quantity);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* name = new QLabel(OrderItemAttributeExt::translatedNameWithUnit(line), owner);
    name->setObjectName(QStringLiteral("lineName"));
    name->setWordWrap(true);
    // Two lines at most: the label is held to two line heights and cut there.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(name);
    for (const QString& caption : optionCaptions(line)) {
        auto* option = new QLabel(caption, owner);
        option->setObjectName(QStringLiteral("lineOption"));
        option->setStyleSheet(QStringLiteral("color: #6B7280"));
        column->addWidget(option);
    }
    row->addLayout(column, 1);
    return column;
}

QLabel* title(const QString& text, QWidget* owner) {
    auto* label = new QLabel(text, owner);
    label->setObjectName(QStringLiteral("pageTitle"));
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px; padding: 8px"));
    return label;
}

void clear(QBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        if (QLayout* inner = item->layout()) {
            if (auto* box = qobject_cast<QBoxLayout*>(inner)) clear(box);
        }
        delete item;
    }
}

}  // namespace SidePageRows
