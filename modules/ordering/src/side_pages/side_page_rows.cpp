#include "side_pages/side_page_rows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>

#include "common/controls/numbers/counter.h"
#include "ordering/side_pages/order_line_quantities.h"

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

QuantityRowList::QuantityRowList(QWidget* page, const OrderLineQuantities& quantities,
                                 const Decorate& decorate, std::function<void(std::size_t)> onTick,
                                 std::function<void(std::size_t, double)> onChange) {
    view_ = new QScrollArea(page);
    view_->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    for (std::size_t position : quantities.listed()) {
        const OrderItem& line = quantities.lines()[position];
        auto* row = new QWidget(body);
        auto* layout = new QHBoxLayout(row);
        auto* box = new QCheckBox(row);
        QObject::connect(box, &QCheckBox::clicked, row, [onTick, position] { onTick(position); });
        layout->addWidget(box);
        QVBoxLayout* text = SidePageRows::describeLine(layout, line, row);
        if (decorate) decorate(layout, text, line);
        CounterArgs counterArgs;
        counterArgs.min = 0;
        counterArgs.max = line.number;
        counterArgs.step = 1;
        counterArgs.canInput = true;
        Counter* counter = Counter::make(
            [onChange, position](double value, CounterType) { onChange(position, value); }, 0.0,
            counterArgs);
        counter->setParent(row);
        layout->addWidget(counter);
        list->addWidget(row);
        auto* divider = new QFrame(body);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E5E7EB"));
        list->addWidget(divider);
        rows_.push_back({position, {box, counter}});
    }
    list->addStretch(1);
    view_->setWidget(body);
}

void QuantityRowList::refresh(const OrderLineQuantities& quantities, bool wholeOnly) {
    for (const auto& [position, widgets] : rows_) {
        QSignalBlocker block(widgets.first);
        widgets.first->setChecked(wholeOnly ? quantities.isWhole(position) : quantities.isChosen(position));
        widgets.second->setValue(quantities.valueAt(position));
    }
}

QCheckBox* QuantityRowList::checkboxAt(std::size_t position) const {
    for (const auto& [at, widgets] : rows_) {
        if (at == position) return widgets.first;
    }
    return nullptr;
}
