#pragma once

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/fields/c_text_form_field.h"

class TextController;

// The small pieces the shift pages lay out again and again.
namespace ShiftPageKit {

// The frame every shift page shares: the app bar over a scrolling column. Returns the page's
// outer column (for a bottom bar) and sets `body` to the scrolling one.
inline QVBoxLayout* scaffold(QWidget* page, const QString& title, QVBoxLayout** body) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = title;
    column->addWidget(new CAppBar(bar, page));
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget;
    *body = new QVBoxLayout(holder);
    (*body)->setContentsMargins(16, 8, 16, 8);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    return column;
}

// Empties a column that is drawn again, nested rows included.
inline void clearColumn(QLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        if (item->layout()) clearColumn(item->layout());
        delete item;
    }
}

inline QLabel* sectionHeader(const QString& text, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 700; padding: 12px 0 4px 0;"));
    return label;
}

inline CTextFormField* numberField(TextController* controller, const QString& title,
                                   bool isCurrency = true, bool isRequired = false,
                                   bool readOnly = false) {
    CTextFormField::NumberArgs args;
    args.controller = controller;
    args.title = title;
    args.isCurrency = isCurrency;
    args.isRequired = isRequired;
    args.readOnly = readOnly;
    return CTextFormField::number(args);
}

inline CTextFormField* textField(TextController* controller, const QString& title,
                                 bool isRequired = false) {
    CTextFormFieldFields fields;
    fields.controller = controller;
    fields.title = title;
    fields.isRequired = isRequired;
    return new CTextFormField(fields);
}

inline CButton* button(const QString& label, std::function<void()> onTap) {
    CButtonArgs args;
    args.label = label;
    return CButton::custom(std::move(onTap), args);
}

// A title on the left and a value on the right.
inline QWidget* valueRow(const QString& title, const QString& value, QLabel** valueLabel = nullptr) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(new QLabel(title));
    layout->addStretch();
    auto* right = new QLabel(value);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(right);
    if (valueLabel) *valueLabel = right;
    return row;
}

}  // namespace ShiftPageKit
